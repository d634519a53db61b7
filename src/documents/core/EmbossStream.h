// What "Emboss" sends: the page as braille-ASCII text framed by the control
// strings of the current embosser definition, and which of the three roads
// (a printer port, a raw spooler job, an installed printer in the braille
// face) it takes.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "documents/core/EmbosserDefinition.h"
#include "page/core/DotGrid.h"
#include "platform/EmbossStatus.h"

namespace dw {

// The page turned a quarter clockwise as braille-ASCII text: the left edge of
// the page becomes the top edge of the sheet, the bottom edge its left edge.
// Line k holds page columns 3k to 3k + 2 (top to bottom of each cell); cell j
// of a line holds page row Y - 2j in its left dot column and Y - 2j - 1 in
// its right one, Y being the bottom row. CR LF after every line.
std::string PageToBrailleTextRotated(const DotGrid& page);

enum class EmbossRoad {
    Port,        // a printer port written as a file
    RawSpooler,  // one raw job on an installed printer
    Printer,     // text printed on an installed printer in the braille face
};

// Any port other than exactly "WINDEV" is a port; "WINDEV" takes the raw
// spooler road when raw is not 0, the printer road otherwise.
EmbossRoad ChooseEmbossRoad(std::string_view embosserPort, int raw);

// The control strings of a definition, stripped of their braces.
struct EmbossControl {
    // FORMAT RESOLUTION as stored.
    std::string Resolution;
    // RESOLUTION1, 2 or 3 as RESOLUTION says; "" for any other RESOLUTION.
    std::string ResolutionString;
    std::string GraphicsOn;
    std::string GraphicsOff;
};

EmbossControl ReadEmbossControl(const std::string& file);

// The bytes of the road: resolution string, graphics-on string, braille text,
// one more CR LF on the port and printer roads, graphics-off string. Nothing
// else is added.
std::string EmbossStream(const EmbossControl& control, std::string_view brailleText, EmbossRoad road);

// Everything a road needs to send one page.
struct EmbossJob {
    EmbossRoad road = EmbossRoad::Port;
    EmbossControl control;
    std::string stream;
};

// The first steps of "Emboss": fills brailleText from the page (turned a
// quarter when landscape is on), reads the control strings of the current
// embosser's definition, sets EmbosserResolution from it and chooses the
// road. A missing definition gives empty control strings.
EmbossJob PrepareEmboss(const DotGrid& page, bool landscape, int raw, EmbosserSettings& settings,
                        std::string& brailleText);

}  // namespace dw
