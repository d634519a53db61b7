// Windows that show over the window the user works in without taking the
// keyboard from it: the splash and the tool palettes. Some window managers
// give the keyboard to every window they show, or to any window clicked,
// whatever the window asks for at its showing; a window that says it takes
// no keyboard at all keeps its place there too.
#pragma once

class QWidget;

namespace dw {

// Marks a window, before it first shows, as one the desktop never gives the
// keyboard: not when it shows, not when it is clicked.
void TakeNoKeyboard(QWidget* window);

// Lets such a window take the keyboard, or takes that back, without taking
// it off the screen (a palette whose box the user clicks to type in).
void AllowKeyboard(QWidget* window, bool allow);

// Whether the desktop may give the window the keyboard.
bool TakesKeyboard(const QWidget* window);

}  // namespace dw
