#include "image/ui/ImageCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <atomic>
#include <climits>

#include "ground/core/AsciiText.h"
#include "ground/ui/Named.h"
#include "image/core/ConversionSize.h"
#include "image/core/DotFilters.h"
#include "image/core/ImageToDots.h"
#include "image/core/PictureFit.h"
#include "image/ui/ImageWindows.h"
#include "page/core/UndoHistory.h"
#include "page/ui/Canvas.h"
#include "platform/DesktopServices.h"
#include "tools/core/FloodFill.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

// The picture-file dialog's one entry.
constexpr const char* kPictureFilter = " Pictures (*.bmp;*.ico;*.gif;*.jpg;*.emf)|*.bmp;*.ico;*.gif;*.jpg;*.emf";
constexpr const char* kAcquireFailed = "No image was acquired or transfer to the clipboard failed.";
constexpr const char* kIntoSelectionQuestion = "Do you wish to Convert image to the Select Box?";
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

// While it lives the pointer shows that the program is busy, over every
// window of the program; the windows still answer.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// A loop that yields to the event loop does so at least this often, and
// shows its progress at most about 30 times a second.
constexpr int kYieldMs = 15;
constexpr int kRepaintMs = 33;

}  // namespace

ImageCommands::ImageCommands(ToolWindow& window, Canvas& canvas, ImageState state, Services& desktop,
                             ConversionGroup group)
    : QObject(&window.Widget()), w_(window), canvas_(canvas), state_(state), desktop_(desktop), group_(group) {
    setObjectName("ImageCommands");
    listScanners = ListScanners;
    scanImage = ScanOneImage;
    readPicture = ReadPictureFile;

    auto item = [this](const char* name, void (ImageCommands::*handler)()) {
        OnTriggered(w_.Action(name), this, handler);
    };
    item("MenuLoadImage", &ImageCommands::LoadImageFile);
    item("PasteImMenu", &ImageCommands::PasteImageFromClipboard);
    item("SelectSrc", &ImageCommands::SelectSrc_Click);
    item("AcqIm", &ImageCommands::AcqIm_Click);
    item("ClrImageMenu", &ImageCommands::ClrImageMenu_Click);
    item("MenuConvert", &ImageCommands::ConvertImageToDots);
    item("Lighten", &ImageCommands::Lighten_Click);
    item("MenuEdgeDetect", &ImageCommands::OutlineSelection);
    item("MenuEdgeFilter", &ImageCommands::MenuEdgeFilter_Click);
    // Tools, Scan presses the Scan Image button.
    connect(w_.Action("ScanMenu"), &QAction::triggered, this, [this] { w_.Button("Command1")->click(); });
    connect(w_.Button("Command1"), &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(w_.Button("Command18"), &QToolButton::clicked, this, [this] { OutlineSelection(); });
    connect(group_.Command11, &QPushButton::clicked, this, [this] { ConvertImageToDots(); });
    for (QObject* watched : {static_cast<QObject*>(group_.Text2), static_cast<QObject*>(group_.Text3),
                             static_cast<QObject*>(group_.Slider1), static_cast<QObject*>(group_.Picture4)}) {
        watched->installEventFilter(this);
    }
}

ImageCommands::~ImageCommands() { delete Contrast; }

const QImage& ImageCommands::Surface() {
    if (surface_.isNull()) surface_ = WhiteImage(FullSurfaceSize());
    return surface_;
}

bool ImageCommands::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == group_.Text2 && (type == QEvent::KeyRelease || type == QEvent::FocusOut)) {
        Text2_Change();
    } else if (watched == group_.Text3 && type == QEvent::FocusOut) {
        Text3_LostFocus();
    } else if (watched == group_.Slider1 && type == QEvent::MouseButtonRelease) {
        // Any press and release on the slider converts with the value it
        // ends on; keys only change the value.
        ConvertImageToDots();
    } else if (watched == group_.Picture4 && type == QEvent::MouseButtonRelease) {
        if (group_.Picture4->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            PasteImageFromClipboard();
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- picture sources -------------------------------------------------------

QSize ImageCommands::FullSurfaceSize() const {
    return QSize(w_.PixelsX(kSurfaceTwips), w_.PixelsY(kSurfaceTwips));
}

void ImageCommands::BeginFit() {
    ImageState& s = state_;
    ResetTarget(s.conversion, s.page.PageMaxX, s.page.PageMaxY);
    surface_ = WhiteImage(FullSurfaceSize());
    group_.Picture1->resize(surface_.size());
    ShowPreview(WhiteImage(QSize(w_.PixelsX(kPreviewTwips), w_.PixelsY(kPreviewTwips))));
}

void ImageCommands::ShowPreview(const QImage& preview) {
    group_.Picture4->resize(preview.size());
    group_.Picture4->setPixmap(QPixmap::fromImage(preview));
}

void ImageCommands::FinishFit(PictureArrival& arrival) {
    state_.conversion = arrival.conversion;
    group_.Picture3->resize(arrival.read.size);
    group_.Text2->setText(QString::fromStdString(arrival.fitted.fit.widthText));
    group_.Text3->setText(QString::fromStdString(arrival.fitted.fit.heightText));
    surface_ = std::move(arrival.fitted.surface);
    group_.Picture1->resize(surface_.size());
    ShowPreview(arrival.fitted.preview);
    ConvertImageToDots();
}

Convert& ImageCommands::ConvertWindowPlaced() {
    if (!ConvertWindow) {
        ConvertWindow = new Convert(&w_.Widget(), desktop_.twipsPerPixelX, desktop_.twipsPerPixelY);
        const QPoint at = w_.Widget().pos() + QPoint(w_.PixelsX(w_.Frame1Width() + 500), w_.PixelsY(1000));
        PlaceOnScreen(ConvertWindow, at, &w_.Widget());
    }
    return *ConvertWindow;
}

std::optional<PictureArrival> ImageCommands::Arrive(std::function<PictureRead()> read) {
    // Shared with the job, which may outlive the wait, and the window too.
    struct Shared {
        PictureArrival arrival;
        std::atomic<bool> finished{false};
    };
    auto shared = std::make_shared<Shared>();
    ImageState& s = state_;
    shared->arrival.conversion = s.conversion;
    ResetTarget(shared->arrival.conversion, s.page.PageMaxX, s.page.PageMaxY);
    const double tppX = desktop_.twipsPerPixelX;
    const double tppY = desktop_.twipsPerPixelY;
    const bool maintainAspect = w_.Action("MaintainAspect")->isChecked();
    StartPictureJob([shared, read = std::move(read), tppX, tppY, maintainAspect] {
        PictureArrival& arrival = shared->arrival;
        arrival.read = read();
        if (arrival.read.Status.Ok()) {
            arrival.fitted = FitPictureToSurfaces(arrival.conversion, arrival.read.image, arrival.read.size, tppX,
                                                  tppY, maintainAspect);
            arrival.read.image = QImage();
        }
        shared->finished.store(true, std::memory_order_release);
    });

    std::optional<bool> arrived;
    {
        // Nothing else may change the page or the conversion's record while
        // the picture comes; a close stops the wait, and the shutdown
        // follows.
        PageWindow::YieldingLoop yielding(w_);
        Convert& window = ConvertWindowPlaced();
        InputBlocker blocker(&window);
        const BusyPointer busy;
        QEventLoop loop;
        auto stop = [&](bool came) {
            if (arrived) return;
            arrived = came;
            loop.quit();
        };
        const std::chrono::steady_clock::time_point started = clock();
        bool shown = false;
        auto look = [&] {
            if (shared->finished.load(std::memory_order_acquire)) return stop(true);
            if (w_.CloseRequested()) return stop(false);
            if (!shown && clock() - started >= readWindowAfter) {
                shown = true;
                window.ShowReading();
                window.show();
                window.raise();
            }
        };
        QTimer looks;
        connect(&looks, &QTimer::timeout, &loop, look);
        connect(window.CancelButton, &QPushButton::clicked, &loop, [&] { stop(false); });
        looks.start(static_cast<int>(scanLookInterval.count()));
        look();
        // A loop told to quit before it runs would not.
        if (!arrived) loop.exec();
        // The conversion that follows a picture shows the same window.
        if (shown) window.ShowConverting();
        if (shown && !(arrived.value_or(false) && shared->arrival.read.Status.Ok())) window.hide();
    }
    if (!arrived.value_or(false)) return std::nullopt;
    return std::move(shared->arrival);
}

void ImageCommands::LoadImageFile() {
    BeginFit();
    const std::string path = desktop_.prompts.OpenFile(kPictureFilter);
    if (path.empty()) return;
    // The dialog took the keyboard: a size box that had it ran its rule,
    // which set the target from the box. The fit starts from the page.
    ImageState& s = state_;
    ResetTarget(s.conversion, s.page.PageMaxX, s.page.PageMaxY);
    // A large picture comes at about the surface's size.
    std::optional<PictureArrival> arrival =
        Arrive([road = readPicture, path, bound = FullSurfaceSize()] { return road(path, bound); });
    // Cancelled, or closed: the page is as it was, and nothing is said.
    if (!arrival) return;
    if (!arrival->read.Status.Ok()) {
        desktop_.prompts.Message(arrival->read.Status.Message());
        return;
    }
    FinishFit(*arrival);
}

void ImageCommands::PasteImageFromClipboard() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (!data || !data->hasImage()) return;
    const QImage picture = clipboard->image();
    if (picture.isNull()) return;
    // FinishFit sizes and paints the surface and the preview anew.
    std::optional<PictureArrival> arrival = Arrive([picture] {
        return PictureRead{FileFailure(FileError::None, {}), picture, picture.size()};
    });
    if (arrival) FinishFit(*arrival);
}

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
    std::optional<ScanEnd> end;
    {
        // The other windows wait while the scanner works; a close stops the
        // wait, and the shutdown follows.
        PageWindow::YieldingLoop yielding(w_);
        InputBlocker blocker(&window);
        const BusyPointer busy;
        QEventLoop loop;
        auto stop = [&](ScanEnd why) {
            if (end) return;
            end = why;
            loop.quit();
        };
        long long received = -1;
        std::chrono::steady_clock::time_point lastGiven = clock();
        auto look = [&] {
            const ScanLink::Progress now = scan.Now();
            if (now.finished) return stop(ScanEnd::Finished);
            if (w_.CloseRequested()) return stop(ScanEnd::Closed);
            if (now.received != received) {
                received = now.received;
                lastGiven = clock();
            } else if (stalls && clock() - lastGiven >= scanStallLimit) {
                return stop(ScanEnd::Stalled);
            }
            if (now.bytesExpected > 0) {
                QProgressBar& bar = *window.ProgressBar1;
                bar.setRange(0, 1000);
                bar.setValue(static_cast<int>(std::min(1000LL, now.bytesRead * 1000 / now.bytesExpected)));
            }
        };
        QTimer looks;
        connect(&looks, &QTimer::timeout, &loop, look);
        connect(window.CancelButton, &QPushButton::clicked, &loop, [&] { stop(ScanEnd::Cancelled); });
        looks.start(static_cast<int>(scanLookInterval.count()));
        look();
        // A loop told to quit before it runs would not.
        if (!end) loop.exec();
    }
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

void ImageCommands::ClrImageMenu_Click() {
    ShowPreview(WhiteImage(group_.Picture4->size()));
    surface_.fill(Qt::white);
}

// --- the conversion ----------------------------------------------------------

void ImageCommands::ConvertImageToDots() {
    ImageState& s = state_;
    ConversionControls controls{group_.Text2->text().toStdString(), group_.Text3->text().toStdString(),
                                group_.Slider1->value(), w_.Action("MaintainAspect")->isChecked()};
    QElapsedTimer sinceRepaint;
    ConversionHooks hooks;
    hooks.AskIntoSelection = [this] {
        return desktop_.prompts.Show(kIntoSelectionQuestion, PromptIcon::None, PromptButtons::YesNo) ==
               PromptAnswer::Yes;
    };
    hooks.Started = [this, &sinceRepaint] {
        ConvertWindowPlaced().show();
        sinceRepaint.start();
    };
    hooks.PageReady = [this](bool pageCleared) {
        if (pageCleared) w_.RedrawPage();
        // The plain cell grid, every 6 pixels whatever the zoom, until the
        // final redraw.
        const QSize size = canvas_.size();
        const QColor face = w_.Widget().palette().color(QPalette::Button);
        canvas_.DrawScratch([size, face](QPainter& p) {
            p.setPen(QPen(face, 1));
            for (int y = 0; y < size.height(); y += 6) p.drawLine(1, y, size.width() - 1, y);
            for (int x = 0; x < size.width(); x += 6) p.drawLine(x, 1, x, size.height() - 1);
        });
    };
    hooks.Progress = [this, &sinceRepaint](int64_t row, int64_t rows) {
        if (sinceRepaint.elapsed() < kRepaintMs) return;
        // The bar counts block rows, scaled when there are more than it holds.
        const int64_t scale = rows / INT_MAX + 1;
        ConvertWindow->ProgressBar1->setRange(0, static_cast<int>(rows / scale));
        ConvertWindow->ProgressBar1->setValue(static_cast<int>(row / scale));
        ConvertWindow->ProgressBar1->repaint();
        sinceRepaint.restart();
    };
    const ConversionResult result =
        dw::ConvertImageToDots(Surface(), controls, s.conversion, s.page, s.selection, hooks);
    if (result.intoSelection) {
        group_.Text2->setText(QString::fromStdString(controls.Text2));
        group_.Text3->setText(QString::fromStdString(controls.Text3));
    }
    w_.RedrawPage();
    ConvertWindow->ProgressBar1->setValue(0);
    ConvertWindow->hide();
}

void ImageCommands::ApplySizeRule(void (*rule)(SizeBoxes&, ImageConversion&, int, int, bool)) {
    ImageState& s = state_;
    SizeBoxes boxes{group_.Text2->text().toStdString(), group_.Text3->text().toStdString()};
    rule(boxes, s.conversion, s.page.PageMaxX, s.page.PageMaxY, w_.Action("MaintainAspect")->isChecked());
    // Only a box the rule rewrote is set, so the caret stays where it is.
    if (group_.Text2->text().toStdString() != boxes.Text2) group_.Text2->setText(QString::fromStdString(boxes.Text2));
    if (group_.Text3->text().toStdString() != boxes.Text3) group_.Text3->setText(QString::fromStdString(boxes.Text3));
}

void ImageCommands::Text2_Change() { ApplySizeRule(WidthRule); }

void ImageCommands::Text3_LostFocus() { ApplySizeRule(HeightRule); }

void ImageCommands::Lighten_Click() {
    if (!Contrast) {
        Contrast = new ContrastSet(desktop_.twipsPerPixelX, desktop_.twipsPerPixelY);
        Contrast->onActivate = [this] { ContrastSet_Activate(); };
        connect(Contrast->Text1, &QLineEdit::textChanged, this, [this] { ContrastText_Change(); });
    }
    PlaceOverMiddle(Contrast, &w_.Widget());
    ShowActive(Contrast);
    ContrastSet_Activate();
}

void ImageCommands::ContrastSet_Activate() {
    QLineEdit& box = *Contrast->Text1;
    box.setText(QString::number(group_.Slider1->value()));
    // All of it selected, the caret at the start, so that typing replaces it.
    box.setSelection(static_cast<int>(box.text().size()), -static_cast<int>(box.text().size()));
}

void ImageCommands::ContrastText_Change() {
    const ContrastOutcome outcome = ContrastRule(Contrast->Text1->text().toStdString());
    if (outcome.rewrite) {
        // The rule runs again on its own text.
        Contrast->Text1->setText(QString::fromStdString(*outcome.rewrite));
        return;
    }
    group_.Slider1->setValue(*outcome.slider);
}

// --- the filters ---------------------------------------------------------------

void ImageCommands::OutlineSelection() {
    w_.SaveUndoAndRecovery();
    ImageState& s = state_;
    if (!s.selection.SelectToolOn) return;
    NormalizePage(s.page.PageDots);
    w_.RedrawPage();
    const DotGrid& block = s.selection.SelectionDots;
    OutlineRectangle(s.page.PageDots, s.selection.SelOriginX, s.selection.SelOriginY, block.MaxX(), block.MaxY());
    // A move of the selection now carries the outline.
    RefreshSelectionFromPage(s.page.PageDots, s.selection);
    w_.RedrawPage();
}

void ImageCommands::MenuEdgeFilter_Click() {
    // A close while the filter yields acts as its cancel button; the
    // shutdown follows.
    PageWindow::YieldingLoop yielding(w_);
    ImageState& s = state_;
    canvas_.setCursor(Qt::WaitCursor);
    canvas_.repaint();
    w_.Widget().setCursor(Qt::WaitCursor);
    QAction* item = w_.Action("MenuEdgeFilter");
    item->setEnabled(false);
    EdgeFilter();
    EdgeCancelWindow->hide();
    if (EdgeFilterCancel) {
        // The page as it was before the filter; UndoCount stays as it is.
        RestoreNewestUndo(s.page);
    } else if (s.selection.SelectToolOn) {
        RefreshSelectionFromPage(s.page.PageDots, s.selection);
    }
    // The fills leave the solid pattern behind: the fill tool goes on with
    // the pattern its palette shows.
    s.fill.FillPattern = s.fill.FillPatternView;
    w_.RedrawPage();
    // The canvas keeps the hourglass until the pointer next moves over it.
    w_.Widget().unsetCursor();
    item->setEnabled(true);
}

void ImageCommands::EdgeFilter() {
    ImageState& s = state_;
    EdgeFilterCancel = false;
    if (!EdgeCancelWindow) {
        EdgeCancelWindow = new EdgeCancel(&w_.Widget());
        EdgeCancelWindow->onCancel = [this] { EdgeFilterCancel = true; };
    }
    // Nothing but the cancel button may act while the filter yields: no
    // command can change the page under it.
    InputBlocker blocker(EdgeCancelWindow);
    EdgeCancelWindow->Form_Activate();
    QApplication::processEvents();
    w_.SaveUndoAndRecovery();
    NormalizePage(s.page.PageDots);
    w_.RedrawPage();

    QElapsedTimer sinceYield, sinceRepaint;
    sinceYield.start();
    sinceRepaint.start();
    EdgeFilterHooks hooks;
    hooks.Cancelled = [this, &sinceYield] {
        if (sinceYield.elapsed() >= kYieldMs) {
            QApplication::processEvents();
            sinceYield.restart();
        }
        if (w_.CloseRequested()) EdgeFilterCancel = true;
        return EdgeFilterCancel;
    };
    hooks.AreaFlooded = [this, &sinceRepaint] {
        if (sinceRepaint.elapsed() < kRepaintMs) return;
        w_.RedrawPage();
        canvas_.repaint();
        sinceRepaint.restart();
    };
    if (EdgeFilterPasses(s.page.PageDots, s.points, s.fill.FillPattern, hooks)) w_.RedrawPage();
}

}  // namespace dw
