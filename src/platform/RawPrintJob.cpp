#include "platform/RawPrintJob.h"

#include <cups/cups.h>

namespace dw {

namespace {

constexpr const char* kDocumentName = "Dotwright";

// The queue of an installed printer, "" when there is none; a name may carry
// an instance ("queue/instance"), the job goes to the queue.
std::string QueueOf(const std::string& printerName) {
    if (printerName.empty()) return {};
    const size_t slash = printerName.find('/');
    const std::string name = printerName.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : printerName.substr(slash + 1);
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (!dest) return {};
    std::string queue = dest->name ? dest->name : "";
    cupsFreeDests(1, dest);
    return queue;
}

std::string SpoolerError(const std::string& queue) {
    const char* why = cupsLastErrorString();
    return "The embosser job could not be sent to the printer " + queue + ": " +
           (why && *why ? why : "the print system gave no reason") + ".";
}

}  // namespace

bool RawPrinterInstalled(const std::string& printerName) { return !QueueOf(printerName).empty(); }

EmbossStatus SubmitRawJob(const std::string& printerName, std::string_view bytes) {
    const std::string queue = QueueOf(printerName);
    if (queue.empty()) return EmbossStatus::Failure(kPrinterNameNotRecognized);

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), kDocumentName, 0, nullptr);
    if (job == 0) return EmbossStatus::Failure(SpoolerError(queue));

    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, kDocumentName, CUPS_FORMAT_RAW, 1) ==
                HTTP_STATUS_CONTINUE;
    if (sent) {
        if (!bytes.empty()) {
            sent =
                cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
        }
        // Finished even after a failed write, so that the spooler's answer is
        // read and the connection can carry the cancel below.
        const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
        sent = sent && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }
    if (!sent) {
        EmbossStatus failure = EmbossStatus::Failure(SpoolerError(queue));
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return failure;
    }
    return EmbossStatus::Success();
}

}  // namespace dw
