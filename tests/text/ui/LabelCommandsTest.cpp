/*
 * Tests the label text tool by driving the main window the way a user would. It covers typing,
 * Backspace, Enter and the arrow keys in the Braille, Letter and Moon dot fonts, and the cursor
 * marker on the canvas at each zoom. It also covers six-key chords on the canvas and in the editor
 * box, the auto-repeat of Delete, the saved six-key setting, and the editor dialog that stamps
 * wrapped lines at the cursor. Each test begins on an empty 40 by 30 page and sends synthetic Qt
 * key events to the canvas or the editor box. It then checks the page's dots, the TextCursor in
 * the shared state S() and the canvas marker line.
 */
#include "text/ui/LabelCommands.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/MainWindowFixture.h"
#include "page/core/BrailleCells.h"
#include "platform/Fonts.h"
#include "platform/Settings.h"
#include "text/core/DotFonts.h"
#include "text/core/LabelTyping.h"
#include "text/ui/TextEd.h"

namespace dw::test {
namespace {

// The fixture builds on MainWindowTest, which supplies window, S(), settings, Open and NewPage.
// The helpers below wrap clicks and key presses so that each test reads as a series of user
// actions.
class LabelCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open();
        // The page is wide enough for every position checked here: a Letter glyph stamped at
        // column 7, for example, covers columns 7 to 11.
        NewPage(40, 30);
    }
    // Command7 toggles the text tool, so a second click turns it off. The loops below rely on this
    // to leave the tool off at the end of each pass.
    void TextTool() { window->Button("Command7")->click(); }
    // Triggering a font action makes that font the label font, and it is then the only checked
    // font action (see TheMarkerIsDrawnAtThePagesZoom).
    void Font(const char* item) { window->Action(item)->trigger(); }
    // Because this returns a reference, tests can set TextCursorX, TextMarginX and TextCursorY
    // directly before stamping.
    TextCursor& C() { return S().text; }
    // Keys go straight to Picture2, the canvas, whichever widget holds the focus.
    void Type(const QString& keys) { QTest::keyClicks(window->Picture2, keys); }
    void Key(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window->Picture2, key, m); }
    // A key event as the desktop sends it, auto-repeated or not.
    static void Send(QWidget* w, QEvent::Type type, Qt::Key key, const QString& text, bool repeat = false) {
        // The repeat flag is stored in the event and reported by isAutoRepeat. sendEvent delivers
        // the event synchronously to w, bypassing focus handling.
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        QApplication::sendEvent(w, &event);
    }
    // Counts every cell whose value is above zero, so a cell holding any positive mark counts as a
    // dot.
    int Dots() {
        int n = 0;
        for (Cell c : S().page.PageDots.Cells()) n += c > 0;
        return n;
    }
    // True when the page holds exactly the glyph's dots in its 5 columns at (x, y).
    bool GlyphAt(DotFont font, int code, int x, int y) {
        // The glyph is a row-major string of '0' and '1' characters, five per row, so cell (c, r)
        // sits at index r * 5 + c.
        const std::string_view g = GlyphOf(font, code);
        for (int r = 0; r < GlyphHeight(font); ++r) {
            for (int c = 0; c < 5; ++c) {
                // A mismatch in either direction fails the check, so a stray dot inside the
                // glyph's box fails too. Cells outside that box are not looked at.
                if (S().page.PageDots.IsDot(x + c, y + r) != (g[r * 5 + c] == '1')) return false;
            }
        }
        return true;
    }
    // Builds the expected marker: a vertical line at 6 pixels per cell times the zoom, starting at
    // the top of cell (x, y) and running height * zoom pixels down. For example, Marker(7, 9, 32,
    // 2) runs from (84, 108) to (84, 172).
    QLineF Marker(int x, int y, int height, int zoom = 1) {
        return QLineF(6.0 * zoom * x, 6.0 * zoom * y, 6.0 * zoom * x, 6.0 * zoom * y + height * zoom);
    }
};

