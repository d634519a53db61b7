// The key codes the canvas hands its key handlers: the desktop's virtual-key
// numbers that the selection keys, the text cursor and six-key entry test.
#pragma once

#include <string>
#include <string_view>

namespace dw {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyAlt = 18;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;

// The key code of a Qt key (Qt::Key): Backspace 8, Tab 9, Return and Enter 13,
// Shift 16, Ctrl 17, Alt 18, Escape 27, Space 32, the arrows 37 to 40, Delete
// 46, letters and digits their upper-case character codes. Every other key is
// 0, which no handler acts on.
int KeyCodeFromQt(int qtKey);

// The modifier state of a key or pointer event (Qt::KeyboardModifiers) as the
// handlers receive it: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftStateFromQt(int qtModifiers);

// The character codes that a key press types, for the key-press handlers:
// the key event's text, except that Backspace types 8, Tab 9, Return and
// Enter 13 and Escape 27 whatever the desktop puts in the text, Ctrl with a
// letter types the letter's control code (1 to 26), and Delete, any other key
// with Ctrl and any key with Alt alone type nothing. `shift` is the state
// 1 Shift, 2 Ctrl, 4 Alt.
std::u32string KeyPressCodes(int qtKey, int shift, std::u32string_view text);

}  // namespace dw
