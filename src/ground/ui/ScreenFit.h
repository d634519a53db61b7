// Windows taller than a small or strongly scaled screen: what a dialog holds
// above its row of buttons scrolls, and the window is made no larger than the
// screen's free area, so that its buttons (OK, Cancel) always show.
#pragma once

#include <QScrollArea>

namespace dw {

// An area that shows `content` and scrolls it when it is given less room than
// the content asks for. It asks for the content's whole size, so where the
// screen has room nothing scrolls. The area and its content are named `name`
// for a screen reader.
class ScrollingContent : public QScrollArea {
public:
    ScrollingContent(const QString& name, QWidget* content);
    QSize sizeHint() const override;
};

// Gives the window the size it asks for (or the size it was given), at most
// the screen's free area less its frame; called before it shows.
void FitToScreen(QWidget* window);

}  // namespace dw
