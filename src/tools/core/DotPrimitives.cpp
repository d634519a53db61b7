#include "tools/core/DotPrimitives.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ground/core/Numbers.h"

namespace dw {
namespace {

// End points up to this size are worked out in 64-bit whole numbers: the
// products in the walk stay far below the 64-bit limit.
constexpr double kExactLimit = 1e9;

bool ValidStyle(int n) { return n >= kMinLineStyle && n <= kMaxLineStyle; }

bool AllFinite(const ToolPoints& p) {
    return std::isfinite(p.ToolStartX) && std::isfinite(p.ToolStartY) && std::isfinite(p.MouseCellX) &&
           std::isfinite(p.MouseCellY);
}

bool IsSmallWhole(double v) { return v == std::floor(v) && std::fabs(v) <= kExactLimit; }

// The largest whole number not above a / b, for b != 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// Walks the positions of one shape, applying the dash rule and refusing cells
// off the page. When given a list, notes in it every cell it sets.
class DashWalk {
public:
    DashWalk(DotGrid& page, int n, std::vector<size_t>* setCells = nullptr)
        : page_(page), dash_(n), setCells_(setCells) {}

    // The cell of the position (x, y), each rounded to the nearest whole
    // number; false when it lies off the page.
    bool CellOf(double x, double y, int& col, int& row) const {
        const double cx = Nearest(x);
        const double cy = Nearest(y);
        if (!(cx >= 0 && cx <= page_.MaxX() && cy >= 0 && cy <= page_.MaxY())) return false;
        col = static_cast<int>(cx);
        row = static_cast<int>(cy);
        return true;
    }

    bool Visit(double x, double y) {
        int col, row;
        if (!CellOf(x, y, col, row)) return false;
        if (dash_.Next()) Set(col, row);
        return true;
    }

    bool VisitWhole(int64_t x, int64_t y) {
        if (x < 0 || x > page_.MaxX() || y < 0 || y > page_.MaxY()) return false;
        if (dash_.Next()) Set(static_cast<int>(x), static_cast<int>(y));
        return true;
    }

    // A position that takes its dash step whether or not its cell lies on
    // the page.
    void VisitAnywhere(double x, double y) {
        const bool set = dash_.Next();
        int col, row;
        if (set && CellOf(x, y, col, row)) Set(col, row);
    }

    // Two cells that are set together or not at all; false (nothing written)
    // when either lies off the page.
    bool VisitPair(double xa, double ya, double xb, double yb) {
        int ca, ra, cb, rb;
        if (!CellOf(xa, ya, ca, ra) || !CellOf(xb, yb, cb, rb)) return false;
        if (dash_.Next()) {
            Set(ca, ra);
            Set(cb, rb);
        }
        return true;
    }

private:
    void Set(int col, int row) {
        page_.At(col, row) = 1;
        if (setCells_) setCells_->push_back(page_.Index(col, row));
    }

