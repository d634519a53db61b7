#include "ground/ui/ScreenFit.h"

#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "ground/ui/WindowFrames.h"

namespace dw {

ScrollingContent::ScrollingContent(const QString& name, QWidget* content) {
    setAccessibleName(name);
    content->setAccessibleName(name);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(content);
}

QSize ScrollingContent::sizeHint() const {
    // The toolkit's own hint stops at a few dozen lines of text; this area
    // asks for all of its content (FitToScreen adds the bar down its side
    // where the window is cut short).
    QSize whole = widget() ? widget()->sizeHint() : QSize();
    whole += QSize(2 * frameWidth(), 2 * frameWidth());
    return whole;
}

void FitToScreen(QWidget* window) {
    // Measured in the style and the fonts it shows in.
    window->ensurePolished();
    if (window->layout()) window->layout()->activate();
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QSize room = RoomOnScreen(screen).size().shrunkBy(FrameMargins(window));
    // The size it was given, or more where what it holds asks for more.
    const QSize asked =
        window->testAttribute(Qt::WA_Resized) ? window->size().expandedTo(window->sizeHint()) : window->sizeHint();
    QSize fitted = asked.expandedTo(window->minimumSize()).boundedTo(room);
    // Cut short, the content scrolls down: room for the bar beside it.
    if (fitted.height() < asked.height()) {
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        fitted.setWidth(std::min(room.width(), fitted.width() + bar));
    }
    window->resize(fitted);
}

}  // namespace dw