// Each row gives, for one font, the cursor column after typing "Ab", the column after one
// Backspace, the number of rows Enter moves down, and the marker height.
TEST_F(LabelCommandsTest, TypingBackspaceAndEnterInEachFont) {
    const struct {
        const char* item;
        const char* font;
        int afterAb, afterBackspace, lineStep, marker;
    } fonts[] = {{"FontBraille", "Braille", 10, 7, 5, 18},
                 {"FontLetter", "Letter", 13, 7, 10, 40},
                 {"FontMoon", "Moon", 13, 7, 8, 32}};
    // Each pass starts on a fresh page, so dots left by the previous font do not count.
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.font);
        NewPage(40, 30);
        Font(f.item);
        TextTool();
        Type("A");
        // The count with A alone is the baseline that Backspace must return the page to.
        const int withA = Dots();
        Type("b");
        EXPECT_EQ(C().TextCursorX, f.afterAb);
        EXPECT_EQ(window->Picture2->TCurs.line, Marker(f.afterAb, 1, f.marker));
        if (std::string(f.font) == "Braille") {
            // The capital sign at 1, A at 4, b at 7.
            EXPECT_TRUE(S().page.PageDots.IsDot(2, 3));
            EXPECT_TRUE(S().page.PageDots.IsDot(4, 1));
            EXPECT_TRUE(S().page.PageDots.IsDot(7, 1));
            EXPECT_TRUE(S().page.PageDots.IsDot(7, 2));
            EXPECT_EQ(Dots(), 4);
        } else {
            // Only Letter and Moon reach this branch; Braille is checked cell by cell above.
            const DotFont font = std::string(f.font) == "Moon" ? DotFont::Moon : DotFont::Letter;
            EXPECT_TRUE(GlyphAt(font, 'A', 1, 1));
            EXPECT_TRUE(GlyphAt(font, 'b', 7, 1));
        }
        // Backspace steps back by one character width. In Braille that is 10 to 7, one 3-column
        // cell; in Letter and Moon it is 13 to 7, one 6-column glyph.
        Key(Qt::Key_Backspace);
        EXPECT_EQ(C().TextCursorX, f.afterBackspace);
        EXPECT_EQ(Dots(), withA) << "Backspace erases the b and only the b";
        Key(Qt::Key_Return);
        EXPECT_EQ(C().TextCursorX, 1);
        EXPECT_EQ(C().TextCursorY, 1 + f.lineStep);
        EXPECT_EQ(window->Picture2->TCurs.line, Marker(1, 1 + f.lineStep, f.marker));
        // The arrows step by the font and keep the margin; nothing keeps them on the page.
        const int dots = Dots();
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}) Key(key);
        // Starting from (1, 1 + lineStep), Left moves back one character width and each Up moves
        // up one line step. In Braille this gives x = 1 - 3 = -2 and y = 1 + 5 - 10 = -4.
        EXPECT_EQ(C().TextCursorX, 1 - (f.afterAb - f.afterBackspace));
        EXPECT_EQ(C().TextCursorY, 1 - f.lineStep);
        EXPECT_EQ(C().TextMarginX, 1);
        EXPECT_EQ(Dots(), dots);
        // Clicking the tool again turns it off, so that TextTool in the next pass turns it back
        // on.
        TextTool();
    }
}

// In Moon the cursor moves 6 columns across and 8 rows down. From (1, 1), Right, Right, Down and
// Left give x = 1 + 6 + 6 - 6 = 7 and y = 1 + 8 = 9.
TEST_F(LabelCommandsTest, ArrowsMoveTheCursorWithoutWriting) {
    window->Command19->click();  // zoom 2
    Font("FontMoon");
    TextTool();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) Key(key);
    EXPECT_EQ(C().TextCursorX, 7);
    EXPECT_EQ(C().TextCursorY, 9);
    EXPECT_EQ(C().TextMarginX, 1);
    EXPECT_EQ(window->Picture2->TCurs.line, Marker(7, 9, 32, 2));
    EXPECT_EQ(Dots(), 0);
    // Tab is a key of the canvas, not a move of the focus: it types the box.
    Font("FontLetter");
    // Tab stamps glyph code 9 at the cursor and advances it one Letter width, from column 7 to 13.
    Key(Qt::Key_Tab);
    EXPECT_TRUE(GlyphAt(DotFont::Letter, 9, 7, 9));
    EXPECT_EQ(C().TextCursorX, 13);
    window->Button("Command3")->click();  // the draw tool: Tab moves the focus again
    // TabIsAKey is the canvas flag that keeps Tab as a typed key while the text tool is on.
    EXPECT_FALSE(window->Picture2->TabIsAKey);
}

