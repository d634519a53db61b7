// What a control's text asks of it in the desktop's font, as the toolkit
// itself measures it (size hints, the style's room for a caption), and the
// fitting of the windows and panels that place their controls in twips to
// those texts; and the texts the program gives a box, shown from their first
// letter.
#pragma once

#include <QSize>

class QLineEdit;
class QString;
class QWidget;

namespace dw {

// The least size at which a control shows its text whole: a label's size hint
// (a wrapped label: its height for its width); an option's width from its size
// hint, and its size hint's height where its caption's glyphs would not show;
// a push button wide enough for the room its style gives the caption to hold
// the caption, and as high as an option; a box high enough for the room its
// style gives its text to hold a line of its font. What a control does not
// need for its text is its own size.
QSize SizeForText(const QWidget* control);
inline int WidthForText(const QWidget* control) { return SizeForText(control).width(); }

// For a widget that places its controls itself (in twips): every control too
// small for its text in the desktop's font grows as much as the text needs
// (across, and down, so the place given stays its top-left corner); what it
// then runs into, or comes closer to than it stood when made (up to a space),
// moves on right or down, and with it the controls that stood in line with it
// (the same left edge, the same top edge) and what they in turn crowd, all by
// the same distance, so that columns stay columns and rows stay rows. A text
// keeps a space from what stands before and after it on its line, and its
// glyphs clear of what lies above and below it; a panel grows round what it
// holds. Controls that a layout places are left to the layout. The result:
// the size that holds every text and every control that moved, with the
// margin the widget's controls keep from its top-left corner.
QSize FitControls(QWidget* holder);

// For a window: its controls fitted (FitControls), then its least size holds
// every text, every control that moved, and its caption as a title bar shows
// it. A window of a fixed size stays fixed, at its size or as much more as its
// texts need; any other window keeps its size where its content fits and
// grows only where the fonts need more, and never takes a least size below
// the one it was given. A window that a layout arranges keeps at least the
// height its layout needs at its width (a wrapped text takes more lines in a
// narrower window).
void FitTexts(QWidget* window);

// The width a title bar needs to show the window's caption whole: the
// caption in bold, the frame's icon and buttons beside it.
int TitleBarWidth(const QWidget* window);

// Gives a box a text of the program's (a name, a value read from a file), to
// be read from its first letter: the caret goes to the beginning, so a text
// wider than the box shows its beginning, where the toolkit would show its
// end. The text the box holds already leaves the box as it is, its caret
// included. Only the user's keys and the window's own insert commands move a
// caret otherwise.
void ShowText(QLineEdit* box, const QString& text);

}  // namespace dw
