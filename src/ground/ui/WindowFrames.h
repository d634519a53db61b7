// The frames a desktop puts around the program's windows: how much room a
// frame takes, where a window's frame stands, and a word when the desktop has
// framed a window. A window manager frames a window only once it shows, so
// until then its frame is taken to be as another window's of the program.
#pragma once

#include <QMargins>
#include <QRect>
#include <functional>

class QScreen;
class QWidget;

namespace dw {

// The room the frame takes around the window: what the desktop gave it once
// it has framed it; before that, what it gave another window of the program
// that shows (a window manager frames them alike); none while no window has
// a frame (a desktop without a window manager frames none).
QMargins FrameMargins(const QWidget* window);

// The window's frame where it stands, or will stand once framed.
QRect FrameRect(const QWidget* window);

// Moves the window so that its frame's top-left corner goes to `at`.
void MoveFrame(QWidget* window, QPoint at);

// Gives the window an outer size, frame and title bar included: its own size
// is that less its frame, or its least size where that is more.
void ResizeToOuter(QWidget* window, QSize outer);

// The screen's free area (less a panel or a dock) in the toolkit's pixels, as
// much of it as a window can take whole: on a screen scaled by a fraction
// (150 %) its size in the toolkit's pixels is rounded, and so are a window's
// place and size on it, so a pixel at its right and bottom edges is left out.
QRect RoomOnScreen(const QScreen* screen);

// Runs `framed` once the window first shows on the screen, and again whenever
// the desktop gives it a frame of another size (a window manager frames a
// window after it has been asked to show it). `framed` runs after the window
// has its frame, so FrameMargins gives the frame itself.
void WhenFramed(QWidget* window, std::function<void()> framed);

}  // namespace dw
