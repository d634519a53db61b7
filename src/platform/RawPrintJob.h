// One raw job on an installed printer (a CUPS queue): the bytes reach the
// embosser exactly as given, as one document named "Dotwright".
#pragma once

#include <string>
#include <string_view>

#include "platform/EmbossStatus.h"

namespace dw {

// True when a printer of that name is installed.
bool RawPrinterInstalled(const std::string& printerName);

// Sends the bytes as one raw job to the printer. Fails with "The Printer Name
// wasn't recognized." when no installed printer has the name; a job the
// spooler refused or could not finish is cancelled and reported.
EmbossStatus SubmitRawJob(const std::string& printerName, std::string_view bytes);

}  // namespace dw
