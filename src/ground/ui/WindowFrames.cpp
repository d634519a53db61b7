#include "ground/ui/WindowFrames.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <optional>

namespace dw {

namespace {

// The frame as the toolkit's window has it from the desktop now (a widget's
// own frame geometry can lag behind a window manager's framing).
QMargins OwnFrame(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Watches the toolkit's window of a widget for its exposure: the desktop has
// framed and mapped it by then.
class FrameWatch : public QObject {
  public:
    FrameWatch(QWidget* window, std::function<void()> framed)
        : QObject(window), window_(window), framed_(std::move(framed)) {
        window->installEventFilter(this);
        Watch();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The toolkit's window exists once the widget is about to show.
        if (watched == window_ && event->type() == QEvent::Show) Watch();
        if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed()) {
            const QMargins frame = OwnFrame(window_);
            if (!seen_ || *seen_ != frame) {
                seen_ = frame;
                framed_();
            }
        }
        return false;
    }

  private:
    void Watch() {
        QWindow* handle = window_->windowHandle();
        if (!handle || handle == handle_) return;
        handle_ = handle;
        handle_->installEventFilter(this);
    }

    QWidget* window_;
    std::function<void()> framed_;
    QWindow* handle_ = nullptr;
    std::optional<QMargins> seen_;
};

}  // namespace

QMargins FrameMargins(const QWidget* window) {
    const QMargins own = OwnFrame(window);
    if (!own.isNull()) return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible()) continue;
        if (const QMargins frame = OwnFrame(other); !frame.isNull()) return frame;
    }
    return {};
}

QRect FrameRect(const QWidget* window) {
    const QMargins frame = FrameMargins(window);
    return {window->geometry().topLeft() - QPoint(frame.left(), frame.top()), window->size().grownBy(frame)};
}

void MoveFrame(QWidget* window, QPoint at) {
    // The window itself goes where its frame then stands at `at`: a window
    // manager puts a window placed so exactly there, framed or not yet.
    const QMargins frame = FrameMargins(window);
    window->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window->size()));
}

void ResizeToOuter(QWidget* window, QSize outer) { window->resize(outer.shrunkBy(FrameMargins(window))); }

QRect RoomOnScreen(const QScreen* screen) {
    QRect room = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio)) room.adjust(0, 0, -1, -1);
    return room;
}

void WhenFramed(QWidget* window, std::function<void()> framed) { new FrameWatch(window, std::move(framed)); }

}  // namespace dw
