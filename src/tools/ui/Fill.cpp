/*
 * Provides a palette window for editing the fill state's 6 x 6 pattern. FillPreview paints
 * FillPatternView in twips and reports pointer positions in twips. Fill turns those positions into
 * a column and row, and a press toggles that cell. The buttons call the core pattern functions,
 * and each change repaints the preview. A press first runs the move handler, so the toggled cell
 * is the one under the press.
 */
#include "tools/ui/Fill.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include "ground/core/Numbers.h"
#include "ground/ui/Named.h"
#include "ground/ui/QuietWindows.h"
#include "page/core/PageImage.h"
#include "tools/core/FillPatterns.h"

namespace dw {

namespace {

// Preview geometry, twips.
constexpr int kPreviewSize = 1850;
// Six cells of 300 twips span 1800 twips, inside the 1850-twip preview.
constexpr double kPatternCell = 300;
// A 120-twip radius gives a 240-twip disc, leaving a margin inside each 300-twip cell.
constexpr double kDotRadius = 120;

// An arrow face: a triangle pointing up or down.
QIcon ArrowFace(bool up) {
    // The triangles lie between 4 and 28 in a 32-pixel square, leaving a border around each.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (up)
        p.drawPolygon(QPolygonF({QPointF(16, 6), QPointF(28, 26), QPointF(4, 26)}));
    else
        p.drawPolygon(QPolygonF({QPointF(4, 6), QPointF(28, 6), QPointF(16, 26)}));
    return QIcon(pixmap);
}

}  // namespace

FillPreview::FillPreview(const FillState& fill, double twipsPerPixelX, double twipsPerPixelY, QWidget* parent)
    : QWidget(parent), fill_(fill), tx_(twipsPerPixelX), ty_(twipsPerPixelY) {
    setObjectName("Picture1");
    setAccessibleName("Pattern");
    setMouseTracking(true);
    // The paint event fills its whole area with white first, so no background is needed.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FillPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Drawn in twips, with lines one pixel wide.
    p.scale(1 / tx_, 1 / ty_);
    const double w = width() * tx_, h = height() * ty_;
    // The paper's raster grey, whatever the desktop's palette.
    QPen grid(QColor(PageColours{}.rasterLine), 0);
    p.setPen(grid);
    for (double i = 0; i <= h; i += kPatternCell) p.drawLine(QPointF(1, i), QPointF(w, i));
    for (double j = 0; j <= w; j += kPatternCell) p.drawLine(QPointF(j, 1), QPointF(j, h));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::black);
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 6; ++r) {
            // Only cells holding 4 get a disc.
            if (fill_.FillPatternView[c][r] != 4) continue;
            // The disc centres on its cell: column 2 gives 150 + 600 = 750 twips.
            p.drawEllipse(QPointF(150 + kPatternCell * c, 150 + kPatternCell * r), kDotRadius, kDotRadius);
        }
    }
}

void FillPreview::mouseMoveEvent(QMouseEvent* event) {
    // Pixels are converted to twips, so the handlers divide by the cell size directly; pixel 20 at
    // tx = 15 is 300 twips.
    emit MouseMove(event->position().x() * tx_, event->position().y() * ty_);
}

void FillPreview::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->position().x() * tx_, event->position().y() * ty_);
}

Fill::Fill(FillState& fill, double twipsPerPixelX, double twipsPerPixelY)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), fill_(fill) {
    setObjectName("Fill");
    setWindowTitle("Fill");
    setAccessibleName("Fill");
    TakeNoKeyboard(this);
    auto place = [&](QWidget* w, int left, int top, int width, int height) {
        PlaceTwips(w, QRect(left, top, width, height), twipsPerPixelX, twipsPerPixelY);
    };
    Picture1 = new FillPreview(fill_, twipsPerPixelX, twipsPerPixelY, this);
    place(Picture1, 480, 120, kPreviewSize, kPreviewSize);
    auto button = [&](const QString& name, const QString& caption, const QString& accessible) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAccessibleName(accessible);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Command4 = button("Command4", "", "Previous pattern");
    Command4->setIcon(ArrowFace(true));
    place(Command4, 2520, 600, 375, 375);
    Command5 = button("Command5", "", "Next pattern");
    Command5->setIcon(ArrowFace(false));
    place(Command5, 2520, 960, 375, 375);
    // Each icon is 4 pixels smaller than its button, measured after placement.
    for (QPushButton* arrow : {Command4, Command5}) arrow->setIconSize(arrow->size() - QSize(4, 4));
    Command3 = button("Command3", "Clear", "Clear");
    place(Command3, 120, 2160, 735, 375);
    Command1 = button("Command1", "Solid", "Solid");
    place(Command1, 1080, 2160, 735, 375);
    Command2 = button("Command2", "Close", "Close");
    place(Command2, 2040, 2160, 735, 375);

    // Topmost at 100, 100 screen pixels until the main window's layout places it.
    move(100, 100);
    FitTexts(this);
    // This size is applied after FitTexts, so it acts as the least size.
    ResizeToOuter(this, QSize(kWidthPixels, kHeightPixels));

    OnClicked(Command1, this, &Fill::Command1_Click);
    OnClicked(Command2, this, &Fill::Command2_Click);
    OnClicked(Command3, this, &Fill::Command3_Click);
    OnClicked(Command4, this, &Fill::Command4_Click);
    OnClicked(Command5, this, &Fill::Command5_Click);
    connect(Picture1, &FillPreview::MouseMove, this,
            [this](double x, double y) { Picture1_MouseMove(x, y); });
    connect(Picture1, &FillPreview::MouseDown, this, [this](double x, double y) {
        // The press acts on the cell under the pointer, as the last move left it.
        Picture1_MouseMove(x, y);
        Picture1_MouseDown();
    });
}

void Fill::Form_Load() {
    ResizeToOuter(this, QSize(kWidthPixels, kHeightPixels));
    show();
}

void Fill::Command1_Click() {
    ChooseSolidPattern(fill_);
    Picture1->update();
}

void Fill::Command2_Click() { hide(); }

void Fill::Command3_Click() {
    ClearPattern(fill_);
    Picture1->update();
}

void Fill::Command4_Click() {
    ChoosePreviousPattern(fill_);
    Picture1->update();
}

void Fill::Command5_Click() {
    ChooseNextPattern(fill_);
    Picture1->update();
}

void Fill::Picture1_MouseMove(double x, double y) {
    // Positions of -1 or below leave the last cell in place. For example, x = 450 divides to 1.5
    // before Int.
    if (x > -1 && y > -1) {
        PatternCol = static_cast<int>(Int(x / kPatternCell));
        PatternRow = static_cast<int>(Int(y / kPatternCell));
    }
}

void Fill::Picture1_MouseDown() {
    // The preview repaints only when the toggle reports a change.
    if (TogglePatternCell(fill_, PatternCol, PatternRow)) Picture1->update();
}

}  // namespace dw