TEST_F(LabelCommandsTest, TheMarkerIsDrawnAtThePagesZoom) {
    TextTool();
    // At zoom 1 the marker for (1, 1) runs from (6, 6) to (6, 24). At zoom 2 it runs from (12, 12)
    // to (12, 48).
    EXPECT_EQ(window->Picture2->TCurs.line, Marker(1, 1, 18));
    window->Command19->click();
    EXPECT_EQ(window->Picture2->TCurs.line, Marker(1, 1, 18, 2)) << "the zoom moves it";
    // Each font sets its own marker height, and the marker keeps the zoom when the font changes.
    for (const auto& [item, height] : std::vector<std::pair<const char*, int>>{
             {"FontLetter", 40}, {"FontMoon", 32}, {"FontBraille", 18}}) {
        Font(item);
        EXPECT_EQ(window->Picture2->TCurs.line, Marker(1, 1, height, 2)) << item;
        // Exactly one of the three font actions is checked at a time.
        for (const char* other : {"FontBraille", "FontLetter", "FontMoon"}) {
            EXPECT_EQ(window->Action(other)->isChecked(), std::string(other) == item) << other;
        }
    }
}

TEST_F(LabelCommandsTest, ASixKeyChordOnTheCanvasStampsOneCellWhenTheLastKeyGoesUp) {
    window->Action("Sixkey")->trigger();
    TextTool();
    Canvas* canvas = window->Picture2;
    // The chord is F and K, since D goes up before the end. F goes up while K is still held, so
    // nothing may be stamped until K is released.
    QTest::keyPress(canvas, Qt::Key_F);
    QTest::keyPress(canvas, Qt::Key_D);
    QTest::keyRelease(canvas, Qt::Key_D);
    QTest::keyPress(canvas, Qt::Key_K);
    QTest::keyRelease(canvas, Qt::Key_F);
    EXPECT_EQ(Dots(), 0) << "nothing until every key is up";
    QTest::keyRelease(canvas, Qt::Key_K);
    // Mask 19: dots 1, 2 and 5.
    EXPECT_TRUE(S().page.PageDots.IsDot(1, 1));
    EXPECT_TRUE(S().page.PageDots.IsDot(1, 2));
    EXPECT_TRUE(S().page.PageDots.IsDot(2, 2));
    EXPECT_EQ(Dots(), 3);
    // A stamped chord advances the cursor by one Braille cell, from column 1 to 4, just as typed
    // Braille does.
    EXPECT_EQ(C().TextCursorX, 4);
    EXPECT_EQ(canvas->TCurs.line, Marker(4, 1, 18));
    // Enter is no chord.
    Key(Qt::Key_Return);
    // Enter moves down one Braille line step, from row 1 to 1 + 5 = 6.
    EXPECT_EQ(C().TextCursorY, 6);
}

TEST_F(LabelCommandsTest, AnAutoRepeatedDeleteClearsTheSelectionOnce) {
    window->Button("Command8")->click();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) S().page.PageDots.At(4 + i, 4 + j) = 1;
    S().selection.SelOriginX = S().selection.SelOriginY = 4;
    S().selection.SelectionDots = GridFromArt({"##", "##"});
    Canvas* canvas = window->Picture2;
    // The first press, which is not a repeat, clears all four dots.
    Send(canvas, QEvent::KeyPress, Qt::Key_Delete, "\x7f");
    EXPECT_EQ(Dots(), 0);
    // Putting one dot back inside the selection shows whether the repeated presses below clear it
    // again.
    S().page.PageDots.At(4, 4) = 1;
    for (int k = 0; k < 3; ++k) {
        // The desktop's auto-repeat: a release and a press, both marked so.
        Send(canvas, QEvent::KeyRelease, Qt::Key_Delete, "\x7f", true);
        Send(canvas, QEvent::KeyPress, Qt::Key_Delete, "\x7f", true);
    }
    EXPECT_EQ(Dots(), 1) << "held, the key clears once";
    // A release and press that are not marked as repeats count as a new keystroke, so the dot is
    // cleared.
    Send(canvas, QEvent::KeyRelease, Qt::Key_Delete, "\x7f");
    Send(canvas, QEvent::KeyPress, Qt::Key_Delete, "\x7f");
    EXPECT_EQ(Dots(), 0);
}

TEST_F(LabelCommandsTest, SixKeyIsSavedAndTheNextStartReadsItBack) {
    window->Action("Sixkey")->trigger();
    EXPECT_TRUE(S().sixKey.SixKeyMode);
    EXPECT_TRUE(window->Action("Sixkey")->isChecked());
    // The setting is written as the text "True" under "SETTINGS/SIXKEY".
    EXPECT_EQ(settings.written["SETTINGS/SIXKEY"], "True");
    // Resetting the window destroys it, and Open builds a new one that has to read the mode back
    // from the settings.
    window.reset();
    Open();
    EXPECT_TRUE(S().sixKey.SixKeyMode);
    EXPECT_TRUE(window->Action("Sixkey")->isChecked());
    window->Action("Sixkey")->trigger();
    EXPECT_FALSE(S().sixKey.SixKeyMode);
    EXPECT_FALSE(window->Action("Sixkey")->isChecked());
    // The setting is read back through ReadSetting with the key given in lower case, and it holds
    // "False".
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "sixkey"), "False");
}

