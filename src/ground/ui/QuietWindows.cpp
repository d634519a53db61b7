#include "ground/ui/QuietWindows.h"

#include <QWidget>
#include <QWindow>

namespace dw {

void TakeNoKeyboard(QWidget* window) {
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    AllowKeyboard(window, false);
}

void AllowKeyboard(QWidget* window, bool allow) {
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !allow);
    if (flags == window->windowFlags()) return;
    // setWindowFlags would hide a window that shows: the flags are changed
    // where they stand, on the widget and on the window the desktop sees.
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
}

bool TakesKeyboard(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return !(handle ? handle->flags() : window->windowFlags()).testFlag(Qt::WindowDoesNotAcceptFocus);
}

}  // namespace dw
