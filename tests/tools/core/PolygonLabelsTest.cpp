#include "tools/core/PolygonLabels.h"

#include <gtest/gtest.h>

#include "tools/core/RegularPolygon.h"

namespace dw {
namespace {

using Texts = std::vector<std::string>;

// The chain through the given corners.
std::vector<PolySide> Chain(std::vector<std::pair<double, double>> corners) {
    std::vector<PolySide> sides;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        sides.push_back({a.first, a.second, b.first, b.second});
    }
    return sides;
}

Texts TextsOf(const std::vector<MeasureLabel>& labels) {
    Texts texts;
    for (const MeasureLabel& l : labels) texts.push_back(l.text);
    return texts;
}

TEST(PolygonLabels, SidesInDotsAndAnglesInWholeDegrees) {
    PolygonState triangle, square;
    StartPolygon(triangle, 3, 303, 303);
    DragPolygon(triangle, 3, 363, 303);
    StartPolygon(square, 4, 303, 303);
    DragPolygon(square, 4, 363, 303);
    struct Case {
        const char* what;
        std::vector<PolySide> sides;
        Texts texts;
    };
    const Case cases[] = {
        {"the triangle of a 60-pixel drag", triangle.Sides,
         {"b= 10 ", "c= 10 ", "a= 10 ", " B= 60°", " C= 60°", " A= 60°"}},
        // Its diagonals are rounded down to 84 pixels.
        {"the square of a 60-pixel drag", square.Sides,
         {"a= 10 ", "b= 10 ", "c= 10 ", "d= 10 ", " A= 88°", " B= 88°", " C= 88°", " D= 88°"}},
        {"a flat triangle: a straight angle shows 179", Chain({{0, 0}, {120, 0}, {60, 0}}),
         {"b= 20 ", "c= 10 ", "a= 10 ", " B= 179°", " C= 0°", " A= 1°"}},
        // Measured by plain differences: the side from -10 to 50 is 60 long.
        {"a corner left of the canvas", Chain({{-10, 0}, {50, 0}, {20, 52}}),
         {"b= 10 ", "c= 10 ", "a= 10 ", " B= 60°", " C= 60°", " A= 60°"}},
        // Two corners on each other: the labels stop at the first angle that
        // needs the side of no length.
        {"a triangle with a side of no length", Chain({{0, 0}, {0, 0}, {60, 0}}),
         {"b= 0 ", "c= 10 ", "a= 10 ", " B= 0°"}},
        // A quadrilateral keeps all eight: 90 where a cosine cannot be worked out.
        {"a quadrilateral with a side of no length", Chain({{0, 0}, {0, 0}, {60, 0}, {60, 60}}),
         {"a= 0 ", "b= 10 ", "c= 10 ", "d= 14 ", " A= 90°", " B= 88°", " C= 45°", " D= 90°"}},
        // Lengths rounded down to 9 and 9 across a diagonal of 19: the cosine
        // lies beyond -1 and that angle shows 0.
        {"a quadrilateral whose cosine lies beyond -1", Chain({{0, 0}, {7, 7}, {14, 14}, {0, 14}}),
         {"a= 1 ", "b= 1 ", "c= 2 ", "d= 2 ", " A= 0°", " B= 38°", " C= 85°", " D= 38°"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto labels = c.sides.size() == 3 ? TriangleMeasurements(c.sides) : QuadMeasurements(c.sides);
        EXPECT_EQ(TextsOf(labels), c.texts);
    }
}

TEST(PolygonLabels, SideLabelsStandAtTheMiddlesAndAngleLabelsAtTheCorners) {
    const auto labels = TriangleMeasurements(Chain({{303, 303}, {363, 303}, {333, 354.96}}));
    ASSERT_EQ(labels.size(), 6u);
    const std::pair<int, int> at[] = {{333, 303}, {348, 329}, {318, 329}, {333, 355}, {303, 303}, {363, 303}};
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(std::make_pair(labels[i].x, labels[i].y), at[i]) << labels[i].text;
    }
}

TEST(PolygonLabels, TheAngleRuleAtItsLimits) {
    struct Case {
        long long p, q, r;
        AngleResult result;
        int degrees;
    };
    const Case cases[] = {
        {60, 60, 60, AngleResult::Ok, 60},       {60, 60, 120, AngleResult::Ok, 179},
        {60, 60, 0, AngleResult::Ok, 0},         {60, 60, 84, AngleResult::Ok, 88},
        {0, 60, 60, AngleResult::NoLength, 0},   {60, 60, 121, AngleResult::Undefined, 0},
        {3, 4, 5, AngleResult::Ok, 90},
    };
    for (const Case& c : cases) {
        const CornerAngle a = AngleBetween(c.p, c.q, c.r);
        EXPECT_EQ(a.result, c.result) << c.p << " " << c.q << " " << c.r;
        EXPECT_EQ(a.degrees, c.degrees) << c.p << " " << c.q << " " << c.r;
    }
    EXPECT_EQ(AngleLabelText(" A=", -4), " A=-4°");
}

}  // namespace
}  // namespace dw
