// The scanner's commands: Acquire Image, Scan Image and Select Source, each
// waiting for the scanner program while the window answers.
#include "image/ui/ImageCommands.h"

#include <QClipboard>
#include <QMimeData>

#include "ground/core/AsciiText.h"
#include "ground/core/Numbers.h"
#include "ground/ui/Named.h"
#include "image/ui/BusyPointer.h"
#include "image/ui/ImageWindows.h"
#include "platform/DesktopServices.h"
#include "tools/core/FloodFill.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

constexpr const char* kAcquireFailed = "No image was acquired or transfer to the clipboard failed.";
constexpr const char* kScannerBusy =
    "The scanner has not yet let go of the scan that was stopped. Try again when it has.";
constexpr const char* kNoScanner = "No scanner was found.";

// What the user can do about a scanner command that gave nothing, as a
// sentence or two to follow the command's own message: "" unless the
// scanner program is missing or cannot run.
std::string ProgramAdvice(const ScanOutcome& outcome) {
    if (!outcome.programUnusable || outcome.error.empty()) return "";
    return Capitalised(outcome.error) + ". Installing Dotwright again puts it back.";
}

// A message followed by what more there is to say, a blank line between.
std::string WithReason(const std::string& message, const std::string& reason) {
    return reason.empty() ? message : message + "\n\n" + reason;
}

}  // namespace

void ImageCommands::ShowOverMainWindow(QWidget& window) {
    PlaceOverMiddle(&window, &w_.Widget());
    window.show();
    window.raise();
}

int ImageCommands::AcquireToClipboard(std::string& reason) {
    if (!ScanWindow) ScanWindow = new Scanning(&w_.Widget());
    Scanning& window = *ScanWindow;
    window.ProgressBar1->setRange(0, 0);
    ShowOverMainWindow(window);
    // The device is talked to on a thread of its own: the window answers
    // whatever the device does. A scan given up on ends there on its own.
    const std::shared_ptr<ScanLink> scan = StartScan(scanImage, ScannerSource);
    const ScanEnd end = WaitForScan(*scan, window, true);
    if (end == ScanEnd::Stalled) {
        std::string device = scan->Now().device;
        if (device.empty()) device = ScannerSource;
        const std::string scanner = device.empty() ? "The scanner" : "The scanner " + device;
        reason = scanner + " sent nothing for " + SecondsText(scanStallLimit.count()) +
                 ", so the scan stopped. Check that the scanner is switched on, connected and ready, then scan again.";
    }
    if (end != ScanEnd::Finished) return 0;
    const ScanOutcome outcome = scan->Outcome();
    if (outcome.image.isNull()) {
        reason = ProgramAdvice(outcome);
        return 0;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(outcome.image);
    const QMimeData* data = clipboard->mimeData();
    return data && data->hasImage() ? 1 : 0;
}

ImageCommands::ScanEnd ImageCommands::WaitForScan(ScanLink& scan, ScannerCommandWindow& window, bool stalls) {
    // The other windows wait while the scanner works; a close stops the wait,
    // and the shutdown follows.
    long long received = -1;
    std::chrono::steady_clock::time_point lastGiven = clock();
    const std::optional<ScanEnd> end = WaitAnswering(
        w_, window, window.CancelButton, ScanEnd::Cancelled, scanLookInterval, [&]() -> std::optional<ScanEnd> {
            const ScanLink::Progress now = scan.Now();
            if (now.finished) return ScanEnd::Finished;
            if (w_.CloseRequested()) return ScanEnd::Closed;
            if (now.received != received) {
                received = now.received;
                lastGiven = clock();
            } else if (stalls && clock() - lastGiven >= scanStallLimit) {
                return ScanEnd::Stalled;
            }
            if (now.bytesExpected > 0) {
                QProgressBar& bar = *window.ProgressBar1;
                bar.setRange(0, 1000);
                bar.setValue(static_cast<int>(std::min(1000LL, now.bytesRead * 1000 / now.bytesExpected)));
            }
            return std::nullopt;
        });
    // Only the program's end stops the loop without a reason of its own.
    const ScanEnd why = end.value_or(ScanEnd::Closed);
    if (why != ScanEnd::Finished) scan.Cancel();
    window.hide();
    return why;
}

void ImageCommands::AcqIm_Click() {
    QGuiApplication::clipboard()->clear();
    std::string reason;
    const int acquired = AcquireToClipboard(reason);
    // Closed during the scan: nothing more is said or done.
    if (w_.CloseRequested()) return;
    if (acquired == 0) {
        desktop_.prompts.ShowTitled(WithReason(kAcquireFailed, reason), PromptIcon::Information,
                                        PromptButtons::Ok, "");
    }
    PasteImageFromClipboard();
}

void ImageCommands::Command1_Click() {
    AcqIm_Click();
    if (w_.CloseRequested()) return;
    NormalizePage(state_.page.PageDots);
    w_.RedrawPage();
}

std::optional<ScanOutcome> ImageCommands::SearchForScanners() {
    if (!SearchWindow) SearchWindow = new Searching(&w_.Widget());
    Searching& window = *SearchWindow;
    ShowOverMainWindow(window);
    // Off the window's thread, as a scan: a network backend may take seconds
    // to answer, and a hung one until the list's limit.
    const std::shared_ptr<ScanLink> search = StartList(listScanners);
    const ScanEnd end = WaitForScan(*search, window, false);
    if (end != ScanEnd::Finished) return std::nullopt;
    return search->Outcome();
}

void ImageCommands::SelectSrc_Click() {
    if (SourceWindow) SourceWindow->hide();
    // One scanner program runs at a time: a stopped scan's program that has
    // not ended yet may hold its device, and the search would wait for it.
    // (One still ending SANE after a whole reply is waited for while the
    // search shows.)
    const bool busy = StoppedScansRunning() > 0;
    ScanOutcome found;
    if (!busy) {
        std::optional<ScanOutcome> searched = SearchForScanners();
        // Cancelled, or closed: the search is all there was to it.
        if (!searched) return;
        found = std::move(*searched);
    }
    if (!SourceWindow) {
        SourceWindow = new SelectSource(&w_.Widget());
        SourceWindow->onChoose = [this](const QString& device) { ScannerSource = device.toStdString(); };
    }
    SelectSource& window = *SourceWindow;
    window.List1->clear();
    for (const ScannerDevice& d : found.devices) {
        const QString caption = QString::fromStdString(d.vendor + " " + d.model + " (" + d.name + ")").trimmed();
        auto* entry = new QListWidgetItem(caption, window.List1);
        entry->setData(Qt::UserRole, QString::fromStdString(d.name));
        if (d.name == ScannerSource || window.List1->count() == 1) window.List1->setCurrentItem(entry);
    }
    const std::string label = busy                  ? kScannerBusy
                              : found.devices.empty() ? WithReason(kNoScanner, ProgramAdvice(found))
                                                      : "Sources:";
    window.Label1->setText(QString::fromStdString(label));
    window.OKButton->setEnabled(!found.devices.empty());
    ShowActive(&window);
}

}  // namespace dw
