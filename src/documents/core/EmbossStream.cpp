/*
 * Builds what Emboss sends. PrepareEmboss turns the page into braille-ASCII text, rotated or not,
 * and picks the road from the port and the raw flag. It then reads the definition's control
 * strings and has EmbossStream frame the text with them. The text goes back through brailleText,
 * and the resolution read is stored into the caller's settings on every call.
 */
#include "documents/core/EmbossStream.h"

#include "page/core/BrailleCells.h"

namespace dw {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string PageToBrailleTextRotated(const DotGrid& page) {
    std::string text;
    if (page.Empty()) return text;
    const int maxX = page.MaxX();
    const int maxY = page.MaxY();
    // Example: maxX 4 gives (4 + 3) / 3 = 2 lines, for columns 0-2 and 3-5, and maxY 4 gives (4 +
    // 2) / 2 = 3 cells, for rows 4-3, 2-1 and 0-(-1); the reserve adds 2 per line for CR LF.
    const int lines = (maxX + 3) / 3;         // three page columns per line
    const int cellsPerLine = (maxY + 2) / 2;  // two page rows per cell
    text.reserve(static_cast<size_t>(lines) * (cellsPerLine + 2));
    for (int c = 0; c <= maxX; c += 3) {
        for (int r = maxY; r >= 0; r -= 2) {
            // Bits 0 to 2 take row r, the cell's left dot column, and bits 3 to 5 take row r - 1,
            // its right one, with dx running down the column. A cell of 0 or below is no dot. The
            // mask, 0 to 63, indexes BrailleAsciiTable.
            int mask = 0;
            for (int dx = 0; dx < 3; ++dx) {
                // Get reads positions past the right edge or above row 0 as empty.
                if (page.Get(c + dx, r) > 0) mask |= 1 << dx;
                if (page.Get(c + dx, r - 1) > 0) mask |= 8 << dx;
            }
            text += BrailleAsciiTable[mask];
        }
        text += kLineEnd;
    }
    return text;
}

EmbossRoad ChooseEmbossRoad(std::string_view embosserPort, int raw) {
    if (embosserPort != "WINDEV") return EmbossRoad::Port;
    return raw != 0 ? EmbossRoad::RawSpooler : EmbossRoad::Printer;
}

EmbossControl ReadEmbossControl(const std::string& file) {
    const EdfText edf = ReadEdfText(file);
    EmbossControl control;
    control.GraphicsOn = ControlString(edf, "GRAPHICS ON");
    control.GraphicsOff = ControlString(edf, "GRAPHICS OFF");
    control.Resolution = EdfValue(edf, kFormatSection, "RESOLUTION");
    if (control.Resolution == "1" || control.Resolution == "2" || control.Resolution == "3") {
        control.ResolutionString = ControlString(edf, "RESOLUTION" + control.Resolution);
    }
    return control;
}

std::string EmbossStream(const EmbossControl& control, std::string_view brailleText, EmbossRoad road) {
    std::string stream;
    stream.reserve(control.ResolutionString.size() + control.GraphicsOn.size() + brailleText.size() + 2 +
                   control.GraphicsOff.size());
    stream += control.ResolutionString;
    stream += control.GraphicsOn;
    stream += brailleText;
    // The raw spooler road gets no closing CR LF before graphics off.
    if (road != EmbossRoad::RawSpooler) stream += kLineEnd;
    stream += control.GraphicsOff;
    return stream;
}

EmbossJob PrepareEmboss(const DotGrid& page, bool landscape, int raw, EmbosserSettings& settings,
                        std::string& brailleText) {
    brailleText = landscape ? PageToBrailleTextRotated(page) : PageToBrailleText(page);
    EmbossJob job;
    job.road = ChooseEmbossRoad(settings.EmbosserPort, raw);
    job.control = ReadEmbossControl(EmbosserDefinitionPath(settings.EmbossersFolder, settings.EmbosserName));
    settings.EmbosserResolution = job.control.Resolution;
    job.stream = EmbossStream(job.control, brailleText, job.road);
    return job;
}

}  // namespace dw
