#include "ground/core/WindowLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dw {

LayoutResult LayOutMainWindow(const LayoutInput& in) {
    LayoutResult out;
    const double width = in.windowWidth, height = in.windowHeight;
    const double ribbon = in.ribbonHeight, status = in.statusBarHeight;
    const double panelBottom = std::max(ribbon, height - kChromeHeightTwips - status);
    out.toolPanelScrolls = in.frame1ContentHeight > panelBottom - ribbon;
    const double frame = in.frame1Width + (out.toolPanelScrolls ? in.vScrollWidth : 0);
    out.toolPanel = {0, ribbon, frame, panelBottom};

    // Where the bars stand when they show. The horizontal bar shows already
    // when the canvas just reaches its limit, the vertical one only when the
    // canvas passes it.
    ScrollBarPlace h{in.zoom * in.canvasWidthTwips >= width - 400 - frame, frame + 30,
                     height - 1150 - status, std::fabs(width - 290 - frame), in.hScrollHeight};
    ScrollBarPlace v{in.zoom * in.canvasHeightTwips > height - 1550, width - 480, ribbon,
                     height - status - 1550, in.vScrollWidth};

    // The bars bound the view. A canvas that still overhangs it shows the bar
    // that its own test left hidden: no part of the page is out of reach. A
    // bar shown narrows the view the other way, so this runs until neither
    // changes.
    TwipsEdges view;
    for (;;) {
        view = {frame, ribbon, v.visible ? v.left : width - kChromeWidthTwips,
                h.visible ? h.top : height - kChromeHeightTwips - status};
        view.right = std::max(view.left, view.right);
        view.bottom = std::max(view.top, view.bottom);
        if (!h.visible && in.canvasWidth > view.Width()) {
            h.visible = true;
        } else if (!v.visible && in.canvasHeight > view.Height()) {
            v.visible = true;
        } else {
            break;
        }
    }

    // The ranges leave the free width and height beside the canvas's far
    // edge; where the view is smaller than that, they reach the far edge.
    out.hScrollMax = std::max(0.0, in.canvasWidth - std::min(width - frame - 800, view.Width()));
    out.vScrollMax = std::max(0.0, in.canvasHeight - std::min(height - 1800, view.Height()));
    out.ribbonWidth = width;
    out.frame1Height = height;
    if (in.minimized) {
        out.stopped = true;
        return out;
    }
    if (height < kLeastWindowHeight) out.growWindow = true;

    // The vertical bar ends where the horizontal one begins; the horizontal
    // bar keeps its length and runs on beneath the vertical bar's column.
    if (h.visible) v.length = std::min(v.length, h.top - v.top);
    v.length = std::max(0.0, v.length);
    out.hScroll = h;
    out.vScroll = v;
    out.view = view;
    out.canvasToFrameLeft = !h.visible;
    out.canvasToRibbonTop = !v.visible;

    out.polyStyleTop = 800;
    out.polyStyleLeft = width - 1600;
    out.lineStyleTop = 6000;
    out.lineStyleLeft = width - 2700;
    out.fillTop = 800;
    out.fillLeft = width - 3600;
    return out;
}

QRect FirstPlaceOnScreen(const QRect& room, const QMargins& frame, QSize wanted) {
    const int across = frame.left() + frame.right(), down = frame.top() + frame.bottom();
    const QSize size(std::max(1, std::min(wanted.width(), room.width() - across)),
                     std::max(1, std::min(wanted.height(), room.height() - down)));
    return QRect(room.topLeft() + QPoint(frame.left(), frame.top()), size);
}

QPoint MovedOnto(const QRect& frame, const QRect& room) {
    return {std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())),
            std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()))};
}

QPoint PlaceApart(const QRect& wanted, const std::vector<QRect>& taken, const QRect& room) {
    const QPoint onto = MovedOnto(wanted, room);
    // The places worth trying: the wanted one moved onto the room, and,
    // across and down apart, each edge of the room and either side of each
    // window taken.
    std::vector<int> xs{onto.x(), room.left(), room.right() + 1 - wanted.width()};
    std::vector<int> ys{onto.y(), room.top(), room.bottom() + 1 - wanted.height()};
    for (const QRect& t : taken) {
        xs.insert(xs.end(), {t.left() - wanted.width(), t.right() + 1});
        ys.insert(ys.end(), {t.top() - wanted.height(), t.bottom() + 1});
    }
    const auto free = [&](const QRect& frame) {
        if (!room.contains(frame)) return false;
        return std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(frame); });
    };
    std::optional<QPoint> best;
    long long bestDistance = 0;
    for (const int y : ys) {
        for (const int x : xs) {
            const QRect frame(QPoint(x, y), wanted.size());
            if (!free(frame)) continue;
            const long long dx = x - wanted.x(), dy = y - wanted.y();
            const long long distance = dx * dx + dy * dy;
            if (!best || distance < bestDistance) {
                best = QPoint(x, y);
                bestDistance = distance;
            }
        }
    }
    return best.value_or(onto);
}

}  // namespace dw
