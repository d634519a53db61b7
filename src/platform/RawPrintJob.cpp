#include "platform/RawPrintJob.h"

#include <cups/cups.h>

#include "platform/SharedLibrary.h"

namespace dw {

namespace {

constexpr const char* kDocumentName = "Dotwright";

// The print system's functions the raw road calls.
struct Cups {
    SharedLibrary library{"libcups.so.2"};
    DW_LIBRARY_FUNCTION(cupsGetNamedDest);
    DW_LIBRARY_FUNCTION(cupsFreeDests);
    DW_LIBRARY_FUNCTION(cupsLastErrorString);
    DW_LIBRARY_FUNCTION(cupsCreateJob);
    DW_LIBRARY_FUNCTION(cupsStartDocument);
    DW_LIBRARY_FUNCTION(cupsWriteRequestData);
    DW_LIBRARY_FUNCTION(cupsFinishDocument);
    DW_LIBRARY_FUNCTION(cupsCancelJob2);
};

// Loaded on the first job; null (with the reason in `why`) when the library
// cannot be used.
const Cups* LoadCups(std::string* why) {
    static const Cups cups;
    if (!cups.library.Usable()) {
        if (why) *why = cups.library.Error();
        return nullptr;
    }
    return &cups;
}

// The queue of an installed printer, "" when there is none; a name may carry
// an instance ("queue/instance"), the job goes to the queue.
std::string QueueOf(const Cups& cups, const std::string& printerName) {
    if (printerName.empty()) return {};
    const size_t slash = printerName.find('/');
    const std::string name = printerName.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : printerName.substr(slash + 1);
    cups_dest_t* dest =
        cups.cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (!dest) return {};
    std::string queue = dest->name ? dest->name : "";
    cups.cupsFreeDests(1, dest);
    return queue;
}

std::string SpoolerError(const Cups& cups, const std::string& queue) {
    const char* why = cups.cupsLastErrorString();
    return "The embosser job could not be sent to the printer " + queue + ": " +
           (why && *why ? why : "the print system gave no reason") + ".";
}

}  // namespace

bool RawPrinterInstalled(const std::string& printerName) {
    const Cups* cups = LoadCups(nullptr);
    return cups && !QueueOf(*cups, printerName).empty();
}

EmbossStatus SubmitRawJob(const std::string& printerName, std::string_view bytes) {
    std::string why;
    const Cups* loaded = LoadCups(&why);
    if (!loaded) return EmbossStatus::Failure("The print system could not be used: " + why + ".");
    const Cups& cups = *loaded;
    const std::string queue = QueueOf(cups, printerName);
    if (queue.empty()) return EmbossStatus::Failure(kPrinterNameNotRecognized);

    const int job = cups.cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), kDocumentName, 0, nullptr);
    if (job == 0) return EmbossStatus::Failure(SpoolerError(cups, queue));

    bool sent = cups.cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, kDocumentName, CUPS_FORMAT_RAW,
                                       1) == HTTP_STATUS_CONTINUE;
    if (sent) {
        if (!bytes.empty()) {
            sent = cups.cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) ==
                   HTTP_STATUS_CONTINUE;
        }
        // Finished even after a failed write, so that the spooler's answer is
        // read and the connection can carry the cancel below.
        const ipp_status_t finished = cups.cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
        sent = sent && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }
    if (!sent) {
        EmbossStatus failure = EmbossStatus::Failure(SpoolerError(cups, queue));
        cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return failure;
    }
    return EmbossStatus::Success();
}

}  // namespace dw
