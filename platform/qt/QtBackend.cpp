#include "platform/qt/QtBackend.h"

#include <chrono>

#include <QApplication>
#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QSlider>
#include <QWindow>

#include "platform/core/TickCount.h"
#include "platform/qt/Accessibility.h"
#include "platform/gdi/Gdi.h"
#include "platform/qt/DialogFonts.h"
#include "platform/qt/DialogFrame.h"
#include "platform/qt/IconImages.h"
#include "platform/qt/InputFilter.h"
#include "platform/qt/LineEdit.h"
#include "platform/qt/QtRect.h"
#include "platform/qt/SurfaceView.h"
#include "platform/qt/WakeTimer.h"
#include "platform/user/Resources.h"
#include "platform/user/User.h"
#include "platform/gdi/Surface.h"

namespace platform::qt {
namespace {

QString ToQString(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

QtBackend::QtBackend() {
    accessibility::Install();
    filter_ = std::make_unique<InputFilter>(
        relay_, InputFilter::Lookup{[this](const QWidget* widget) { return WindowOf(widget); },
                                    [this](HWND hwnd) {
                                        const Native* native = Find(hwnd);
                                        return native && native->kind == NativeKind::Edit;
                                    },
                                    [this](HWND hwnd) {
                                        const Native* native = Find(hwnd);
                                        return native && native->frame && native->disabled;
                                    }});
    qApp->installEventFilter(filter_.get());
}

QtBackend::~QtBackend() {
    qApp->removeEventFilter(filter_.get());
    // Windows the layer left behind: top-level frames are ours to free (children go with them).
    std::vector<QWidget*> frames;
    for (auto& [hwnd, native] : windows_)
        if (native.frame)
            frames.push_back(native.frame);
    windows_.clear();
    // Surfaces may outlive the backend: a view that put its surface's pixels itself leaves
    // the buffer as plain memory.
    for (QWidget* frame : frames)
        delete frame;
}

QtBackend::Native* QtBackend::Find(HWND hwnd) {
    const auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

const QtBackend::Native* QtBackend::Find(HWND hwnd) const {
    const auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : &it->second;
}

void QtBackend::Register(QWidget* widget, HWND hwnd) {
    owners_[widget] = hwnd;
    QObject::connect(widget, &QObject::destroyed, filter_.get(), [this, widget] { owners_.erase(widget); });
}

void QtBackend::CreateNativeWindow(HWND hwnd, const NativeWindowInfo& info) {
    if (Find(hwnd))
        DestroyNativeWindow(hwnd);
    Native native;
    native.kind = info.kind;
    Native* parent = info.parent ? Find(info.parent) : nullptr;
    if (parent)
        CreateChild(hwnd, info, native, parent->childArea);
    else
        CreateTopLevel(hwnd, info, native);
    windows_.emplace(hwnd, native);
}

DialogFrame* QtBackend::OwnerFrameOf(const NativeWindowInfo& info) const {
    if (const Native* owner = info.owner ? Find(info.owner) : nullptr)
        return owner->frame;
    // Not told: a window opened while one of ours is active belongs to it, as a message
    // box belongs to the dialog it answers.
    QWidget* active = QApplication::activeWindow();
    const Native* owner = active ? Find(WindowOf(active)) : nullptr;
    return owner ? owner->frame : nullptr;
}

void QtBackend::CreateTopLevel(HWND hwnd, const NativeWindowInfo& info, Native& native) {
    DialogFrame::Reports reports;
    reports.closeRequested = [this, hwnd] { relay_.CloseRequested(hwnd); };
    reports.minimizedChanged = [this, hwnd](bool minimized) {
        Native* self = Find(hwnd);
        if (!self || self->minimized == minimized)
            return;
        self->minimized = minimized;
        relay_.Minimized(hwnd, minimized);
    };
    reports.placed = [this, hwnd](QRect place, bool maximized) {
        if (Find(hwnd))
            relay_.Placed(hwnd, ToRECT(place), maximized);
    };
    // A window that may be maximised may be made larger in any way the desktop offers:
    // Linux desktops have no window of fixed size that can still be maximised.
    auto* frame = new DialogFrame(info.surface, info.verticalScrollBar, info.horizontalScrollBar,
                                  info.maximizeBox || info.sizingBorder, std::move(reports));
    // Owned windows of a topmost window are topmost too; otherwise a message box would
    // open behind the dialog it belongs to. The desktop keeps an owned window (a dialog
    // type window, which is the kind Qt marks transient) above its owner and gives it no
    // task-bar entry of its own, as the platform does, unless WS_EX_APPWINDOW asks for one.
    DialogFrame* owner = OwnerFrameOf(info);
    const bool ownedDialog = owner && !info.ownTaskbarEntry;
    Qt::WindowFlags flags = (ownedDialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (info.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (info.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (info.maximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    if (info.topmost || (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint)))
        flags |= Qt::WindowStaysOnTopHint;
    frame->setWindowFlags(flags);
    frame->setWindowTitle(ToQString(info.text));
    if (native.kind == NativeKind::Dialog && dialogFont_)
        frame->setFont(*dialogFont_);
    frame->Place(ToQRect(info.rect));

    native.widget = frame;
    native.frame = frame;
    native.owner = owner;
    native.view = frame->Client();
    // Controls go on the frame itself, above the client area's pixels, so that a screen
    // reader finds them straight in the window.
    native.childArea = frame;
    accessibility::Leave(*frame->Client());
    Register(frame, hwnd);
    Register(frame->Client(), hwnd);
}

void QtBackend::CreateChild(HWND hwnd, const NativeWindowInfo& info, Native& native, QWidget* parent) {
    const QRect geometry = ToQRect(info.rect);
    QWidget* widget = nullptr;
    switch (info.kind) {
    case NativeKind::Button: {
        auto* button = new QPushButton(ToQString(info.text), parent);
        button->setAutoDefault(false);
        button->setDefault(info.defaultButton);
        QObject::connect(button, &QPushButton::clicked, button, [this, hwnd] { relay_.ButtonClicked(hwnd); });
        widget = button;
        break;
    }
    case NativeKind::Edit: {
        auto* edit = new LineEdit(
            [this, hwnd](const QKeyEvent& event, bool down) { InputFilter::ReportKey(relay_, hwnd, event, down); },
            parent);
        edit->setFrame(info.border != NativeBorder::None);
        edit->SetText(ToQString(info.text));
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [this, hwnd](const QString& text) { relay_.TextEdited(hwnd, text.toStdWString()); });
        widget = edit;
        break;
    }
    case NativeKind::Trackbar: {
        auto* slider = new QSlider(info.vertical ? Qt::Vertical : Qt::Horizontal, parent);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setRange(0, 100);
        slider->setValue(0);
        QObject::connect(slider, &QSlider::valueChanged, slider,
                         [this, hwnd](int position) { relay_.TrackbarMoved(hwnd, position); });
        widget = slider;
        break;
    }
    case NativeKind::Static:
    case NativeKind::Custom:
    case NativeKind::Dialog: {
        auto* view = new SurfaceView(info.surface, false, parent);
        if (info.kind == NativeKind::Static && !info.text.empty())
            view->SetLabel(ToQString(info.text), true);
        // The window layer counts the edge as client area, so it is drawn over the outermost pixels.
        if (info.border == NativeBorder::Sunken)
            view->SetEdge(SurfaceView::Edge::Sunken);
        else if (info.border == NativeBorder::Line)
            view->SetEdge(SurfaceView::Edge::Line);
        native.view = view;
        native.surface = info.surface;
        widget = view;
        break;
    }
    }
    widget->setGeometry(geometry);
    if (!native.view) {
        // A native control: what the program draws into it shows above it, from a sibling
        // on top of it (a child would stand in the control's accessible tree).
        native.view = new SurfaceView(info.surface, true, parent);
        native.view->setGeometry(geometry);
        native.view->raise();
        native.view->hide();
        accessibility::Leave(*native.view);
    }
    if (info.disabled)
        widget->setEnabled(false);
    // Created hidden: the window layer shows it.
    widget->hide();
    native.widget = widget;
    native.childArea = widget;
    Register(widget, hwnd);
    if (native.view != widget)
        Register(native.view, hwnd);
}

void QtBackend::DestroyNativeWindow(HWND hwnd) {
    const auto it = windows_.find(hwnd);
    if (it == windows_.end())
        return;
    QWidget* widget = it->second.widget;
    // A control's overlay is its sibling; a frame's client area is its child.
    QWidget* overlay = !it->second.frame && it->second.view != widget ? it->second.view : nullptr;
    windows_.erase(it);
    // At once, not later: the surface it shows is gone when this returns.
    delete overlay;
    delete widget;
}

void QtBackend::SetText(HWND hwnd, const std::wstring& text) {
    Native* native = Find(hwnd);
    if (!native)
        return;
    const QString value = ToQString(text);
    if (native->frame) {
        native->frame->setWindowTitle(value);
        return;
    }
    switch (native->kind) {
    case NativeKind::Button: static_cast<QPushButton*>(native->widget)->setText(value); break;
    case NativeKind::Edit: static_cast<LineEdit*>(native->widget)->SetText(value); break;
    case NativeKind::Static:
        native->view->SetLabel(value, true);
        accessibility::LabelChanged(*native->view);
        break;
    default: break;
    }
}

void QtBackend::SetFocus(HWND hwnd) {
    if (!hwnd) {
        if (QWidget* focused = QApplication::focusWidget(); focused && WindowOf(focused))
            focused->clearFocus();
        return;
    }
    // As keyboard focus, so that the style draws the focus frame of a button or trackbar:
    // Qt marks a window for that only while it handles a Tab itself, so the mark is set here.
    if (Native* native = Find(hwnd)) {
        QWidget* target = native->frame ? native->frame : native->widget;
        target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        target->setFocus(Qt::TabFocusReason);
    }
}

void QtBackend::ShowWindow(HWND hwnd, NativeShow show) {
    Native* native = Find(hwnd);
    if (!native)
        return;
    if (!native->frame) {
        native->widget->setVisible(show != NativeShow::Hidden);
        directPending_ = directPending_ || (show != NativeShow::Hidden && !native->directTried);
        if (native->view != native->widget)
            native->view->setVisible(show != NativeShow::Hidden);
        return;
    }
    DialogFrame* frame = native->frame;
    // What the program asks for is no news to the window layer.
    native->minimized = show == NativeShow::Minimized;
    switch (show) {
    case NativeShow::Hidden: {
        // The active window's owner becomes active in its place (a desktop may do so too),
        // as when a modal box closes: Qt knows of no owner, so it would leave none active.
        // Read before hiding: what hiding sets off may change the table of windows.
        const bool wasActive = frame->isActiveWindow();
        const QPointer<DialogFrame> owner = native->owner;
        frame->hide();
        if (DialogFrame* shown = owner.data(); wasActive && shown && shown->isVisible())
            shown->activateWindow();
        break;
    }
    case NativeShow::Minimized: frame->showMinimized(); break;
    case NativeShow::Maximized: frame->showMaximized(); break;
    case NativeShow::Normal:
        // Not a QWidget parent: disabling the owner (a modal box is up) must not disable the box.
        // Set before mapping, when the desktop reads it.
        if (native->owner && native->owner->windowHandle()) {
            frame->winId();
            frame->windowHandle()->setTransientParent(native->owner->windowHandle());
            // Shown while its owner is disabled: the owner's modal box. Qt then keeps the owner's
            // input from it, and desktops place it as a dialog over its owner.
            const Native* owner = Find(WindowOf(native->owner));
            frame->setWindowModality(owner && owner->disabled ? Qt::WindowModal : Qt::NonModal);
        }
        frame->showNormal();
        // Qt's offscreen platform has no stacking order to raise in.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            frame->raise();
        frame->activateWindow();
        accessibility::Shown(*frame);
        break;
    }
}

void QtBackend::MoveWindow(HWND hwnd, const RECT& rect) {
    Native* native = Find(hwnd);
    if (!native)
        return;
    const QRect geometry = ToQRect(rect);
    if (native->frame) {
        native->frame->Place(geometry);
        return;
    }
    native->widget->setGeometry(geometry);
    if (native->view != native->widget)
        native->view->setGeometry(geometry);
}

void QtBackend::EnableWindow(HWND hwnd, bool enabled) {
    Native* native = Find(hwnd);
    if (!native)
        return;
    // A top-level window only stops taking input (InputFilter): disabling its widgets would
    // grey every control while a modal box is up and send a change for each.
    if (native->frame)
        native->disabled = !enabled;
    else
        native->widget->setEnabled(enabled);
}

void QtBackend::SetDefaultButton(HWND button, bool isDefault) {
    if (Native* native = Find(button); native && native->kind == NativeKind::Button)
        static_cast<QPushButton*>(native->widget)->setDefault(isDefault);
}

void QtBackend::SetTrackbar(HWND hwnd, int minimum, int maximum, int position) {
    Native* native = Find(hwnd);
    if (!native || native->kind != NativeKind::Trackbar)
        return;
    auto* slider = static_cast<QSlider*>(native->widget);
    // Not the user's doing: no TrackbarMoved.
    const QSignalBlocker blocker(slider);
    slider->setRange(minimum, maximum);
    slider->setPageStep(std::max(1, (maximum - minimum) / 5));
    slider->setValue(position);
}

void QtBackend::SetIcon(HWND hwnd, bool big, const IconGroup* group) {
    Native* native = Find(hwnd);
    if (!native || !native->frame)
        return;
    (big ? native->bigIcon : native->smallIcon) = group;
    UpdateIcon(*native);
}

void QtBackend::UpdateIcon(const Native& native) {
    // The desktop picks the size it needs from every image of both icons.
    QIcon icon;
    for (const IconGroup* group : {native.bigIcon, native.smallIcon == native.bigIcon ? nullptr : native.smallIcon})
        if (group)
            for (const IconImage& image : group->images)
                icon.addPixmap(QPixmap::fromImage(ToQImage(image)));
    native.frame->setWindowIcon(icon);
}

void QtBackend::Present(HWND hwnd, const platform::gdi::Surface& surface, const platform::DirtyRegion& dirty) {
    Native* native = Find(hwnd);
    if (!native || !native->view)
        return;
    native->view->SetSurface(&surface);
    // A tick presents each body on its own; Qt is told once, when the loop next turns,
    // since every update() call costs as much as drawing a body.
    if (native->unshown.Empty())
        presented_.push_back(hwnd);
    for (const RECT& r : dirty)
        native->unshown.Add(r);
}

void QtBackend::FlushPresented() {
    for (HWND hwnd : presented_) {
        Native* native = Find(hwnd);
        if (!native || !native->view || native->unshown.Empty())
            continue;
        if (!native->frame)
            TryDirect(*native);
        native->view->Show(native->unshown);
        native->unshown.Clear();
    }
    presented_.clear();
}

void QtBackend::TryDirect(Native& native) {
    // A control that is only pixels (the drawing area) shows them itself. Its surface keeps
    // its pixels where the X server reads them in place from then on.
    if (native.directTried)
        return;
    native.directTried = true;
    if (native.view->PresentDirectly() && native.surface)
        native.surface->SetMemory(native.view->Framebuffer()->Memory());
}

void QtBackend::TryDirectOnceExposed() {
    // Once its dialog is on the screen, not at its first picture: the drawing area is first
    // drawn by the first tick after OK, which then made its window, moved the rows it had
    // drawn on the heap to the shared memory, and took 8 ms. The first 250 ms after OK cost
    // 7.0-15.2 ms of CPU before, 4.1-5.2 ms with this (5 of 6 paired runs).
    if (!directPending_)
        return;
    directPending_ = false;
    for (auto& [hwnd, native] : windows_) {
        // One hidden is tried when it is shown again.
        if (native.frame || native.directTried || native.view != native.widget || native.widget->isHidden())
            continue;
        const QWindow* top = native.widget->window()->windowHandle();
        if (native.widget->isVisible() && top && top->isExposed())
            TryDirect(native);
        else
            directPending_ = true;
    }
}

SIZE QtBackend::DialogBaseUnits(const DialogFont& font) {
    dialogFont_ = DialogQFont(font);
    return DialogLayoutUnits(font, *dialogFont_);
}

SIZE QtBackend::ScreenSize() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->geometry().size();
        return SIZE{LONG(size.width()), LONG(size.height())};
    }
    return Backend::ScreenSize();
}

bool QtBackend::AnyWindowShown() const {
    for (const auto& [hwnd, native] : windows_)
        if (native.frame && native.frame->isVisible())
            return true;
    return false;
}

WaitResult QtBackend::WaitForEvents(std::optional<std::int64_t> timeoutUs) {
    // The wait is counted from here: handing the frame over takes time of its own.
    const auto entered = std::chrono::steady_clock::now();
    FlushPresented();
    TryDirectOnceExposed();
    relay_.TakeDelivered();
    if (timeoutUs && *timeoutUs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return relay_.TakeDelivered() ? WaitResult::Input : WaitResult::Timeout;
    }
    // Input comes only through a window on the screen.
    if (!AnyWindowShown()) {
        if (!timeoutUs)
            return WaitResult::NothingToWaitFor;
        if (IsManualClock()) {
            AdvanceManualClock(MsRoundedUp(*timeoutUs));
            return WaitResult::Timeout;
        }
    }

    std::optional<std::chrono::steady_clock::time_point> deadline;
    if (timeoutUs && !IsManualClock())
        deadline = entered + std::chrono::microseconds(*timeoutUs);
    woken_ = false;
    // One alarm for every wait, set again each time: no event loop or timer object is built
    // per wait.
    if (!alarm_)
        alarm_ = std::make_unique<WakeTimer>([this] { woken_ = true; });
    if (deadline)
        alarm_->Arm(*deadline);
    else
        alarm_->Disarm();  // one set for an earlier wait that input ended
    relay_.Watch(true);
    waiting_ = true;
    // Each turn handles what has arrived and returns; input, the alarm or Wake() end it.
    while (!woken_ && !relay_.Delivered())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    waiting_ = false;
    relay_.Watch(false);
    // Outside QEventLoop::exec Qt leaves objects queued for deletion alone; this is the
    // program's outermost loop, so nothing on the stack can still use them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return relay_.TakeDelivered() ? WaitResult::Input : WaitResult::Timeout;
}

void QtBackend::Wake() {
    if (!waiting_)
        return;
    woken_ = true;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void QtBackend::MessageBeep(UINT) { QApplication::beep(); }

void QtBackend::SetAccessible(HWND hwnd, const AccessibleInfo& info) {
    Native* native = Find(hwnd);
    if (!native)
        return;
    if (native->frame)
        accessibility::SetAlert(*native->frame, info.alert);
    const Native* label = info.label ? Find(info.label) : nullptr;
    if (label && label->view)
        accessibility::SetLabelFor(*label->view, native->widget);
    // A label's text names its control unless the program gave a name.
    if (!label || !info.name.empty())
        accessibility::SetText(*native->widget, ToQString(info.name), ToQString(info.description));
}

QWidget* QtBackend::WidgetOf(HWND hwnd) const {
    const Native* native = Find(hwnd);
    return native ? native->widget : nullptr;
}

QWidget* QtBackend::SurfaceWidgetOf(HWND hwnd) const {
    const Native* native = Find(hwnd);
    return native ? native->view : nullptr;
}

HWND QtBackend::WindowOf(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        const auto it = owners_.find(widget);
        if (it != owners_.end())
            return it->second;
        // A window of Qt's own (a control's popup menu) handles its input itself, as in a
        // plain Qt dialog, though its parent is the control.
        if (widget->isWindow())
            return nullptr;
    }
    return nullptr;
}

}  // namespace platform::qt
