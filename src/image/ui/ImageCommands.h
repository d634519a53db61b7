// The picture commands: the picture sources (file, clipboard, scanner) and
// the picture fit, the conversion into dots with its size boxes, aspect lock
// and contrast, and the outline and edge filters. One class over four files,
// one for each concern: ImageCommands.cpp (the conversion), PictureArrival.cpp
// (a picture from a file or the clipboard), ScannerCommands.cpp and
// EdgeFilters.cpp.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/core/PictureFit.h"
#include "page/core/PageOfDots.h"
#include "platform/PictureFiles.h"
#include "platform/Scanner.h"
#include "tools/core/Selection.h"
#include "tools/core/ToolState.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace dw {

class Convert;
class ContrastSet;
class EdgeCancel;
class ScannerCommandWindow;
class Scanning;
class Searching;
class SelectSource;
class Canvas;
class ToolWindow;
struct ImageConversion;
struct Services;
struct SizeBoxes;

// The parts of the program's state the picture commands work on.
struct ImageState {
    PageOfDots& page;
    SelectionState& selection;
    ImageConversion& conversion;
    FillState& fill;
    ToolPoints& points;
};

// The conversion group of the window's tool panel: the target's width and
// height, the contrast, the preview, Convert; and the hidden conversion
// surface and picture.
struct ConversionGroup {
    QLineEdit* Text2;
    QLineEdit* Text3;
    QSlider* Slider1;
    QLabel* Picture4;
    QPushButton* Command11;
    QLabel* Picture1;
    QLabel* Picture3;
};

// A picture brought in and fitted: what its read said, and the fit made of
// it on a copy of the conversion's record, which the window takes over.
struct PictureArrival {
    PictureRead read;  // without the picture itself once it was fitted
    FittedPicture fitted;
    ImageConversion conversion;
};

class ImageCommands : public QObject {
    Q_OBJECT
public:
    // Wires the conversion group of the tool frame, the Scan Image and
    // Outline buttons and the picture items of the window's menus; the
    // conversion draws on `canvas`.
    ImageCommands(ToolWindow& window, Canvas& canvas, ImageState state, Services& desktop, ConversionGroup group);
    ~ImageCommands() override;

    // --- picture sources ---------------------------------------------------
    // File, Open, Image: the picture-file dialog, then the fit. A cancelled
    // dialog stops silently, after the surface and the preview were cleared;
    // a file that gives no picture stops there too, with a message that names
    // it and says why.
    void LoadImageFile();
    // Edit, Paste Image and a click on the preview: the clipboard's picture,
    // if it holds one, is fitted and converted.
    void PasteImageFromClipboard();
    // File, Acquire Image: the clipboard is emptied, one picture is scanned
    // onto it (a failure is shown, followed by what the user can do about
    // it, if anything), then pasted.
    void AcqIm_Click();
    // The Scan Image button and Tools, Scan: AcqIm_Click, then the page is
    // normalised.
    void Command1_Click();
    // File, Select Source: the scanners are searched for while the window
    // answers and shows the search, which its Cancel or a close ends; then
    // they show in a list, and the one chosen is used for the rest of the
    // run.
    void SelectSrc_Click();
    // Edit, Clear Image Source: the preview and the conversion surface are
    // painted white. The page and the sizes stay.
    void ClrImageMenu_Click();

    // --- the conversion ------------------------------------------------------
    void ConvertImageToDots();
    void Text2_Change();  // a key released in Text2, or Text2 losing the focus
    void Text3_LostFocus();
    void Lighten_Click();  // Options, Contrast

    // --- the filters ---------------------------------------------------------
    void OutlineSelection();
    void MenuEdgeFilter_Click();

    // The conversion surface Picture1 as last painted: the picture stretched
    // over it, or white (made white on first use).
    const QImage& Surface();
    // The scanner chosen in Select Source; "" for the first one found.
    std::string ScannerSource;
    // Set by the edge filter's cancel button.
    bool EdgeFilterCancel = false;

    // The desktop roads; tests put their own here. The scanner's roads run on
    // a thread of their own while the window waits.
    std::function<ScanOutcome(ScanLink& link)> listScanners;
    std::function<ScanOutcome(const std::string& device, ScanLink& link)> scanImage;
    // Reads a picture file; it runs on a thread of its own (StartPictureJob)
    // while the window waits, and must not touch the window.
    std::function<PictureRead(const std::string& path, QSize bound)> readPicture;

    // The timings of a scan: the clock, how long the device may give nothing
    // before the scan stops, and how often the window looks at the scan.
    std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
    std::chrono::milliseconds scanStallLimit{60000};
    std::chrono::milliseconds scanLookInterval{20};
    // A picture's read that takes longer shows the conversion's window with
    // its Cancel.
    std::chrono::milliseconds readWindowAfter{1000};

    // Windows, once shown.
    QPointer<Convert> ConvertWindow;
    ContrastSet* Contrast = nullptr;
    QPointer<EdgeCancel> EdgeCancelWindow;
    QPointer<Scanning> ScanWindow;
    QPointer<Searching> SearchWindow;
    QPointer<SelectSource> SourceWindow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Steps of the picture fit: the target reset and the surface and the
    // preview cleared, then the picture, read and fitted (Arrive), placed,
    // shaped and converted.
    void BeginFit();
    void FinishFit(PictureArrival& arrival);
    // Brings a picture in: `read` (a file's read, or a picture at hand) and
    // the fit of what it gave run off the window's thread, from the target
    // reset to the page. Meanwhile the window answers and shows the busy
    // pointer and, past readWindowAfter, the conversion's window with its
    // Cancel; only that window takes input. Nothing when it was cancelled or
    // the main window closed; then nothing has changed. `read` must not
    // touch the window: it may still run after the wait has ended.
    std::optional<PictureArrival> Arrive(std::function<PictureRead()> read);
    // The conversion's window, made and placed when first needed.
    Convert& ConvertWindowPlaced();
    // The conversion surface's full size in pixels, kSurfaceTwips square.
    QSize FullSurfaceSize() const;
    // Scans one picture onto the clipboard: 0 when none was put there, and
    // then `reason` says why, where the user can act on it ("" elsewhere).
    int AcquireToClipboard(std::string& reason);
    // Searches for the scanners; nothing when the search was cancelled or
    // the main window closed.
    std::optional<ScanOutcome> SearchForScanners();
    // Shows a scanner command's window over the middle of the main window.
    void ShowOverMainWindow(QWidget& window);
    // How the wait for a scanner command ended.
    enum class ScanEnd { Finished, Cancelled, Stalled, Closed };
    // Runs the event loop, with input for the command's window only and the
    // busy pointer, until the command has finished, its Cancel is pressed,
    // the main window was closed or, where `stalls` is set, the device gave
    // nothing for the stall limit; the window's bar shows the share of a
    // frame read. Then the command, unless it finished, is cancelled, and
    // the window hidden.
    ScanEnd WaitForScan(ScanLink& scan, ScannerCommandWindow& window, bool stalls);
    void EdgeFilter();
    void ContrastSet_Activate();
    void ContrastText_Change();
    void ShowPreview(const QImage& preview);
    // Runs a size box's rule on the two boxes and shows what it rewrote.
    void ApplySizeRule(void (*rule)(SizeBoxes&, ImageConversion&, int, int, bool));

    ToolWindow& w_;
    Canvas& canvas_;
    ImageState state_;
    Services& desktop_;
    ConversionGroup group_;
    QImage surface_;  // Picture1
};

}  // namespace dw
