// The label tool's commands: the canvas keys typing at the text cursor while
// the text tool is on, the Options menu's label fonts and Six Key, and Tools,
// Text Editor.
#pragma once

#include <QObject>

#include "page/core/PageImage.h"
#include "text/core/LabelTyping.h"
#include "text/ui/TextEd.h"

class QAbstractButton;

namespace dw {

class Canvas;
class PageWindow;

// Puts the cursor marker TCurs of the canvas at the text cursor, at the
// page's zoom.
void PlaceTextMarker(Canvas& canvas, const TextCursor& text, int zoom);

class LabelCommands : public QObject {
    Q_OBJECT
public:
    // Types into `state` on `canvas` while `textToolOn`, drawing the cursor
    // marker at the view's zoom; answers the window's menu items, and the
    // text tool's button lets Tab be typed on the canvas.
    LabelCommands(QObject* parent, PageWindow& window, Canvas& canvas, LabelState state, const PageView& view,
                  const bool& textToolOn, QAbstractButton& textTool);

    // Start-up made the text editor window: its OK stamps at the text cursor.
    void AttachEditor(TextEd& editor);

    // The canvas keys: key codes of KeyCodes.h, shift state 1 Shift, 2 Ctrl,
    // 4 Alt, and the character codes a key press types. They type only while
    // the text tool is on.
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

    PageWindow& w_;
    Canvas& canvas_;
    LabelState state_;
    const PageView& view_;
    const bool& textToolOn_;
    TextEd* editor_ = nullptr;
};

}  // namespace dw
