// The measurements shown while a placed triangle or quadrilateral is edited:
// every side's length in dots at the middle of the side, and every interior
// angle in whole degrees at its corner. Worked out from the chain of sides
// (snapped pixels, 6 to a dot) with its end points taken to whole pixels.
#pragma once

#include <string>
#include <vector>

#include "tools/core/PolygonState.h"

namespace dw {

// One label: its text (UTF-8) and the whole pixel of its top-left corner.
struct MeasureLabel {
    int x = 0;
    int y = 0;
    std::string text;
};

// The side label "b= 10 ": the prefix, then the length in dots (a length in
// pixels rounded down, divided by 6 and rounded down) between two spaces.
std::string SideLabelText(const std::string& prefix, long long lengthPixels);
// The angle label " B= 60°": the prefix, then the degrees with a space (or the
// minus sign) before them, then the degree sign.
std::string AngleLabelText(const std::string& prefix, int degrees);

// The angle at a corner between sides of p and q pixels whose far ends are r
// pixels apart, from the cosine (p² + q² - r²) / (2pq), in whole degrees
// rounded down; a cosine of exactly -1 or 1 is taken a hair inside, so a
// straight angle shows 179 and a zero angle 0.
enum class AngleResult { Ok, NoLength, Undefined };
struct CornerAngle {
    AngleResult result = AngleResult::Ok;
    int degrees = 0;
};
// NoLength when p or q is 0; Undefined when the cosine lies beyond -1 or 1
// (the lengths are rounded down, so a near-flat shape can give that).
CornerAngle AngleBetween(long long p, long long q, long long r);

// The triangle's labels: "b=", "c=", "a=" at the middles of sides 0, 1, 2;
// " B=" at corner 2 (sides 1 and 2), " C=" at corner 0 (sides 2 and 0) and
// " A=" at corner 1, 180 - B - C. An angle that cannot be worked out ends the
// labels there: the later ones are left out.
std::vector<MeasureLabel> TriangleMeasurements(const std::vector<PolySide>& sides);

// The quadrilateral's labels: "a=" to "d=" at the middles of sides 0 to 3,
// then " A=" to " D=" at corners 1, 2, 3, 0, each from its two sides and the
// diagonal between their far ends. All eight are always given: an angle with
// a side of no length shows 90, one whose cosine lies beyond -1 or 1 shows 0.
std::vector<MeasureLabel> QuadMeasurements(const std::vector<PolySide>& sides);

}  // namespace dw
