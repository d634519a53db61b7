/*
 * Wires the picture actions, the Scan Image and Outline buttons and the conversion group to
 * ImageCommands handlers, and runs the conversion of the surface into dots. The constructor sets
 * the scanner and file roads to the desktop functions, then connects each named action and button.
 * An event filter on the size boxes, the slider and the preview turns key, focus and mouse events
 * into the size rules, a conversion or a paste. ConvertImageToDots reads the boxes, the slider and
 * the aspect lock, then hands them to the core conversion with hooks for the prompt, the progress
 * window and the scratch grid. The size boxes and the contrast box are kept in step through rules
 * that return the text to show.
 */
#include "image/ui/ImageCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <climits>

#include "ground/ui/Named.h"
#include "image/core/ConversionSize.h"
#include "image/core/ImageToDots.h"
#include "image/core/PictureFit.h"
#include "image/ui/BusyPointer.h"
#include "image/ui/ImageWindows.h"
#include "page/ui/Canvas.h"
#include "platform/DesktopServices.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

// Asked by the AskIntoSelection hook, which returns true only on Yes.
constexpr const char* kIntoSelectionQuestion = "Do you wish to Convert image to the Select Box?";

}  // namespace

ImageCommands::ImageCommands(ToolWindow& window, Canvas& canvas, ImageState state, Services& desktop,
                             ConversionGroup group)
    : QObject(&window.Widget()), w_(window), canvas_(canvas), state_(state), desktop_(desktop), group_(group) {
    setObjectName("ImageCommands");
    // The constructor calls none of these roads, so a test can replace them after construction.
    listScanners = ListScanners;
    scanImage = ScanOneImage;
    readPicture = ReadPictureFile;

    // Connects a named action of the window to a member handler, so each menu line below is one
    // name and one handler.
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
    // The ScanMenu action clicks this button, so both reach Command1_Click through the same
    // signal.
    connect(w_.Button("Command1"), &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(w_.Button("Command18"), &QToolButton::clicked, this, [this] { OutlineSelection(); });
    connect(group_.Command11, &QPushButton::clicked, this, [this] { ConvertImageToDots(); });
    // eventFilter tells these four apart by pointer.
    for (QObject* watched : {static_cast<QObject*>(group_.Text2), static_cast<QObject*>(group_.Text3),
                             static_cast<QObject*>(group_.Slider1), static_cast<QObject*>(group_.Picture4)}) {
        watched->installEventFilter(this);
    }
}

// ContrastSet is made with no parent, so nothing else deletes it; if Lighten was never used,
// Contrast is still nullptr and the delete does nothing.
ImageCommands::~ImageCommands() { delete Contrast; }

const QImage& ImageCommands::Surface() {
    // Made lazily, so a conversion before any picture arrives works on a white surface of the full
    // size.
    if (surface_.isNull()) surface_ = WhiteImage(FullSurfaceSize());
    return surface_;
}

bool ImageCommands::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Text2's rule runs on every key release as well as on focus loss, while Text3's runs only
    // when it loses focus.
    if (watched == group_.Text2 && (type == QEvent::KeyRelease || type == QEvent::FocusOut)) {
        Text2_Change();
    } else if (watched == group_.Text3 && type == QEvent::FocusOut) {
        Text3_LostFocus();
    } else if (watched == group_.Slider1 && type == QEvent::MouseButtonRelease) {
        // Any press and release on the slider converts with the value it
        // ends on; keys only change the value.
        ConvertImageToDots();
    } else if (watched == group_.Picture4 && type == QEvent::MouseButtonRelease) {
        // Only a release inside the preview pastes, so a press that is dragged off the label and
        // released outside does nothing.
        if (group_.Picture4->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            PasteImageFromClipboard();
        }
    }
    // The base returns false, so every watched event still reaches its widget after the handler
    // above has run.
    return QObject::eventFilter(watched, event);
}

// --- picture sources -------------------------------------------------------

QSize ImageCommands::FullSurfaceSize() const {
    // Each axis is converted with the window's own twips per pixel for that axis.
    return QSize(w_.PixelsX(kSurfaceTwips), w_.PixelsY(kSurfaceTwips));
}

