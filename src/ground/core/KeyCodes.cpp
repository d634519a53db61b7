/*
 * Translates Qt key events into what the canvas handlers take: key codes in the desktop's
 * numbering, a modifier bit set, and the characters a press types, with the control keys typed as
 * fixed codes whatever text the event carries.
 */
#include "ground/core/KeyCodes.h"

#include <Qt>

namespace dw {

int KeyCodeFromQt(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace: return kKeyBackspace;
        case Qt::Key_Tab:
        // Shift+Tab arrives as Backtab; it maps to Tab, and the Shift bit in the modifier state
        // still tells the two apart.
        case Qt::Key_Backtab: return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return kKeyReturn;
        case Qt::Key_Shift: return kKeyShift;
        case Qt::Key_Control: return kKeyControl;
        case Qt::Key_Alt: return kKeyAlt;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_Space: return kKeySpace;
        case Qt::Key_Left: return kKeyLeft;
        case Qt::Key_Up: return kKeyUp;
        case Qt::Key_Right: return kKeyRight;
        case Qt::Key_Down: return kKeyDown;
        case Qt::Key_Delete: return kKeyDelete;
        default: break;
    }
    // Qt's codes of letters and digits are their upper-case character codes.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    return 0;
}

int ShiftStateFromQt(int qtModifiers) {
    return (qtModifiers & Qt::ShiftModifier ? 1 : 0) | (qtModifiers & Qt::ControlModifier ? 2 : 0) |
           (qtModifiers & Qt::AltModifier ? 4 : 0);
}

std::u32string KeyPressCodes(int qtKey, int shift, std::u32string_view text) {
    // Only the Ctrl and Alt bits matter here; Ctrl with Alt together passes the first test and,
    // past the fixed keys, types the event's text.
    const bool ctrl = shift & 2, alt = shift & 4;
    // Alt with a key is the menus' business.
    if (alt && !ctrl) return {};
    switch (qtKey) {
        case Qt::Key_Backspace: return {U'\b'};
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return {U'\t'};
        case Qt::Key_Return:
        case Qt::Key_Enter: return {U'\r'};
        case Qt::Key_Escape: return {U'\x1b'};
        case Qt::Key_Delete: return {};
        default: break;
    }
    if (ctrl && !alt) {
        // Ctrl+C: Key_C minus Key_A plus 1 gives 3.
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return {static_cast<char32_t>(qtKey - Qt::Key_A + 1)};
        return {};
    }
    return std::u32string(text);
}

}  // namespace dw
