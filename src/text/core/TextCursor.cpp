/*
 * Gives each label font its column step, line step and marker height, and maps the cursor's dots
 * to marker pixels, six per dot times the zoom.
 */
#include "text/core/TextCursor.h"

namespace dw {

LabelFontSteps StepsOf(const std::string& labelFont) {
    if (labelFont == "Letter") return {6, 10, 40};
    if (labelFont == "Moon") return {6, 8, 32};
    return {3, 5, 18};
}

MarkerLine TextMarker(const TextCursor& cursor, int zoom) {
    const double top = 6.0 * zoom * cursor.TextCursorY;
    return {6.0 * zoom * cursor.TextCursorX, top, top + StepsOf(cursor.LabelFont).markerHeight * zoom};
}

}  // namespace dw
