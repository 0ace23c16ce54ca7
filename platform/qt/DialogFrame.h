// A top-level window: its client area (the window's surface, with the child controls on
// it) and the scroll bars its style asks for, which nothing moves: the program does not
// handle them. The close box and minimising are reported, never acted upon here.
#pragma once

#include <functional>

#include <QWidget>

class QScrollBar;

namespace platform::gdi {
class Surface;
}

namespace platform::qt {

class SurfaceView;

class DialogFrame : public QWidget {
public:
    struct Reports {
        std::function<void()> closeRequested;
        std::function<void(bool minimized)> minimizedChanged;
    };

    DialogFrame(const platform::gdi::Surface* surface, bool verticalBar, bool horizontalBar, bool sizingBorder,
                Reports reports);

    SurfaceView* Client() const { return client_; }
    // The window's size, its scroll bars included; the client area is what they leave, and
    // keeps that size whatever the frame's (a maximised dialog keeps its controls in their
    // places).
    void SetWindowSize(QSize size);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Layout();

    SurfaceView* client_;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    bool sizingBorder_;
    Reports reports_;
};

}  // namespace platform::qt
