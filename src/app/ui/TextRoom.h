// Where the text of a label or a button shows, worked out as the style draws
// it: the rectangle the text takes and the room its control gives it. The
// windows that place their controls themselves are fitted to their texts
// with it (FitTexts), and the tests find with it any text that shows cut or
// runs into another.
#pragma once

#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace dw {

// A text as its control draws it, in the control's own pixels.
struct ShownText {
    // What it reads: a mnemonic's '&' taken out.
    QString text;
    // Its lines where the control draws them (a button's icon included); it
    // reaches past `room` when the control is too narrow for it.
    QRect taken;
    // The part of `taken` the glyphs cover, across as `taken`, down only
    // where they are inked.
    QRect ink;
    // What the style leaves the text of the control's area.
    QRect room;
};

// The text of a label or of a button that shows one; nothing for other
// controls and for labels and buttons without text.
std::optional<ShownText> TextOf(const QWidget* control);

// The part of a control that its window can show: its rectangle cut by each
// parent's, in its own pixels.
QRect ShownPart(const QWidget* control);

// The least width at which the control shows its text whole; its own width
// when it has none.
int WidthForText(const QWidget* control);

// For a window that places its controls itself (in twips): every label and
// button too narrow for its text in the desktop's font is widened as much as
// the text needs, and the controls of its row that it would run into move
// right by as much (the controls standing in line with them too); a text
// that another follows on its line keeps a space before that one, so the two
// never read as one; a panel grows to hold what it holds. The window's least size then holds every
// text, every control that moved, and its caption as a title bar shows it,
// so a window of a fixed size in pixels keeps that size where its content
// fits and grows only where the fonts need more. Controls that a layout
// places are left to the layout.
void FitTexts(QWidget* window);

// The width a title bar needs to show the window's caption whole: the
// caption in bold, the frame's icon and buttons beside it.
int TitleBarWidth(const QWidget* window);

}  // namespace dw
