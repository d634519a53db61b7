// The label tool's commands on the main window: the canvas keys (typing at
// the text cursor with the text tool on, the selection keys with it off), the
// Options menu's label fonts and Six Key, and Tools, Text Editor.
#pragma once

#include <QObject>

#include "text/core/LabelTyping.h"

namespace dw {

class TextEd;
class WinDWmain;

class LabelCommands : public QObject {
    Q_OBJECT
public:
    explicit LabelCommands(WinDWmain& window);

    // Start-up made the text editor window: its OK stamps at the text cursor.
    void AttachEditor(TextEd& editor);

    // The canvas keys: key codes of KeyCodes.h, shift state 1 Shift, 2 Ctrl,
    // 4 Alt, and the character codes a key press types.
    void Picture2_KeyDown(int keyCode, int shift);
    void Picture2_KeyPress(int keyAscii);
    void Picture2_KeyUp(int keyCode, int shift);

    void FontBraille_Click();
    void FontLetter_Click();
    void FontMoon_Click();
    void Sixkey_Click();
    void Ted_Click();

    // Puts the cursor marker TCurs at the text cursor, at the page's zoom.
    void PlaceMarker();

private:
    void ChooseFont(const char* item, const char* labelFont);
    void Show(TypingOutcome outcome);

    WinDWmain& w_;
};

}  // namespace dw