// All three dot-font families must be available once the window has started.
TEST_F(LabelCommandsTest, StartUpFindsTheThreeFaces) {
    for (const char* family : {"Dotwright", "Quintrel Braille", "QovMoon"}) {
        EXPECT_TRUE(FontFamilyAvailable(family)) << family;
    }
}

TEST_F(LabelCommandsTest, TheEditorOpensOnlyWithTheTextToolInTheLabelFont) {
    TextEd* editor = window->TextEditor;
    // Without the text tool on, the Ted action leaves the editor hidden.
    window->Action("Ted")->trigger();
    EXPECT_TRUE(editor->isHidden());
    TextTool();
    Font("FontMoon");
    window->Action("Ted")->trigger();
    EXPECT_TRUE(editor->isVisible());
    // With Moon as the label font, the editor box uses the QovMoon family at 24 points.
    EXPECT_EQ(QFontInfo(editor->RichTextBox1->font()).family(), "QovMoon");
    EXPECT_EQ(editor->RichTextBox1->font().pointSize(), 24);
    Font("FontBraille");
    window->Action("Ted")->trigger();
    EXPECT_EQ(QFontInfo(editor->RichTextBox1->font()).family(), "Quintrel Braille");
    EXPECT_EQ(editor->RichTextBox1->font().pointSize(), 24) << "only Moon sets the size";
    EXPECT_EQ(editor->Length->text(), "30");
    TextTool();
    EXPECT_TRUE(editor->isHidden()) << "switching the tool off hides it";
}

TEST_F(LabelCommandsTest, TheEditorStampsItsLinesAtTheCursor) {
    TextTool();
    C().TextCursorX = C().TextMarginX = 3;
    C().TextCursorY = 2;
    window->Action("Ted")->trigger();
    TextEd* editor = window->TextEditor;
    QTest::keyClicks(editor->RichTextBox1, "xy");
    // Command2 is the cancel button: it hides the editor, and the text stays in the box.
    editor->Command2->click();
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(Dots(), 0) << "Cancel stamps nothing";
    window->Action("Ted")->trigger();
    EXPECT_EQ(editor->RichTextBox1->toPlainText(), "xy") << "and keeps the text";
    // Command3 empties the box.
    editor->Command3->click();
    EXPECT_EQ(editor->RichTextBox1->toPlainText(), "");
    QTest::keyClicks(editor->RichTextBox1, "ab");
    QTest::keyClick(editor->RichTextBox1, Qt::Key_Return);
    QTest::keyClicks(editor->RichTextBox1, "cd");
    // Command1 stamps the box's lines at the cursor and hides the editor.
    editor->Command1->click();
    EXPECT_TRUE(editor->isHidden());
    // a at 3 and b at 6 on row 2; c and d four rows down.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 2}, {6, 2}, {6, 3}, {3, 6}, {4, 6}, {6, 6}, {7, 6}, {7, 7}}) {
        EXPECT_TRUE(S().page.PageDots.IsDot(x, y)) << x << "," << y;
    }
    // Eight dots in all means nothing was stamped beyond the four letters.
    EXPECT_EQ(Dots(), 8);
    EXPECT_EQ(C().TextCursorX, 3);
    // After two stamped lines the cursor is back at margin column 3 and has moved from row 2 down
    // to row 10.
    EXPECT_EQ(C().TextCursorY, 10);
    EXPECT_EQ(window->Picture2->TCurs.line, Marker(3, 10, 18));
}

