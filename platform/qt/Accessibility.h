// What a screen reader hears of the backend's own widgets, through Qt's accessibility
// bridge (AT-SPI on Linux). Qt's controls speak for themselves; for the rest:
// - a top-level window is a dialog named by its caption, or an alert (a message box) whose
//   text is its description, and lists its controls directly: its client area and the
//   controls' overlays are pixels only and are not in the tree;
// - a static's text is a label, and names the control the window layer chose for it;
// - a surface without text (the drawing area) is a canvas with the program's name and
//   description;
// - the scroll bars nothing answers are not offered as adjustable.
// Only the public QAccessible API.
#pragma once

class QString;
class QWidget;

namespace platform::qt::accessibility {

// Installs the interfaces' factory; before the first widget is made.
void Install();

// The window layer's facts, set on the widgets as they come; each may change later.
void SetAlert(QWidget& frame, bool alert);
void Leave(QWidget& widget);  // pixels only: not in the tree
void SetLabelFor(QWidget& label, QWidget* control);
// The label's text changed: the control it names is renamed.
void LabelChanged(QWidget& label);
void SetText(QWidget& widget, const QString& name, const QString& description);

// A window was shown: an alert is read out, as a QMessageBox is.
void Shown(QWidget& frame);

}  // namespace platform::qt::accessibility
