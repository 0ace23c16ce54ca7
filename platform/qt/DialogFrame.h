// A top-level window: its client area (the window's surface, with the child controls on
// it) and the scroll bars its style asks for, which nothing moves: the program does not
// handle them. The close box and minimising are reported, never acted upon here.
#pragma once

#include <functional>

#include <QWidget>

class QScrollBar;
class QTimer;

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
    // places). Without a sizing border it is the only size the frame keeps unless maximised.
    void SetWindowSize(QSize size);
    // How long a size the desktop gave a frame without a sizing border stands before the
    // frame takes its own size back: long enough for a maximise to be known as one.
    static constexpr int kSizeBackAfterMs = 100;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Layout();
    void TakeSizeBack();

    SurfaceView* client_;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    bool sizingBorder_;
    QSize size_;  // as the program last set it
    QTimer* sizeBack_ = nullptr;
    Reports reports_;
};

}  // namespace platform::qt
