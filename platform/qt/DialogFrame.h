// A top-level window: its client area (the window's surface, with the child controls on
// it) and the scroll bars its style asks for, which nothing moves: the program does not
// handle them. The close box, minimising and any place or size the desktop gives it are
// reported, never acted upon here.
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
        // The desktop moved, resized, maximised or restored it: its place in Place's terms.
        std::function<void(QRect place, bool maximized)> placed;
    };

    // A frame that `mayGrow` takes any larger size the desktop gives it (a maximise, a
    // drag, a tiling layout); one that may not keeps its size.
    DialogFrame(const platform::gdi::Surface* surface, bool verticalBar, bool horizontalBar, bool mayGrow,
                Reports reports);

    SurfaceView* Client() const { return client_; }
    // Where the program puts the window: the top left of the desktop's frame around it, and
    // the window's size, its scroll bars included; the client area is what they leave. Never
    // smaller than this size, whatever the desktop asks; not reported back.
    void Place(QRect place);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Layout();
    void ReportPlace();

    SurfaceView* client_;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    bool mayGrow_;
    bool placing_ = false;  // inside Place: the window layer knows the place already
    Reports reports_;
};

}  // namespace platform::qt
