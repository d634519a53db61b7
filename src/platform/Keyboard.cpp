#include "platform/Keyboard.h"

#include <QGuiApplication>

// After the Qt headers: Xlib's macros (KeyPress, None, Bool) would clash with Qt's names.
#include <X11/XKBlib.h>

namespace dw {

bool UseDetectableAutoRepeat() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return false;
    Bool supported = False;
    XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
    return supported;
}

}  // namespace dw
