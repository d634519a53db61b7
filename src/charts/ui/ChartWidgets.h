// Small helpers the chart window and the equation editor share.
#pragma once

#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>

#include "app/ui/Named.h"

namespace dw {

// Sets a box's text only when it differs: like a text box, writing the text it
// holds runs no change handling.
template <typename Box>
void SetBoxText(Box* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

// Puts a tool window at its first showing inside the right edge of the main
// window, `below` pixels under its top, kept on the screen.
inline void PlaceBesideMainWindow(QWidget* tool, const QWidget* main, int below) {
    const QRect frame = main->frameGeometry();
    QPoint at(frame.right() - tool->width() - 16, frame.top() + below);
    if (const QScreen* screen = main->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - tool->width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - tool->height())));
    }
    tool->move(at);
}

// The chart windows go at the end of the run, after the program's state: no
// handler of theirs may run while their controls are taken down.
inline void DisconnectControls(QWidget* window) {
    for (QObject* control : window->findChildren<QObject*>()) QObject::disconnect(control, nullptr, window, nullptr);
}

}  // namespace dw
