#include "tools/ui/PolyStyle.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "ground/core/Numbers.h"
#include "ground/ui/Named.h"
#include "ground/ui/QuietWindows.h"
#include "page/ui/Canvas.h"
#include "tools/ui/ToolButtons.h"
#include "tools/ui/ToolWindow.h"

namespace dw {

namespace {

// The presets as they stand from the top: index, tooltip, top and size in
// twips, number of sides and whether the choice is the box tool.
struct Preset {
    int index;
    const char* name;
    int top;
    int width;
    int height;
    int16_t sides;
    bool rectangle;
};
constexpr Preset kPresets[] = {
    {0, "Triangle", 120, 570, 435, 3, false},  {1, "Rectangle", 720, 540, 435, 4, true},
    {5, "Trapezoid", 1320, 570, 435, 4, false}, {2, "Pentagon", 1920, 525, 450, 5, false},
    {3, "Hexagon", 2520, 525, 450, 6, false},   {4, "Octagon", 3120, 525, 450, 8, false},
};

const Preset& PresetOf(int index) {
    for (const Preset& p : kPresets) {
        if (p.index == index) return p;
    }
    return kPresets[0];
}

// The corners of the preset's outline inside a w x h picture.
QPolygonF Outline(const Preset& preset, double w, double h) {
    const double m = 4;
    if (preset.index == 1) return QPolygonF(QRectF(m, m + 2, w - 2 * m, h - 2 * m - 4));
    if (preset.index == 5) {
        return QPolygonF({QPointF(m + 8, m + 2), QPointF(w - m - 8, m + 2), QPointF(w - m, h - m - 2),
                          QPointF(m, h - m - 2)});
    }
    // A regular shape with a horizontal bottom side.
    QPolygonF corners;
    const int n = preset.sides;
    const double r = std::min(w, h) / 2 - m + 1;
    const double start = M_PI / 2 + M_PI / n;
    for (int k = 0; k < n; ++k) {
        const double a = start + 2 * M_PI * k / n;
        corners << QPointF(w / 2 + r * std::cos(a), h / 2 + 1 + r * std::sin(a));
    }
    return corners;
}

QPixmap PresetPicture(const Preset& preset, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(Outline(preset, size.width(), size.height()));
    return pixmap;
}

}  // namespace

PolyStyle::PolyStyle(ToolContext& tools)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), w_(tools) {
    setObjectName("PolyStyle");
    setWindowTitle("Polygon");
    setAccessibleName("Polygon");
    TakeNoKeyboard(this);
    const double tx = w_.desktop.twipsPerPixelX, ty = w_.desktop.twipsPerPixelY;

    // The mark of the preset chosen last: a blue frame around its picture.
    setStyleSheet("QToolButton { border: 1px solid #a0a0a0; background: white; }"
                  "QToolButton:checked { border: 3px solid #0000ff; background: #d8e4ff; }");
    for (const Preset& preset : kPresets) {
        auto* picture = new QToolButton(this);
        picture->setObjectName(QString("Image1_%1").arg(preset.index));
        picture->setToolTip(preset.name);
        picture->setAccessibleName(preset.name);
        // Reached by Tab from the box, but a click leaves the focus where it was.
        picture->setFocusPolicy(Qt::TabFocus);
        picture->setCheckable(true);
        PlaceTwips(picture, QRect(240, preset.top, preset.width, preset.height), tx, ty);
        const QSize inner = picture->size() - QSize(4, 4);
        picture->setIcon(QIcon(PresetPicture(preset, inner)));
        picture->setIconSize(inner);
        const int index = preset.index;
        connect(picture, &QToolButton::clicked, this, [this, index] { Image1_Click(index); });
        Image1[static_cast<size_t>(index)] = picture;
    }
    Label1 = new QLabel("Number of Sides?", this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    QFont small = Label1->font();
    small.setPixelSize(11);
    Label1->setFont(small);
    const int labelLeft = TwipsToWholePixels(120, tx);
    Label1->setGeometry(labelLeft, TwipsToWholePixels(3840, ty), kWidthPixels - labelLeft - 2,
                        TwipsToWholePixels(480, ty));
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setAccessibleName("Number of Sides?");
    PlaceTwips(Text1, QRect(360, 4320, 375, 285), tx, ty);
    // Typing and emptying from code both count, as every change does.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    Text1->installEventFilter(this);
    FitTexts(this);
    ResizeToOuter(this, QSize(kWidthPixels, kHeightPixels));
}

void PolyStyle::Image1_Click(int index) {
    if (index < 0 || index > 5) return;
    ToolFlags& t = w_.state.tools;
    t.PolygonToolOn = false;
    if (w_.state.view.Zoom == 2) {
        w_.desktop.prompts.Show("Polygon Functions not Available in Zoom mode", PromptIcon::Exclamation,
                                  PromptButtons::Ok);
        // The polygon button switches the tool off (or, from n-gon mode, on
        // again to wait for a new choice) and clears the marks.
        w_.window.Button("Command5")->click();
        return;
    }
    const Preset& preset = PresetOf(index);
    t.RectangleToolOn = false;
    t.PolygonSides = preset.sides;
    if (preset.rectangle)
        t.RectangleToolOn = true;
    else
        t.PolygonToolOn = true;
    ClearMarks();
    Image1[static_cast<size_t>(index)]->setChecked(true);
    w_.buttons->PolygonSidesChosen();
}

void PolyStyle::Text1_Change() {
    // A count the tool can draw: 1 to the largest 16-bit number. Anything
    // else counts as no choice, so a waiting polygon button goes on waiting.
    const std::optional<int16_t> count = ToInt16(TextNumber(Text1->text().toStdString()));
    w_.state.tools.PolygonSides = count && *count >= 1 ? *count : int16_t{0};
    w_.buttons->PolygonSidesChosen();
}

void PolyStyle::ClearMarks() {
    for (QToolButton* picture : Image1) picture->setChecked(false);
}

bool PolyStyle::Marked(int index) const {
    return index >= 0 && index <= 5 && Image1[static_cast<size_t>(index)]->isChecked();
}

void PolyStyle::Form_Activate() {
    // It is topmost by its window flags; its size is restored (its least size
    // where that is more) and the box emptied, which clears the count when the
    // box held text.
    ResizeToOuter(this, QSize(kWidthPixels, kHeightPixels));
    Text1->clear();
}

bool PolyStyle::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) Form_Activate();
    if (event->type() == QEvent::Hide) AllowKeyboard(this, false);
    return QWidget::event(event);
}

bool PolyStyle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::MouseButtonPress && !TakesKeyboard(this)) {
        AllowKeyboard(this, true);
        activateWindow();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dw
