// The pixels that a painting covers, for the repaint area of what the canvas
// draws over the page (scratch marks, overlays). The painting is played into
// a paint device of our own whose engine paints nothing: for every primitive
// it takes the rectangle under the painter's transform, grown by the pen, and
// for text the glyphs' bounds from the font's metrics.
#pragma once

#include <QRegion>
#include <functional>

class QPainter;
class QPaintDevice;

namespace dw {

// Past this many rectangles an area is their bounding rectangle: a grid of
// thousands of lines repaints as one box rather than building a huge region.
inline constexpr int kMaxAreaRects = 512;

// The pixels that `paint` may touch when it paints on `target` (whose sizes
// and resolution the painter sees). Lines, outlines and rows of points give
// a few rectangles along them, not the box around them.
QRegion PaintedArea(const std::function<void(QPainter&)>& paint, const QPaintDevice& target);

}  // namespace dw
