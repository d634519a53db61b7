/*
 * Maps Qt key codes to the program's key codes: named keys to kKey constants, letters and digits
 * to Qt's own value, and any other key to 0.
 */
#include "app/core/KeyCodes.h"

#include <Qt>

namespace dw {

int KeyCodeFromQt(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace: return kKeyBackspace;
        // Backtab (Shift+Tab) gives the same code as Tab, and keypad Enter the same as Return.
        case Qt::Key_Tab:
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

}  // namespace dw
