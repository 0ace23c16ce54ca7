// The native edit box. It keeps the keys it uses for editing; every other key it would
// let go to its parent (F1, arrows up and down, keys with Alt) goes to the window layer.
#pragma once

#include <functional>
#include <set>

#include <QLineEdit>

namespace platform::qt {

class LineEdit : public QLineEdit {
public:
    using KeyReport = std::function<void(const QKeyEvent& event, bool down)>;

    LineEdit(KeyReport report, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    KeyReport report_;
    std::set<int> passedOn_;  // keys whose press went to the window layer
};

}  // namespace platform::qt
