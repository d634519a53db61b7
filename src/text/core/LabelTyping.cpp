#include "text/core/LabelTyping.h"

#include <algorithm>

#include "ground/core/KeyCodes.h"
#include "ground/core/Numbers.h"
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

void WrapEditorText(const LabelText& text, double lineLength,
                    const std::function<void(std::u32string_view)>& line) {
    const double rounded = Nearest(lineLength);
    // A length below 1 could never shorten the text: it counts as 1.
    const size_t length = !(rounded >= 1) ? 1 : rounded > 1e15 ? size_t{1} << 50 : static_cast<size_t>(rounded);
    const LabelText t = text + U' ';
    const std::u32string_view all(t);
    const size_t n = t.size();
    constexpr size_t kNone = LabelText::npos;
    // The remaining text is t from `start` on. Every search below moves only
    // forward through t, as `start` does, so the wrap reads each character a
    // few times in all, however short the lines.
    size_t start = 0;
    size_t cr = t.find(U'\r');  // the first line break at or after `start`
    size_t scanned = 0;         // t is read for spaces up to here
    size_t lastSpace = kNone;   // the last space before `scanned`
    size_t nextSpace = 0;       // the first space at or after the line's end
    while (start < n) {
        if (cr != kNone && cr < start) cr = t.find(U'\r', start);
        if (cr != kNone && cr - start + 1 <= length) {
            // The line ends at the break; the break and the line feed after it go.
            line(all.substr(start, cr - start));
            start = std::min(cr + 2, n);
            continue;
        }
        if (n - start < length) {
            line(all.substr(start));
            return;
        }
        // The first `length` characters of the remaining text are t[start, end).
        const size_t end = start + length;
        for (; scanned < end; ++scanned) {
            if (t[scanned] == U' ') lastSpace = scanned;
        }
        if (nextSpace != kNone && nextSpace < end) nextSpace = t.find(U' ', end);
        if (nextSpace == kNone) {
            // No space past the line length: the rest is one line, spaces and all.
            line(all.substr(start));
            return;
        }
        // Cut after the last space within the length, after a space just past
        // it, or, with no space within it, at the length.
        const size_t cut = nextSpace == end                           ? end + 1
                           : lastSpace != kNone && lastSpace >= start ? lastSpace + 1
                                                                      : end;
        size_t kept = cut;
        while (kept > start && t[kept - 1] == U' ') --kept;
        line(all.substr(start, kept - start));
        start = cut;
    }
}

void StampEditorLine(DotGrid& page, TextCursor& cursor, bool sixKeyMode, std::u32string_view line) {
    const LabelFontSteps steps = StepsOf(cursor.LabelFont);
    if (IsBraille(cursor)) {
        cursor.TextLine.assign(line);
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

void StampEditorText(DotGrid& page, TextCursor& cursor, bool sixKeyMode, const LabelText& text,
                     double lineLength) {
    WrapEditorText(text, lineLength,
                   [&](std::u32string_view line) { StampEditorLine(page, cursor, sixKeyMode, line); });
}

}  // namespace dw
