#include "text/core/LabelTyping.h"

#include <algorithm>

#include "app/core/KeyCodes.h"
#include "app/core/Numbers.h"
#include "text/core/BrailleLabel.h"
#include "text/core/DotFonts.h"

namespace dw {

namespace {

bool IsBraille(const TextCursor& c) { return c.LabelFont != "Letter" && c.LabelFont != "Moon"; }
DotFont GlyphFontOf(const TextCursor& c) { return c.LabelFont == "Moon" ? DotFont::Moon : DotFont::Letter; }

// The text editor's braille lines lie 4 rows apart (the canvas Enter moves 5).
constexpr int kEditorBrailleLineStep = 4;

void NewLine(TextCursor& cursor, int rows) {
    cursor.TextCursorY += rows;
    cursor.TextCursorX = cursor.TextMarginX;
}

}  // namespace

TypingOutcome CursorKeyDown(TextCursor& cursor, SixKeyEntry& sixKey, int keyCode) {
    sixKey.ChordLastKey = keyCode;
    const LabelFontSteps steps = StepsOf(cursor.LabelFont);
    switch (keyCode) {
        case kKeyLeft: cursor.TextCursorX -= steps.column; break;
        case kKeyRight: cursor.TextCursorX += steps.column; break;
        case kKeyUp: cursor.TextCursorY -= steps.line; break;
        case kKeyDown: cursor.TextCursorY += steps.line; break;
        default: return {};
    }
    return {false, true};
}

TypingOutcome TypeKey(DotGrid& page, TextCursor& cursor, SixKeyEntry& sixKey, int keyAscii) {
    const LabelFontSteps steps = StepsOf(cursor.LabelFont);
    if (keyAscii == kKeyReturn) {
        NewLine(cursor, steps.line);
        return {false, true};
    }
    if (IsBraille(cursor)) {
        if (keyAscii == kKeyBackspace) {
            cursor.TextCursorX -= steps.column;
            cursor.TextLine.clear();
            PlaceBrailleText(page, cursor, sixKey.SixKeyMode);
            return {true, true};
        }
        if (sixKey.SixKeyMode) {
            // The chord's cell is stamped when its last key goes up.
            ChordKeyPress(sixKey, ChordPlace::Canvas);
            return {};
        }
        cursor.TextLine = LabelText(1, static_cast<char32_t>(keyAscii));
        PlaceBrailleText(page, cursor, false);
        cursor.TextCursorX += steps.column * static_cast<int>(cursor.TextLine.size());
        return {true, true};
    }
    if (keyAscii == kKeyBackspace) {
        cursor.TextCursorX -= steps.column;
        cursor.GlyphCode = ' ';
    } else {
        cursor.GlyphCode = keyAscii;
    }
    DrawGlyphChar(page, cursor, GlyphFontOf(cursor));
    if (keyAscii != kKeyBackspace) cursor.TextCursorX += steps.column;
    return {true, true};
}

TypingOutcome CursorKeyUp(DotGrid& page, TextCursor& cursor, SixKeyEntry& sixKey, int keyCode, int shift) {
    if (!IsBraille(cursor) || !sixKey.SixKeyMode) return {};
    const int c = CanvasChordKeyUp(sixKey, keyCode, shift);
    if (c <= 0) return {};
    cursor.TextLine = LabelText(1, static_cast<char32_t>(c));
    PlaceBrailleText(page, cursor, true);
    cursor.TextCursorX += StepsOf(cursor.LabelFont).column;
    cursor.TextLine.clear();
    return {true, true};
}

std::vector<LabelText> WrapEditorText(const LabelText& text, double lineLength) {
    const double rounded = Nearest(lineLength);
    // A length below 1 could never shorten the text: it counts as 1.
    const size_t length = !(rounded >= 1) ? 1 : rounded > 1e15 ? size_t{1} << 50 : static_cast<size_t>(rounded);
    const LabelText t = text + U' ';
    std::vector<LabelText> lines;
    size_t start = 0;  // the remaining text is t from here
    while (start < t.size()) {
        // Positions below count from 1 within the remaining text.
        const size_t cr = t.find(U'\r', start);
        if (cr != LabelText::npos && cr - start + 1 <= length) {
            // The line ends at the break; the break and the line feed after it go.
            lines.push_back(t.substr(start, cr - start));
            start = std::min(cr + 2, t.size());
            continue;
        }
        if (t.size() - start < length) {
            lines.push_back(t.substr(start));
            break;
        }
        size_t space = 0, lastSpace = 0;
        bool whole = false;
        for (;;) {
            const size_t next = t.find(U' ', start + space);
            if (next == LabelText::npos) {
                whole = true;
                break;
            }
            space = next - start + 1;
            if (space > length) break;
            lastSpace = space;
        }
        if (whole) {
            lines.push_back(t.substr(start));
            break;
        }
        if (space == length + 1) lastSpace = length + 1;
        if (lastSpace == 0) lastSpace = length;
        LabelText line = t.substr(start, lastSpace);
        while (!line.empty() && line.back() == U' ') line.pop_back();
        lines.push_back(std::move(line));
        start += lastSpace;
    }
    return lines;
}

void StampEditorLine(DotGrid& page, TextCursor& cursor, bool sixKeyMode, const LabelText& line) {
    const LabelFontSteps steps = StepsOf(cursor.LabelFont);
    if (IsBraille(cursor)) {
        cursor.TextLine = line;
        PlaceBrailleText(page, cursor, sixKeyMode);
        NewLine(cursor, kEditorBrailleLineStep);
        return;
    }
    const DotFont font = GlyphFontOf(cursor);
    for (char32_t c : line) {
        cursor.GlyphCode = static_cast<int>(c);
        DrawGlyphChar(page, cursor, font);
        cursor.TextCursorX += steps.column;
    }
    NewLine(cursor, steps.line);
}

}  // namespace dw
