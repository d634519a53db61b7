// Small helpers of every window: a control made with its program name as
// objectName and its accessible name, a handler run by a menu item or a
// button, a control placed in twips (and, in TextRoom.h, a window of such
// controls fitted to the desktop's fonts), a window placed on the screen, a
// window shown for the user to work in, and a std::string as a QString.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>

#include "ground/core/Numbers.h"
#include "ground/core/WindowLayout.h"
#include "ground/ui/TextRoom.h"
#include "ground/ui/WindowFrames.h"

namespace dw {

template <typename W, typename... Args>
W* Named(const QString& name, const QString& accessible, Args&&... args) {
    W* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}

// Runs the receiver's handler whenever the menu item (or its shortcut) is
// chosen, or the button is clicked.
template <typename T>
void OnTriggered(QAction* item, T* receiver, void (T::*handler)()) {
    QObject::connect(item, &QAction::triggered, receiver, [receiver, handler] { (receiver->*handler)(); });
}
template <typename T>
void OnClicked(QAbstractButton* button, T* receiver, void (T::*handler)()) {
    QObject::connect(button, &QAbstractButton::clicked, receiver, [receiver, handler] { (receiver->*handler)(); });
}

// Places a control by its geometry in twips, each number at its nearest
// whole pixel for the screen's twips per pixel across and down.
inline void PlaceTwips(QWidget* control, QRect twips, double twipsPerPixelX, double twipsPerPixelY) {
    control->setGeometry(TwipsToWholePixels(twips.x(), twipsPerPixelX),
                         TwipsToWholePixels(twips.y(), twipsPerPixelY),
                         TwipsToWholePixels(twips.width(), twipsPerPixelX),
                         TwipsToWholePixels(twips.height(), twipsPerPixelY));
}

// Moves a window the program places so that its top-left corner (its
// frame's, where the desktop frames it) goes to `at`, screen pixels, as far
// as the window then lies wholly on the screen that `main` is on. A window
// that has not shown yet is taken to be framed as the program's other
// windows are.
inline void PlaceOnScreen(QWidget* window, QPoint at, const QWidget* main) {
    // A layout that asks for more than the window's size grows it as it
    // shows: it is placed at that size.
    if (window->layout()) window->layout()->activate();
    if (const QScreen* screen = main->screen()) {
        at = MovedOnto(QRect(at, FrameRect(window).size()), RoomOnScreen(screen));
    }
    MoveFrame(window, at);
}

// Places a window over the middle of the main window `main`, frames and all,
// as far as it then lies wholly on the screen.
inline void PlaceOverMiddle(QWidget* window, const QWidget* main) {
    if (window->layout()) window->layout()->activate();
    const QSize outer = FrameRect(window).size();
    PlaceOnScreen(window, main->frameGeometry().center() - QRect(QPoint(), outer).center(), main);
}

// Shows a window the user works in and makes it the active window, as a
// shown window is on the desktop: the keyboard goes to the control it gave
// the focus. A window manager activates only a window that asks for it.
inline void ShowActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace dw
