/*
 * Lays out the status bar's panels by hand. Add appends a panel and arranges. Places works out
 * each panel's rectangle for a given width, wrapping onto new rows. Arrange applies those
 * rectangles and sets the minimum height to what the rows take. heightForWidth and the size hints
 * use Places too, so the parent reserves the height Arrange uses.
 */
#include "app/ui/StatusPanels.h"

#include <QEvent>
#include <algorithm>

namespace dw {

namespace {

// Between two panels of a row, and between rows.
constexpr int kSpacing = 6;
constexpr int kRowSpacing = 2;

}  // namespace

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent) {
    setObjectName("StatusPanels");
    setAccessibleName("Status bar panels");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QLabel* StatusPanels::Add(const QString& name, int width) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panels_.push_back({label, width});
    Arrange();
    return label;
}

std::vector<QRect> StatusPanels::Places(int width) const {
    std::vector<QRect> places;
    int height = 0;
    // Every row is as tall as the tallest panel's text.
    for (const Panel& p : panels_) height = std::max(height, p.label->sizeHint().height());
    int x = 0, y = 0;
    for (const Panel& p : panels_) {
        const int w = std::max(p.width, p.label->sizeHint().width());
        // A panel that runs past the edge starts a new row, unless it is first in its row. The row
        // it leaves has its last panel stretched to the edge. With width 300 and panels 120 and
        // 200: the second would end at 326, so it wraps to y = height + 2, and the first gets
        // right edge 299.
        if (x > 0 && x + w > width) {
            places.back().setRight(width - 1);
            x = 0;
            y += height + kRowSpacing;
        }
        places.emplace_back(x, y, w, height);
        x += w + kSpacing;
    }
    // The last panel reaches the right edge but never shrinks below its own width.
    if (!places.empty()) places.back().setRight(std::max(places.back().right(), width - 1));
    return places;
}

int StatusPanels::heightForWidth(int width) const {
    const std::vector<QRect> places = Places(width);
    return places.empty() ? 0 : places.back().bottom() + 1;
}

QSize StatusPanels::sizeHint() const {
    // All in one row.
    int across = 0;
    for (const Panel& p : panels_) across += std::max(p.width, p.label->sizeHint().width()) + kSpacing;
    across = std::max(0, across - kSpacing);
    // Before the widget has a width, the height is for one row.
    return {across, heightForWidth(width() > 0 ? width() : across)};
}

QSize StatusPanels::minimumSizeHint() const { return {0, heightForWidth(width() > 0 ? width() : 0)}; }

void StatusPanels::Arrange() {
    const std::vector<QRect> places = Places(width());
    for (size_t i = 0; i < places.size(); ++i) panels_[i].label->setGeometry(places[i]);
    const int rows = places.empty() ? 0 : places.back().bottom() + 1;
    // Only a change in height asks the parent to lay it out anew.
    if (minimumHeight() != rows) {
        setMinimumHeight(rows);
        updateGeometry();
    }
}

bool StatusPanels::event(QEvent* event) {
    // A panel's new text may need more room: it asks its parent to lay it out.
    if (event->type() == QEvent::LayoutRequest) Arrange();
    return QWidget::event(event);
}

void StatusPanels::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

}  // namespace dw
