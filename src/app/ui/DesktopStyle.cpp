/*
 * Draws the toolbar extension icon itself, as two chevrons on a transparent 16-pixel square, and
 * leaves every other standard icon to the proxied style.
 */
#include "app/ui/DesktopStyle.h"

#include <QPainter>
#include <QPixmap>

namespace dw {

QIcon DesktopStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Two chevrons pointing right (or down) along the bar.
    QPixmap arrow(16, 16);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    if (icon == SP_ToolBarVerticalExtensionButton) {
        // Moving right by 16 and then turning a quarter turn maps (x, y) to (16 − y, x), so the
        // chevrons point down and stay inside the square.
        p.translate(16, 0);
        p.rotate(90);
    }
    for (const int x : {4, 9}) p.drawPolyline(QPolygonF({QPointF(x, 4), QPointF(x + 4, 8), QPointF(x, 12)}));
    return QIcon(arrow);
}

}  // namespace dw
