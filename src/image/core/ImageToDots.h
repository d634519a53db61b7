// The conversion of a picture into dots: the picture stretched over the
// conversion surface is sampled in blocks of a braille cell, 2 dots across by
// 3 down, each dot owning 4 by 4 sample points; a dot is set when any of its
// samples is at least as dark as the contrast threshold.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "image/core/ConversionSize.h"
#include "page/core/PageOfDots.h"
#include "tools/core/Selection.h"

namespace dw {

// The smallest target a conversion makes, in dots.
inline constexpr int kLeastConvWidth = 8;
inline constexpr int kLeastConvHeight = 12;

// The colour value the threshold is compared with: red + 256 green + 65536
// blue, so for coloured pixels blue decides first, then green, then red.
inline int32_t ColourValue(QRgb c) { return qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c); }

// The contrast slider's value (0 to 100) as a threshold: value × 167 772.
inline int32_t ContrastThreshold(int slider) { return slider * 167772; }

// What the conversion reads of the main window's controls. The size boxes
// are written back when the conversion goes into the selection.
struct ConversionControls {
    std::string Text2;  // width in dots
    std::string Text3;  // height in dots
    int Slider1 = 97;
    bool MaintainAspect = true;
};

// The window's part of a run: the question, the progress window and the
// canvas. Any of them may be empty.
struct ConversionHooks {
    // Asked only while a selection exists: true for Yes, convert into it.
    std::function<bool()> AskIntoSelection;
    // The run begins (the progress window is shown).
    std::function<void()> Started;
    // The page is ready to receive dots: cleared (page target, true) or kept
    // (selection target, false). The canvas shows the cell grid from here
    // until the final redraw.
    std::function<void(bool pageCleared)> PageReady;
    // Block row `row` of `rows` (a block row is 3 dots high) is about to be
    // sampled. Rows that land on no writable cell are skipped.
    std::function<void(int64_t row, int64_t rows)> Progress;
};

struct ConversionResult {
    bool intoSelection = false;
    // Where the picture landed and the size it was stretched to, in dots:
    // the target rounded down to whole multiples of 8 across and 12 down.
    int originX = 0;
    int originY = 0;
    int64_t dotsAcross = 0;
    int64_t dotsDown = 0;
};

// Converts the surface into the page, or into the selection when one exists
// and the question is answered Yes. The page target is cleared first and
// filled from its top-left cell; the selection target keeps its dots and only
// gains new ones, and SelectionDots is read again from the page afterwards.
// Cells outside the page, and for the selection outside the selection's box,
// are never written. The undo history is shifted one step with the page as it
// was in front; UndoCount stays as it is. A surface of no size converts as
// white.
ConversionResult ConvertImageToDots(const QImage& surface, ConversionControls& controls, ImageConversion& conv,
                                    PageOfDots& page, SelectionState& selection, const ConversionHooks& hooks);

}  // namespace dw
