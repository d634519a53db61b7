#include "tools/core/PolygonLabels.h"

#include <gtest/gtest.h>

#include "tools/core/RegularPolygon.h"

namespace dw {
namespace {

using Texts = std::vector<std::string>;

// The chain through the given corners.
std::vector<PolySide> Chain(std::vector<std::pair<double, double>> c) {
    std::vector<PolySide> sides;
    for (size_t i = 0; i < c.size(); ++i) {
        sides.push_back({c[i].first, c[i].second, c[(i + 1) % c.size()].first, c[(i + 1) % c.size()].second});
    }
    return sides;
}

TEST(PolygonLabels, SidesInDotsAtTheirMiddlesAndAnglesInWholeDegreesAtTheirCorners) {
    PolygonState square;
    StartPolygon(square, 4, 303, 303);
    DragPolygon(square, 4, 363, 303);
    struct Case {
        const char* what;
        std::vector<PolySide> sides;
        Texts texts;
    };
    const Case cases[] = {
        {"the triangle of a 60-pixel drag", Chain({{303, 303}, {363, 303}, {333, 354.96}}),
         {"b= 10 ", "c= 10 ", "a= 10 ", " B= 60°", " C= 60°", " A= 60°"}},
        // Its diagonals are rounded down to 84 pixels.
        {"the square of a 60-pixel drag", square.Sides,
         {"a= 10 ", "b= 10 ", "c= 10 ", "d= 10 ", " A= 88°", " B= 88°", " C= 88°", " D= 88°"}},
        {"a flat triangle: a straight angle shows 179", Chain({{0, 0}, {120, 0}, {60, 0}}),
         {"b= 20 ", "c= 10 ", "a= 10 ", " B= 179°", " C= 0°", " A= 1°"}},
        // Plain differences: the side from -10 to 50 is 60 long.
        {"a corner left of the canvas", Chain({{-10, 0}, {50, 0}, {20, 52}}),
         {"b= 10 ", "c= 10 ", "a= 10 ", " B= 60°", " C= 60°", " A= 60°"}},
        // The triangle's labels stop at the first angle needing a side of no
        // length; a quadrilateral shows 90 there, and 0 where the cosine of
        // rounded-down lengths lies beyond -1.
        {"a triangle with a side of no length", Chain({{0, 0}, {0, 0}, {60, 0}}),
         {"b= 0 ", "c= 10 ", "a= 10 ", " B= 0°"}},
        {"a quadrilateral with a side of no length", Chain({{0, 0}, {0, 0}, {60, 0}, {60, 60}}),
         {"a= 0 ", "b= 10 ", "c= 10 ", "d= 14 ", " A= 90°", " B= 88°", " C= 45°", " D= 90°"}},
        {"a quadrilateral whose cosine lies beyond -1", Chain({{0, 0}, {7, 7}, {14, 14}, {0, 14}}),
         {"a= 1 ", "b= 1 ", "c= 2 ", "d= 2 ", " A= 0°", " B= 38°", " C= 85°", " D= 38°"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto labels = c.sides.size() == 3 ? TriangleMeasurements(c.sides) : QuadMeasurements(c.sides);
        Texts texts;
        for (const MeasureLabel& l : labels) texts.push_back(l.text);
        EXPECT_EQ(texts, c.texts);
    }
    // b at the middle of side 0, B at corner 2, C at corner 0, A at corner 1.
    const auto at = TriangleMeasurements(cases[0].sides);
    EXPECT_EQ(std::make_pair(at[0].x, at[0].y), std::make_pair(333, 303));
    EXPECT_EQ(std::make_pair(at[3].x, at[3].y), std::make_pair(333, 355));
    EXPECT_EQ(std::make_pair(at[5].x, at[5].y), std::make_pair(363, 303));
}

}  // namespace
}  // namespace dw
