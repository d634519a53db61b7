#include "text/ui/LabelCommands.h"

#include "app/ui/WinDWmain.h"
#include "ground/ui/Named.h"
#include "text/ui/TextEd.h"
#include "tools/ui/SelectionCommands.h"

namespace dw {

LabelCommands::LabelCommands(WinDWmain& window) : QObject(&window), w_(window) {
    setObjectName("LabelCommands");
    auto item = [this](const char* name, void (LabelCommands::*handler)()) {
        OnTriggered(w_.Action(name), this, handler);
    };
    item("FontBraille", &LabelCommands::FontBraille_Click);
    item("FontLetter", &LabelCommands::FontLetter_Click);
    item("FontMoon", &LabelCommands::FontMoon_Click);
    item("Sixkey", &LabelCommands::Sixkey_Click);
    item("Ted", &LabelCommands::Ted_Click);
    Canvas* canvas = w_.Picture2;
    connect(canvas, &Canvas::KeyDown, this, &LabelCommands::Picture2_KeyDown);
    connect(canvas, &Canvas::KeyPress, this, &LabelCommands::Picture2_KeyPress);
    connect(canvas, &Canvas::KeyUp, this, &LabelCommands::Picture2_KeyUp);
    // While the text tool is on, Tab is typed on the canvas (the tool button
    // has switched the tool by now).
    connect(w_.Button("Command7"), &QToolButton::clicked, this,
            [this] { w_.Picture2->TabIsAKey = w_.State().tools.TextToolOn; });
    // The marker follows the zoom.
    connect(&w_, &WinDWmain::ZoomChanged, this, [this] {
        if (w_.Picture2->TCurs.visible) PlaceMarker();
    });
}

void LabelCommands::AttachEditor(TextEd& editor) {
    editor.Attach(w_.State(), [this] {
        w_.RedrawPage();
        PlaceMarker();
    });
}

void LabelCommands::Show(TypingOutcome outcome) {
    if (outcome.pageChanged) {
        w_.RedrawPage();
        // Typed text goes into the recovery file once the typing pauses.
        w_.KeepRecoverySoon(WinDWmain::kTypingPauseMs);
    }
    if (outcome.cursorMoved) PlaceMarker();
}

void LabelCommands::PlaceMarker() {
    const MarkerLine m = TextMarker(w_.State().text, w_.State().view.Zoom);
    w_.Picture2->TCurs.line = QLineF(m.x, m.top, m.x, m.bottom);
    w_.Picture2->OverlaysChanged();
}

void LabelCommands::Picture2_KeyDown(int keyCode, int shift) {
    AppState& s = w_.State();
    if (s.tools.TextToolOn) {
        Show(CursorKeyDown(s.text, s.sixKey, keyCode));
    } else {
        w_.Selection->Picture2_KeyDown(keyCode, shift);
    }
}

void LabelCommands::Picture2_KeyPress(int keyAscii) {
    AppState& s = w_.State();
    if (s.tools.TextToolOn) Show(TypeKey(s.page.PageDots, s.text, s.sixKey, keyAscii));
}

void LabelCommands::Picture2_KeyUp(int keyCode, int shift) {
    w_.Selection->Picture2_KeyUp();
    AppState& s = w_.State();
    if (s.tools.TextToolOn) Show(CursorKeyUp(s.page.PageDots, s.text, s.sixKey, keyCode, shift));
}

void LabelCommands::ChooseFont(const char* item, const char* labelFont) {
    for (const char* name : {"FontBraille", "FontLetter", "FontMoon"}) {
        w_.Action(name)->setChecked(qstrcmp(name, item) == 0);
    }
    AppState& s = w_.State();
    s.text.LabelFont = labelFont;
    PlaceMarker();
    w_.Picture2->setFocus();
}

void LabelCommands::FontBraille_Click() { ChooseFont("FontBraille", "Braille"); }
void LabelCommands::FontLetter_Click() { ChooseFont("FontLetter", "Letter"); }
void LabelCommands::FontMoon_Click() { ChooseFont("FontMoon", "Moon"); }

void LabelCommands::Sixkey_Click() {
    bool& on = w_.State().sixKey.SixKeyMode;
    on = !on;
    w_.Action("Sixkey")->setChecked(on);
    w_.KeepSetting("SIXKEY", on ? "True" : "False");
}

void LabelCommands::Ted_Click() {
    AppState& s = w_.State();
    TextEd* editor = w_.TextEditor;
    if (!s.tools.TextToolOn || !editor) return;
    QTextEdit* box = editor->RichTextBox1;
    const std::string& font = s.text.LabelFont;
    // Only Moon changes the size; the other faces keep the box's.
    if (font == "Letter") {
        box->setFont(QFont("Times New Roman", box->font().pointSize()));
    } else if (font == "Moon") {
        box->setFont(QFont("QovMoon", 24));
    } else {
        box->setFont(QFont("Quintrel Braille", box->font().pointSize()));
    }
    ShowActive(editor);
}

}  // namespace dw