void ImageCommands::ShowPreview(const QImage& preview) {
    // The label is resized to the preview before the pixmap is set, so it shows the whole preview
    // at its own size.
    group_.Picture4->resize(preview.size());
    group_.Picture4->setPixmap(QPixmap::fromImage(preview));
}

void ImageCommands::ClrImageMenu_Click() {
    // The preview keeps the label's current size; the surface keeps its own size and is only
    // filled white.
    ShowPreview(WhiteImage(group_.Picture4->size()));
    surface_.fill(Qt::white);
}

// --- the conversion ----------------------------------------------------------

void ImageCommands::ConvertImageToDots() {
    ImageState& s = state_;
    // The controls carry copies of the box texts, which the core may rewrite; they go back to the
    // boxes only when the result went into the selection.
    ConversionControls controls{group_.Text2->text().toStdString(), group_.Text3->text().toStdString(),
                                group_.Slider1->value(), w_.Action("MaintainAspect")->isChecked()};
    // Started by the Started hook; Progress repaints the bar at most once per kRepaintMs and
    // restarts it each time.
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
    // When pageCleared is set, the page is redrawn first, so the grid is drawn over a fresh page.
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
    // Surface() runs before the core, so a surface never painted is made white first.
    const ConversionResult result =
        dw::ConvertImageToDots(Surface(), controls, s.conversion, s.page, s.selection, hooks);
    if (result.intoSelection) {
        group_.Text2->setText(QString::fromStdString(controls.Text2));
        group_.Text3->setText(QString::fromStdString(controls.Text3));
    }
    // This final redraw replaces the scratch grid; the bar is then reset and the window hidden.
    w_.RedrawPage();
    ConvertWindow->ProgressBar1->setValue(0);
    ConvertWindow->hide();
}

void ImageCommands::ApplySizeRule(void (*rule)(SizeBoxes&, ImageConversion&, int, int, bool)) {
    ImageState& s = state_;
    // The rule may rewrite either box and the conversion record, given the page bounds and the
    // aspect lock.
    SizeBoxes boxes{group_.Text2->text().toStdString(), group_.Text3->text().toStdString()};
    rule(boxes, s.conversion, s.page.PageMaxX, s.page.PageMaxY, w_.Action("MaintainAspect")->isChecked());
    // Only a box the rule rewrote is set, so the caret stays where it is.
    if (group_.Text2->text().toStdString() != boxes.Text2) group_.Text2->setText(QString::fromStdString(boxes.Text2));
    if (group_.Text3->text().toStdString() != boxes.Text3) group_.Text3->setText(QString::fromStdString(boxes.Text3));
}

void ImageCommands::Text2_Change() { ApplySizeRule(WidthRule); }

void ImageCommands::Text3_LostFocus() { ApplySizeRule(HeightRule); }

void ImageCommands::Lighten_Click() {
    // Made once, on first use; later calls only place it and show it again.
    if (!Contrast) {
        Contrast = new ContrastSet(desktop_.twipsPerPixelX, desktop_.twipsPerPixelY);
        // onActivate refills the box from the slider each time the window becomes active.
        Contrast->onActivate = [this] { ContrastSet_Activate(); };
        connect(Contrast->Text1, &QLineEdit::textChanged, this, [this] { ContrastText_Change(); });
    }
    PlaceOverMiddle(Contrast, &w_.Widget());
    ShowActive(Contrast);
    // Also called directly, so the box shows the slider's current value as soon as the window is
    // shown.
    ContrastSet_Activate();
}

void ImageCommands::ContrastSet_Activate() {
    QLineEdit& box = *Contrast->Text1;
    box.setText(QString::number(group_.Slider1->value()));
    // All of it selected, the caret at the start, so that typing replaces it.
    box.setSelection(static_cast<int>(box.text().size()), -static_cast<int>(box.text().size()));
}

void ImageCommands::ContrastText_Change() {
    // The outcome holds either text to put back in the box or a slider value, and only a text the
    // rule accepts moves the slider.
    const ContrastOutcome outcome = ContrastRule(Contrast->Text1->text().toStdString());
    if (outcome.rewrite) {
        // The rule runs again on its own text.
        Contrast->Text1->setText(QString::fromStdString(*outcome.rewrite));
        return;
    }
    group_.Slider1->setValue(*outcome.slider);
}

}  // namespace dw