    DotGrid& page_;
    DashCounter dash_;
    std::vector<size_t>* setCells_;
};

// The line between whole-number points, the dependent coordinate taken exactly
// as the floor of its rational value.
DrawStatus WalkWholeLine(DashWalk& walk, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    const int64_t dx = x1 - x0;
    const int64_t dy = y1 - y0;
    if (dx > 0 && dx >= std::llabs(dy)) {
        for (int64_t x = x0; x <= x1; ++x) {
            if (!walk.VisitWhole(x, y0 + FloorDiv(dy * (x - x0), dx))) return DrawStatus::OffPage;
        }
    } else if (dy < 0 && -dy >= std::llabs(dx)) {
        for (int64_t y = y0; y >= y1; --y) {
            if (!walk.VisitWhole(x0 + FloorDiv(dx * (y - y0), dy), y)) return DrawStatus::OffPage;
        }
    } else if (dx < 0 && -dx >= std::llabs(dy)) {
        for (int64_t x = x0; x >= x1; --x) {
            if (!walk.VisitWhole(x, y0 + FloorDiv(dy * (x - x0), dx))) return DrawStatus::OffPage;
        }
    } else if (dy > 0 && dy >= std::llabs(dx)) {
        for (int64_t y = y0; y <= y1; ++y) {
            if (!walk.VisitWhole(x0 + FloorDiv(dx * (y - y0), dy), y)) return DrawStatus::OffPage;
        }
    }
    return DrawStatus::Done;
}

// The line between points with fractions: slopes and intercepts in floating
// point, the stepped coordinate moving by whole units from the start.
DrawStatus WalkFractionalLine(DashWalk& walk, double x0, double y0, double x1, double y1) {
    const double m = x0 != x1 ? (y0 - y1) / (x0 - x1) : 0.0;
    const double b = y0 - m * x0;
    const double mi = y0 != y1 ? (x0 - x1) / (y0 - y1) : 0.0;
    const double a = x0 - mi * y0;
    // Every walk starts at the start point and stops at the first position off
    // the page, so it takes at most one step more than the page is long.
    if (x1 > x0 && x1 - x0 >= std::fabs(y1 - y0)) {
        for (double x = x0; x <= x1; x += 1) {
            if (!walk.Visit(x, Int(m * x + b))) return DrawStatus::OffPage;
        }
    } else if (y1 < y0 && y0 - y1 >= std::fabs(x1 - x0)) {
        for (double y = y0; y >= y1; y -= 1) {
            if (!walk.Visit(Int(mi * y + a), y)) return DrawStatus::OffPage;
        }
    } else if (x1 < x0 && x0 - x1 >= std::fabs(y1 - y0)) {
        for (double x = x0; x >= x1; x -= 1) {
            if (!walk.Visit(x, Int(m * x + b))) return DrawStatus::OffPage;
        }
    } else if (y1 > y0 && y1 - y0 >= std::fabs(x1 - x0)) {
        for (double y = y0; y <= y1; y += 1) {
            if (!walk.Visit(Int(mi * y + a), y)) return DrawStatus::OffPage;
        }
    }
    return DrawStatus::Done;
}

}  // namespace

DrawStatus DrawDotLine(DotGrid& page, const ToolPoints& points, int lineStyleIndex, std::vector<size_t>* setCells) {
    if (!ValidStyle(lineStyleIndex) || !AllFinite(points)) return DrawStatus::BadInput;
    const double x0 = points.ToolStartX, y0 = points.ToolStartY;
    const double x1 = points.MouseCellX, y1 = points.MouseCellY;
    if (x0 < 0) return DrawStatus::NoShape;
    DashWalk walk(page, lineStyleIndex, setCells);
    if (IsSmallWhole(x0) && IsSmallWhole(y0) && IsSmallWhole(x1) && IsSmallWhole(y1)) {
        return WalkWholeLine(walk, static_cast<int64_t>(x0), static_cast<int64_t>(y0),
                             static_cast<int64_t>(x1), static_cast<int64_t>(y1));
    }
    return WalkFractionalLine(walk, x0, y0, x1, y1);
}

DrawStatus DrawDotBox(DotGrid& page, const ToolPoints& points, int lineStyleIndex) {
    if (!ValidStyle(lineStyleIndex) || !AllFinite(points)) return DrawStatus::BadInput;
    const double x0 = points.ToolStartX, y0 = points.ToolStartY;
    const double x1 = points.MouseCellX, y1 = points.MouseCellY;
    if (x0 < 0) return DrawStatus::NoShape;
    DashWalk walk(page, lineStyleIndex);
    // Each pass stops at the first position off the page, so a far corner
    // cannot make it run long.
    const double sx = x1 > x0 ? 1.0 : -1.0;
    for (double x = x0; sx > 0 ? x <= x1 : x >= x1; x += sx) {
        if (!walk.VisitPair(x, y0, x, y1)) return DrawStatus::OffPage;
    }
    const double sy = y1 > y0 ? 1.0 : -1.0;
    for (double y = y0; sy > 0 ? y <= y1 : y >= y1; y += sy) {
        if (!walk.VisitPair(x0, y, x1, y)) return DrawStatus::OffPage;
    }
    return DrawStatus::Done;
}

DrawStatus DrawDotPath(DotGrid& page, std::span<const PathCell> samples, int lineStyleIndex) {
    if (!ValidStyle(lineStyleIndex)) return DrawStatus::BadInput;
    DashWalk walk(page, lineStyleIndex);
    for (const PathCell& p : samples) walk.VisitAnywhere(Int(p.x), Int(p.y));
    return DrawStatus::Done;
}

EllipseAxes EllipseRadii(double r, double aspect) {
    if (aspect < 1) return {r, r * aspect};
    return {r / aspect, r};
}

DrawStatus DrawDotEllipse(DotGrid& page, const ToolPoints& points, double circleAspect, int lineStyleIndex) {
    if (!ValidStyle(lineStyleIndex) || !AllFinite(points) || !std::isfinite(circleAspect)) {
        return DrawStatus::BadInput;
    }
    const double cx = points.ToolStartX, cy = points.ToolStartY;
    const double r = std::fabs(points.MouseCellX - points.ToolStartX);
    if (r < 1) return DrawStatus::NoShape;
    if (r > kMaxEllipseRadius) return DrawStatus::BadInput;
    const EllipseAxes axes = EllipseRadii(r, circleAspect);
    DashCounter dash(lineStyleIndex);
    const double step = 3.14159265 / (4 * r);
    const double maxX = page.MaxX(), maxY = page.MaxY();
    for (double t = 0; t <= 6.2831853; t += step) {
        const double x = cx + axes.rx * std::cos(t);
        const double y = cy + axes.ry * std::sin(t);
        // Tested before rounding: a position a fraction off the page is skipped.
        if (!(x >= 0 && x <= maxX && y >= 0 && y <= maxY)) continue;
        if (dash.Next()) page.At(static_cast<int>(Nearest(x)), static_cast<int>(Nearest(y))) = 1;
    }
    return DrawStatus::Done;
}

}  // namespace dw