// Each case types text into the box, sets the line length, stamps the text, and compares the page
// with the listed lines stamped directly by StampEditorLine.
TEST_F(LabelCommandsTest, TheEditorWrapsTheCharactersItsBoxHolds) {
    // Typed into the box: '\n' is Enter (a new paragraph), '\v' Shift+Enter
    // (a line break within one).
    const struct {
        const char* what;
        QString typed;
        QString length;
        std::vector<LabelText> lines;
    } cases[] = {
        {"a no-break space is no place to break", QString("abcd") + QChar(0xA0) + "ef gh", "6",
         {U"abcd\u00a0e", U"f gh "}},
        {"Enter ends a line", "ab\ncd", "30", {U"ab", U"cd "}},
        {"so does Shift+Enter", "ab\vcd", "30", {U"ab", U"cd "}},
        {"an empty line length counts as 1", "ab", "", {U"a", U"b"}},
        {"and so does one that is no number", "ab", "wide", {U"a", U"b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewPage(40, 30);
        // The tool is clicked only while it is off, because a click on an active tool turns it
        // off.
        if (!S().tools.TextToolOn) TextTool();
        C().TextCursorX = C().TextMarginX = 2;
        C().TextCursorY = 1;
        window->Action("Ted")->trigger();
        TextEd* editor = window->TextEditor;
        // Clears the text the box keeps from the previous case.
        editor->Command3->click();
        for (QChar ch : c.typed) {
            if (ch == '\n') {
                QTest::keyClick(editor->RichTextBox1, Qt::Key_Return);
            } else if (ch == '\v') {
                QTest::keyClick(editor->RichTextBox1, Qt::Key_Return, Qt::ShiftModifier);
            } else {
                QTest::keyClicks(editor->RichTextBox1, QString(ch));
            }
        }
        // The length is set after typing, so the box's content does not depend on it.
        editor->Length->setText(c.length);
        editor->Command1->click();

        DotGrid expected(40, 30);
        // The copy takes every other field from the window's cursor, so the expected stamping
        // differs only in the position set next.
        TextCursor cursor = C();
        cursor.TextCursorX = cursor.TextMarginX = 2;
        cursor.TextCursorY = 1;
        for (const LabelText& line : c.lines) StampEditorLine(expected, cursor, false, line);
        EXPECT_EQ(ArtFromGrid(S().page.PageDots), ArtFromGrid(expected));
        EXPECT_EQ(C().TextCursorY, cursor.TextCursorY);
    }
}

TEST_F(LabelCommandsTest, SixKeyChordsInTheEditorBox) {
    window->Action("Sixkey")->trigger();
    TextTool();
    window->Action("Ted")->trigger();
    QTextEdit* box = window->TextEditor->RichTextBox1;
    // A single key transition: down or up, optionally marked as an auto-repeat.
    struct Step {
        bool down;
        Qt::Key key;
        bool repeat = false;
    };
    const struct {
        const char* what;
        std::vector<Step> keys;
        QString shownAfter;
    } cases[] = {
        {"F alone", {{true, Qt::Key_F}, {false, Qt::Key_F}}, "A"},
        {"F then D together: D's key-down takes the A away for the B", {{true, Qt::Key_F}, {true, Qt::Key_D}}, "B"},
        {"F and D held, D released, K pressed",
         {{true, Qt::Key_F}, {true, Qt::Key_D}, {false, Qt::Key_D}, {true, Qt::Key_K}, {false, Qt::Key_F},
          {false, Qt::Key_K}},
         "BH"},
        {"a held key types once",
         {{true, Qt::Key_L}, {true, Qt::Key_L, true}, {true, Qt::Key_L, true}, {false, Qt::Key_L}}, ","},
        {"a held Backspace keeps deleting",
         {{true, Qt::Key_F}, {false, Qt::Key_F}, {true, Qt::Key_D}, {false, Qt::Key_D}, {true, Qt::Key_S},
          {false, Qt::Key_S}, {true, Qt::Key_Backspace}, {true, Qt::Key_Backspace, true}, {false, Qt::Key_Backspace}},
         "A"},
        {"Enter is a chord of no dots that types a line break",
         {{true, Qt::Key_F}, {false, Qt::Key_F}, {true, Qt::Key_Return}, {false, Qt::Key_Return}, {true, Qt::Key_F},
          {false, Qt::Key_F}},
         "A\nA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->clear();
        for (const Step& s : c.keys) {
            // Backspace and Return send their control characters. Letter keys send the lower-case
            // form of the key code, because Qt's letter key codes equal the upper-case characters:
            // Qt::Key_F gives "f".
            const QString text = s.key == Qt::Key_Backspace ? QString("\b")
                                 : s.key == Qt::Key_Return  ? QString("\r")
                                                            : QString(QChar(s.key)).toLower();
            Send(box, s.down ? QEvent::KeyPress : QEvent::KeyRelease, s.key, text, s.repeat);
        }
        // Only the box's text is checked, once the whole sequence of keys has been sent.
        EXPECT_EQ(box->toPlainText(), c.shownAfter);
        // Whatever is still held ends here.
        for (Qt::Key k : {Qt::Key_F, Qt::Key_D, Qt::Key_S, Qt::Key_K, Qt::Key_L}) Send(box, QEvent::KeyRelease, k, "");
    }
}

}  // namespace
}  // namespace dw::test
