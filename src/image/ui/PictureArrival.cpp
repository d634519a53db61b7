// Bringing a picture in from a file or the clipboard, and its fit, off the
// window's thread.
#include "image/ui/ImageCommands.h"

#include <QClipboard>
#include <QMimeData>
#include <atomic>

#include "ground/ui/Named.h"
#include "image/core/ConversionSize.h"
#include "image/core/PictureFit.h"
#include "image/ui/BusyPointer.h"
#include "image/ui/ImageWindows.h"
#include "platform/DesktopServices.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

// The picture-file dialog's one entry.
constexpr const char* kPictureFilter = " Pictures (*.bmp;*.ico;*.gif;*.jpg;*.emf)|*.bmp;*.ico;*.gif;*.jpg;*.emf";

}  // namespace

void ImageCommands::BeginFit() {
    ImageState& s = state_;
    ResetTarget(s.conversion, s.page.PageMaxX, s.page.PageMaxY);
    surface_ = WhiteImage(FullSurfaceSize());
    group_.Picture1->resize(surface_.size());
    ShowPreview(WhiteImage(QSize(w_.PixelsX(kPreviewTwips), w_.PixelsY(kPreviewTwips))));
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

    // Nothing else may change the page or the conversion's record while the
    // picture comes; a close stops the wait, and the shutdown follows.
    Convert& window = ConvertWindowPlaced();
    const std::chrono::steady_clock::time_point started = clock();
    bool shown = false;
    const std::optional<bool> arrived =
        WaitAnswering(w_, window, window.CancelButton, false, scanLookInterval, [&]() -> std::optional<bool> {
            if (shared->finished.load(std::memory_order_acquire)) return true;
            if (w_.CloseRequested()) return false;
            if (!shown && clock() - started >= readWindowAfter) {
                shown = true;
                window.ShowReading();
                window.show();
                window.raise();
            }
            return std::nullopt;
        });
    // The conversion that follows a picture shows the same window.
    if (shown) window.ShowConverting();
    if (shown && !(arrived.value_or(false) && shared->arrival.read.Status.Ok())) window.hide();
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

}  // namespace dw
