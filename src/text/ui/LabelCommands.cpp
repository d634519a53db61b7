/*
 * Wires the page window's label menu items and the canvas key events to the typing functions,
 * working on the LabelState and the text-tool flag it was given. Each key handler passes its
 * TypingOutcome to Show, which redraws the page, schedules the recovery save and moves the marker
 * TCurs as the outcome says. The text editor, attached after construction, stamps through the
 * state handed to it and calls back afterwards.
 */
#include "text/ui/LabelCommands.h"

#include "ground/ui/Named.h"
#include "page/ui/Canvas.h"
#include "page/ui/PageWindow.h"
#include "text/ui/TextEd.h"

namespace dw {

LabelCommands::LabelCommands(QObject* parent, PageWindow& window, Canvas& canvas, LabelState state,
                             const PageView& view, const bool& textToolOn, QAbstractButton& textTool)
    : QObject(parent), w_(window), canvas_(canvas), state_(state), view_(view), textToolOn_(textToolOn) {
    setObjectName("LabelCommands");
    auto item = [this](const char* name, void (LabelCommands::*handler)()) {
        OnTriggered(w_.Action(name), this, handler);
    };
    item("FontBraille", &LabelCommands::FontBraille_Click);
    item("FontLetter", &LabelCommands::FontLetter_Click);
    item("FontMoon", &LabelCommands::FontMoon_Click);
    item("Sixkey", &LabelCommands::Sixkey_Click);
    item("Ted", &LabelCommands::Ted_Click);
    // While the text tool is on, Tab is typed on the canvas (the tool button
    // has switched the tool by now).
    connect(&textTool, &QAbstractButton::clicked, this, [this] { canvas_.TabIsAKey = textToolOn_; });
    // The marker follows the zoom.
    connect(&canvas_, &Canvas::ZoomChanged, this, [this] {
        // Only a shown marker is moved on a zoom change; a hidden one waits until typing or a font
        // choice places it.
        if (canvas_.TCurs.visible) PlaceMarker();
    });
}

void LabelCommands::AttachEditor(TextEd& editor) {
    editor_ = &editor;
    // The callback runs once, after the editor's OK has stamped all of its text.
    editor.Attach(state_, [this] {
        w_.RedrawPage();
        PlaceMarker();
    });
}

void LabelCommands::Show(TypingOutcome outcome) {
    if (outcome.pageChanged) {
        w_.RedrawPage();
        // Typed text goes into the recovery file once the typing pauses.
        w_.KeepRecoverySoon(PageWindow::kTypingPauseMs);
    }
    if (outcome.cursorMoved) PlaceMarker();
}

void PlaceTextMarker(Canvas& canvas, const TextCursor& text, int zoom) {
    const MarkerLine m = TextMarker(text, zoom);
    canvas.TCurs.line = QLineF(m.x, m.top, m.x, m.bottom);
    canvas.OverlaysChanged();
}

void LabelCommands::PlaceMarker() { PlaceTextMarker(canvas_, state_.text, view_.Zoom); }

void LabelCommands::Picture2_KeyDown(int keyCode, int) {
    if (textToolOn_) Show(CursorKeyDown(state_.text, state_.sixKey, keyCode));
}

void LabelCommands::Picture2_KeyPress(int keyAscii) {
    LabelState& s = state_;
    if (textToolOn_) Show(TypeKey(s.page.PageDots, s.text, s.sixKey, keyAscii));
}

void LabelCommands::Picture2_KeyUp(int keyCode, int shift) {
    LabelState& s = state_;
    if (textToolOn_) Show(CursorKeyUp(s.page.PageDots, s.text, s.sixKey, keyCode, shift));
}

void LabelCommands::ChooseFont(const char* item, const char* labelFont) {
    for (const char* name : {"FontBraille", "FontLetter", "FontMoon"}) {
        // Exactly one of the three font items ends up checked: the one whose name matches `item`.
        w_.Action(name)->setChecked(qstrcmp(name, item) == 0);
    }
    state_.text.LabelFont = labelFont;
    PlaceMarker();
    // Focus returns to the canvas, so that the canvas receives the next key events.
    canvas_.setFocus();
}

void LabelCommands::FontBraille_Click() { ChooseFont("FontBraille", "Braille"); }
void LabelCommands::FontLetter_Click() { ChooseFont("FontLetter", "Letter"); }
void LabelCommands::FontMoon_Click() { ChooseFont("FontMoon", "Moon"); }

void LabelCommands::Sixkey_Click() {
    bool& on = state_.sixKey.SixKeyMode;
    on = !on;
    w_.Action("Sixkey")->setChecked(on);
    // The choice is also saved as the setting SIXKEY, "True" or "False", beside the checked menu
    // item.
    w_.KeepSetting("SIXKEY", on ? "True" : "False");
}

void LabelCommands::Ted_Click() {
    TextEd* editor = editor_;
    // Nothing opens while the text tool is off, or before AttachEditor has supplied an editor.
    if (!textToolOn_ || !editor) return;
    QTextEdit* box = editor->RichTextBox1;
    const std::string& font = state_.text.LabelFont;
    // Only Moon changes the size; the other faces keep the box's.
    if (font == "Letter") {
        box->setFont(QFont("Times New Roman", box->font().pointSize()));
    } else if (font == "Moon") {
        box->setFont(QFont("QovMoon", 24));
    } else {
        box->setFont(QFont("Quintrel Braille", box->font().pointSize()));
    }
    // The box's face is set on each opening, so a label font chosen since the last opening takes
    // effect.
    ShowActive(editor);
}

}  // namespace dw
