/*
 * Works out the measurement labels for a placed triangle or quadrilateral: one per side with its
 * length, then one per corner with its angle, each with the pixel position to draw it at. The side
 * end points are first rounded to whole pixels. Lengths are floored straight-line distances
 * between those points. Angles come from the law of cosines on the floored lengths, so they follow
 * the labelled lengths rather than the exact shape; a quadrilateral's corner angles use its two
 * diagonals as the third side.
 */
#include "tools/core/PolygonLabels.h"

#include <cmath>

#include "ground/core/Numbers.h"

namespace dw {

namespace {

// A side's end points as whole pixels.
struct WholeSide {
    long long x1, y1, x2, y2;
};

std::vector<WholeSide> WholeSides(const std::vector<PolySide>& sides) {
    std::vector<WholeSide> out;
    out.reserve(sides.size());
    auto whole = [](double v) { return static_cast<long long>(Nearest(v)); };
    for (const PolySide& s : sides) out.push_back({whole(s.x1), whole(s.y1), whole(s.x2), whole(s.y2)});
    return out;
}

// The distance in whole pixels, rounded down. Plain coordinate differences,
// so a shape partly left of or above the canvas measures as it looks.
long long Distance(long long xa, long long ya, long long xb, long long yb) {
    const double dx = static_cast<double>(xb - xa), dy = static_cast<double>(yb - ya);
    return static_cast<long long>(std::floor(std::sqrt(dx * dx + dy * dy)));
}

long long Length(const WholeSide& s) { return Distance(s.x1, s.y1, s.x2, s.y2); }

// Rounds the halfway point, so ends 3 and 6 give 4.5, which becomes 4 with halves to even.
int Middle(long long a, long long b) { return static_cast<int>(Nearest(a + (b - a) / 2.0)); }

MeasureLabel SideLabel(const std::string& prefix, const WholeSide& s) {
    return {Middle(s.x1, s.x2), Middle(s.y1, s.y2), SideLabelText(prefix, Length(s))};
}

MeasureLabel AngleLabel(const std::string& prefix, const WholeSide& endingAtCorner, int degrees) {
    // The end of the side leading into the corner is where the label is drawn.
    return {static_cast<int>(endingAtCorner.x2), static_cast<int>(endingAtCorner.y2),
            AngleLabelText(prefix, degrees)};
}

}  // namespace

std::string SideLabelText(const std::string& prefix, long long lengthPixels) {
    // Integer division truncates, so a side 37 pixels long with prefix "b=" reads "b= 6 ".
    return prefix + " " + std::to_string(lengthPixels / 6) + " ";
}

std::string AngleLabelText(const std::string& prefix, int degrees) {
    return prefix + SignedText(degrees) + "\u00B0";
}

CornerAngle AngleBetween(long long p, long long q, long long r) {
    const long long twoPQ = 2 * p * q;
    if (twoPQ == 0) return {AngleResult::NoLength, 0};
    // This is the cosine of the angle between sides p and q, opposite r; for p = 3, q = 4, r = 5
    // it is 0, giving 90.
    double x = static_cast<double>(p * p + q * q - r * r) / static_cast<double>(twoPQ);
    // Pulling exact ±1 just inside the range keeps the square root below from being 0.
    if (x == -1) x = -0.9999999999;
    if (x == 1) x = 0.9999999999;
    // Floored lengths can break the triangle inequality, which puts x outside [-1, 1].
    if (x < -1 || x > 1) return {AngleResult::Undefined, 0};
    // atan(-x / sqrt(1 - x²)) + π/2 equals arccos(x).
    const double radians = std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
    return {AngleResult::Ok, static_cast<int>(std::floor(radians * 180 / 3.14159265))};
}

std::vector<MeasureLabel> TriangleMeasurements(const std::vector<PolySide>& sides) {
    std::vector<MeasureLabel> labels;
    if (sides.size() != 3) return labels;
    const std::vector<WholeSide> e = WholeSides(sides);
    const long long len[3] = {Length(e[0]), Length(e[1]), Length(e[2])};
    labels.push_back(SideLabel("b=", e[0]));
    labels.push_back(SideLabel("c=", e[1]));
    labels.push_back(SideLabel("a=", e[2]));
    // B lies between sides 1 and 2, opposite side 0; an angle that fails stops the list, leaving
    // only the labels added so far.
    const CornerAngle b = AngleBetween(len[1], len[2], len[0]);
    if (b.result != AngleResult::Ok) return labels;
    labels.push_back(AngleLabel(" B=", e[1], b.degrees));
    const CornerAngle c = AngleBetween(len[2], len[0], len[1]);
    if (c.result != AngleResult::Ok) return labels;
    labels.push_back(AngleLabel(" C=", e[2], c.degrees));
    // A is derived from B and C rather than measured, so the three shown angles always add up to
    // 180.
    labels.push_back(AngleLabel(" A=", e[0], 180 - b.degrees - c.degrees));
    return labels;
}

std::vector<MeasureLabel> QuadMeasurements(const std::vector<PolySide>& sides) {
    std::vector<MeasureLabel> labels;
    if (sides.size() != 4) return labels;
    const std::vector<WholeSide> e = WholeSides(sides);
    static const char* const kSideNames[] = {"a=", "b=", "c=", "d="};
    static const char* const kCornerNames[] = {" A=", " B=", " C=", " D="};
    long long len[4];
    for (int i = 0; i < 4; ++i) {
        len[i] = Length(e[i]);
        labels.push_back(SideLabel(kSideNames[i], e[i]));
    }
    // D1 joins corner 0 and corner 2, D2 corner 1 and corner 3.
    const long long d1 = Distance(e[0].x1, e[0].y1, e[1].x2, e[1].y2);
    const long long d2 = Distance(e[0].x2, e[0].y2, e[3].x1, e[3].y1);
    // Corner i, between side i and side i + 1, faces d1 when i is even and d2 when i is odd.
    const long long across[4] = {d1, d2, d1, d2};
    for (int i = 0; i < 4; ++i) {
        const CornerAngle angle = AngleBetween(len[i], len[(i + 1) % 4], across[i]);
        // A side of no length is shown as 90 degrees and an impossible cosine as 0, so all four
        // corners always get a label.
        const int degrees = angle.result == AngleResult::NoLength    ? 90
                            : angle.result == AngleResult::Undefined ? 0
                                                                      : angle.degrees;
        labels.push_back(AngleLabel(kCornerNames[i], e[i], degrees));
    }
    return labels;
}

}  // namespace dw
