#include "platform/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QVariant>

#include "platform/qt/DialogFrame.h"
#include "platform/qt/SurfaceView.h"

namespace platform::qt::accessibility {
namespace {

// The facts live on the widgets, so that an interface Qt made before they were known still
// tells them.
constexpr char kAlert[] = "nimbrel.alert";
constexpr char kLeft[] = "nimbrel.left";
constexpr char kLabelFor[] = "nimbrel.labelFor";

QWidget* LabelledBy(const QWidget& label) { return label.property(kLabelFor).value<QPointer<QWidget>>(); }

// A window's children as a screen reader meets them: its controls in the dialog's order,
// then its scroll bars; pixels only and windows of their own are left out.
QList<QWidget*> Listed(const QWidget& window) {
    QList<QWidget*> controls;
    QList<QWidget*> bars;
    for (QObject* object : window.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || child->property(kLeft).toBool())
            continue;
        (qobject_cast<QScrollBar*>(child) ? bars : controls).append(child);
    }
    return controls + bars;
}

class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Dialog) {}

    QAccessible::Role role() const override {
        return widget()->property(kAlert).toBool() ? QAccessible::AlertMessage : QAccessible::Dialog;
    }
    QString text(QAccessible::Text t) const override {
        // An alert's message, for whoever reads the window and not its labels.
        if (t == QAccessible::Description && widget()->property(kAlert).toBool()) {
            QStringList lines;
            for (QWidget* child : Listed(*widget()))
                if (auto* view = dynamic_cast<SurfaceView*>(child); view && view->Label())
                    lines << view->Label()->text();
            return lines.join(QLatin1Char('\n'));
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->windowModality() != Qt::NonModal;
        return s;
    }
    int childCount() const override { return int(Listed(*widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Listed(*widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        return int(Listed(*widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }
};

// A surface: with a static's text a label, else a canvas the program names and describes.
class ViewAccessible final : public QAccessibleWidget {
public:
    explicit ViewAccessible(SurfaceView* view) : QAccessibleWidget(view, QAccessible::Canvas), view_(view) {}

    QAccessible::Role role() const override { return view_->Label() ? QAccessible::StaticText : QAccessible::Canvas; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && view_->Label())
            return view_->Label()->text();
        return QAccessibleWidget::text(t);
    }
    // The label's own widget is the view's text, not a child of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
        // The control is labelled by this view.
        if (match & QAccessible::Labelled)
            if (QWidget* control = LabelledBy(*view_))
                if (QAccessibleInterface* target = QAccessible::queryAccessibleInterface(control))
                    found.append({target, QAccessible::Labelled});
        return found;
    }

private:
    SurfaceView* view_;
};

// A scroll bar that nothing answers: shown, but with no value to set and nothing to do.
class InertBarAccessible final : public QAccessibleWidget {
public:
    explicit InertBarAccessible(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}
    QStringList actionNames() const override { return {}; }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* frame = dynamic_cast<DialogFrame*>(object))
        return new WindowAccessible(frame);
    if (auto* view = dynamic_cast<SurfaceView*>(object))
        return new ViewAccessible(view);
    if (auto* bar = qobject_cast<QScrollBar*>(object); bar && dynamic_cast<DialogFrame*>(bar->parentWidget()))
        return new InertBarAccessible(bar);
    return nullptr;
}

}  // namespace

void Install() {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}

void SetAlert(QWidget& frame, bool alert) { frame.setProperty(kAlert, alert); }

void Leave(QWidget& widget) { widget.setProperty(kLeft, true); }

void SetLabelFor(QWidget& label, QWidget* control) {
    label.setProperty(kLabelFor, QVariant::fromValue(QPointer<QWidget>(control)));
    LabelChanged(label);
}

void LabelChanged(QWidget& label) {
    auto* view = dynamic_cast<SurfaceView*>(&label);
    QWidget* control = LabelledBy(label);
    if (view && view->Label() && control)
        control->setAccessibleName(view->Label()->text());
}

void SetText(QWidget& widget, const QString& name, const QString& description) {
    if (widget.accessibleName() != name)
        widget.setAccessibleName(name);
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
}

void Shown(QWidget& frame) {
    if (!frame.property(kAlert).toBool())
        return;
    QAccessibleEvent event(&frame, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

}  // namespace platform::qt::accessibility
