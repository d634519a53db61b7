/*
 * Builds and runs the equation editor window. The constructor lays out the equation panel and its
 * key pad in twips, connects the buttons and boxes, and puts an upper-casing key filter on the
 * typed boxes. A key pad press puts its token at the caret in the equation. "Solve!"
 * (cmdSolve_Click) has the chart window place the plot area, evaluates the interval boxes through
 * SolveEq, checks spans, scales and sample count, and then draws the grid and the curve into the
 * page. SolveEq and StopSolve share pending_: once one box fails, later SolveEq calls return 0
 * until StopSolve or a reset clears it.
 */
#include "charts/ui/frmGraph.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "charts/core/EquationText.h"
#include "charts/ui/ChartCommands.h"
#include "charts/ui/ChartWidgets.h"
#include "charts/ui/Graph.h"
#include "ground/core/Numbers.h"
#include "page/ui/PageWindow.h"
#include "platform/DesktopServices.h"

namespace dw {

namespace {

// Key pad geometry, twips on the panel.
constexpr int kKeyColumns[] = {3360, 3960, 4560, 5160, 5760};
// A key's Row and Column are 1-based indexes into these tables; rows 1 to 4 are 360 apart and 255
// high, and from row 5 on they are 480 apart and 375 high.
constexpr int kKeyRows[] = {960, 1320, 1680, 2040, 2400, 2880, 3360, 3840};
constexpr int kKeyWidth = 495;
// Text colour that SolveEq gives a box whose text the evaluator could not read.
constexpr QColor kUnreadable(150, 0, 0);

// The pictures of the root and the three reciprocal functions.
QIcon KeyFacePicture(KeyFace face) {
    // The size matches the icon size the constructor sets, so the picture is not scaled.
    QPixmap pixmap(36, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    // Draws a root sign from left: a short tick, down to 19, up to 3, then a bar 13 wide, with an
    // x centred under the bar.
    auto radical = [&](double left) {
        QPainterPath sign;
        sign.moveTo(left, 12);
        sign.lineTo(left + 3, 10);
        sign.lineTo(left + 7, 19);
        sign.lineTo(left + 11, 3);
        sign.lineTo(left + 24, 3);
        p.drawPath(sign);
        p.drawText(QRectF(left + 11, 3, 14, 17), Qt::AlignCenter, "x");
    };
    switch (face) {
        case KeyFace::SquareRoot:
            radical(6);
            break;
        // The sign moves 2 to the right to leave room for the small n above its tick.
        case KeyFace::NthRoot: {
            radical(8);
            QFont small = font;
            small.setPixelSize(9);
            p.setFont(small);
            p.drawText(QRectF(2, 0, 10, 11), Qt::AlignCenter, "n");
            break;
        }
        case KeyFace::Cosecant:
            p.drawText(pixmap.rect(), Qt::AlignCenter, "csc");
            break;
        case KeyFace::Secant:
            p.drawText(pixmap.rect(), Qt::AlignCenter, "sec");
            break;
        case KeyFace::Cotangent:
            p.drawText(pixmap.rect(), Qt::AlignCenter, "cot");
            break;
        // Caption keys keep an empty transparent picture; the constructor does not ask for one.
        case KeyFace::Caption:
            break;
    }
    return QIcon(pixmap);
}

// Works on a copy of the button's font and returns it, so only the size and weight change; Default
// returns the font as it came.
QFont KeyFontOf(KeyFont kind, QFont font) {
    switch (kind) {
        case KeyFont::Digit:
            font.setPointSizeF(8.25);
            font.setBold(true);
            break;
        case KeyFont::PlusMinus:
            font.setPointSizeF(13.5);
            break;
        case KeyFont::Point:
            font.setPointSizeF(24);
            font.setBold(true);
            break;
        case KeyFont::Function:
            font.setPointSizeF(9.75);
            break;
        case KeyFont::Large:
            font.setPointSizeF(14.25);
            break;
        case KeyFont::Default:
            break;
    }
    return font;
}

// Only the Text role of the box's palette changes, so its other colours stay as they are.
void SetTextColour(QLineEdit* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

// findChildren searches all descendants, so the parentWidget test is what keeps grandchildren and
// the container itself out.
void EnableContainerObjects(QWidget* form, QWidget* container, bool enabled) {
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->parentWidget() == container) control->setEnabled(enabled);
    }
}

frmGraph::frmGraph(ChartCommands& charts) : ChartWindow(charts, "frmGraph", "Equation Editor") {
    // Twips are turned into pixels with the desktop's twips per pixel on each axis.
    const double tx = charts_.Desktop().twipsPerPixelX, ty = charts_.Desktop().twipsPerPixelY;
    auto place = [&](QWidget* widget, int left, int top, int width, int height) {
        PlaceTwips(widget, QRect(left, top, width, height), tx, ty);
    };

    // Every control but lblStatus is made on this frame, so disabling the frame's children during
    // a solve greys the boxes and the key pad while the status line stays enabled.
    pctcontainer = Named<QFrame>("pctcontainer", "Equation", this);
    place(pctcontainer, 120, 120, 6855, 4215);
    QWidget* panel = pctcontainer;
    auto label = [&](const char* name, const char* caption, int left, int top, int width) {
        auto* l = Named<QLabel>(name, caption, caption, panel);
        place(l, left, top, width, 285);
        return l;
    };
    auto box = [&](const char* name, const char* accessible, const char* text, int left, int top, int width) {
        auto* b = Named<QLineEdit>(name, accessible, text, panel);
        place(b, left, top, width, 315);
        return b;
    };
    auto button = [&](const char* name, const char* caption, int left, int top, int width) {
        auto* b = Named<QPushButton>(name, caption, caption, panel);
        place(b, left, top, width, 375);
        return b;
    };
    lblEquation = label("lblEquation", "Equation:", 120, 120, 1200);
    lblY = label("lblY", "y =", 120, 360, 360);
    Equation = box("Equation", "Equation", "X", 480, 360, 4215);
    Command27 = button("Command27", "Clear", 5640, 330, 855);
    lblFrom = label("lblFrom", "From:", 120, 840, 720);
    lblTo = label("lblTo", "To:", 1920, 840, 720);
    lblFromX = label("lblFromX", "x =", 120, 1080, 360);
    txtFromX = box("txtFromX", "From x =", "-10", 480, 1080, 675);
    Label3 = label("Label3", "Range", 1200, 1080, 720);
    lblToX = label("lblToX", "x =", 1920, 1080, 360);
    txtToX = box("txtToX", "To x =", "10", 2280, 1080, 675);
    lblFromY = label("lblFromY", "y =", 120, 1440, 360);
    txtFromY = box("txtFromY", "From y =", "-10", 480, 1440, 675);
    Label4 = label("Label4", "Domain", 1200, 1440, 720);
    lblToY = label("lblToY", "y =", 1920, 1440, 360);
    txtToY = box("txtToY", "To y =", "10", 2280, 1440, 675);
    lblClarity = label("lblClarity", "Resolution:", 120, 1800, 1200);
    // Unlike the other boxes, the resolution box sits on the line below its label.
    txtClarity = box("txtClarity", "Resolution:", "1", 480, 2040, 675);
    Command2 = button("Command2", "Reset", 2160, 2010, 855);
    ScaleOn = Named<QCheckBox>("ScaleOn", "Scale On", "Scale On", panel);
    place(ScaleOn, 120, 2520, 1200, 315);
    Label1 = label("Label1", "X Scale Factor:", 1320, 2520, 1200);
    XScaleFactor = box("XScaleFactor", "X Scale Factor:", "1", 2520, 2520, 675);
    Label2 = label("Label2", "Y Scale Factor:", 1320, 2880, 1200);
    YScaleFactor = box("YScaleFactor", "Y Scale Factor:", "1", 2520, 2880, 675);
    cmdSolve = button("cmdSolve", "Solve!", 120, 3360, 1335);
    Command1 = button("Command1", "Exit", 1680, 3360, 1335);
    // Each label is tied to the box it names.
    for (auto [l, b] : {std::pair{lblY, Equation}, {lblFromX, txtFromX}, {lblToX, txtToX}, {lblFromY, txtFromY},
                        {lblToY, txtToY}, {lblClarity, txtClarity}, {Label1, XScaleFactor},
                        {Label2, YScaleFactor}}) {
        l->setBuddy(b);
    }

    // For example, a key in row 5, column 2 lands at 3960, 2880 and is 495 by 375 twips.
    for (const KeyPadKey& key : KeyPad()) {
        const QString caption = QString::fromUtf8(key.Caption);
        auto* b = Named<QPushButton>(key.Name, QString::fromUtf8(key.Accessible), caption, panel);
        // The caret stays in the equation while the key pad is used.
        b->setFocusPolicy(Qt::NoFocus);
        if (*key.Tooltip) b->setToolTip(key.Tooltip);
        if (key.Face != KeyFace::Caption) {
            b->setIcon(KeyFacePicture(key.Face));
            b->setIconSize(QSize(36, 22));
        }
        b->setFont(KeyFontOf(key.Font, b->font()));
        place(b, kKeyColumns[key.Column - 1], kKeyRows[key.Row - 1], kKeyWidth, key.Row <= 4 ? 255 : 375);
        const char* token = key.Token;
        connect(b, &QPushButton::clicked, this, [this, token] { KeyPad_Click(token); });
        KeyPadButtons[key.Name] = b;
    }

    // The status line shows changing text: it has no fixed accessible name,
    // so a screen reader reads what it says.
    lblStatus = Named<QLabel>("lblStatus", "", "", this);
    place(lblStatus, 120, 4680, 6600, 285);
    // Labels the desktop's font sets wider than their places widen, and what
    // stands after them on their line moves over.
    FitTexts(this);
    // Form_Load sets the same size again when the window is loaded.
    resize(450, 380);

    OnClicked(Command27, this, &frmGraph::Command27_Click);
    OnClicked(Command2, this, &frmGraph::Command2_Click);
    OnClicked(Command1, this, &frmGraph::Command1_Click);
    OnClicked(cmdSolve, this, &frmGraph::cmdSolve_Click);
    // textChanged also fires for setText, so when a handler refills its own box it runs once more
    // and then finds the box filled.
    connect(txtClarity, &QLineEdit::textChanged, this, [this] { txtClarity_Change(); });
    connect(XScaleFactor, &QLineEdit::textChanged, this, [this] { XScaleFactor_Change(); });
    connect(YScaleFactor, &QLineEdit::textChanged, this, [this] { YScaleFactor_Change(); });
    // Only these five boxes are upper-cased; the resolution and scale factor boxes are not
    // filtered.
    for (QLineEdit* typed : {Equation, txtFromX, txtFromY, txtToX, txtToY}) typed->installEventFilter(this);
}

// Any other event goes to the base filter. A single typed character without Ctrl or Alt is
// replaced by its upper case when that differs, and the original key is swallowed; "x" becomes
// "X", the name the solve sets with SetVariable.
bool frmGraph::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Returning false lets the box handle the key as usual.
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const char16_t upper = UpperCase(text[0].unicode());
    if (upper == text[0].unicode()) return false;
    static_cast<QLineEdit*>(watched)->insert(QString(QChar(upper)));
    return true;
}

void frmGraph::Form_Load() {
    // Topmost by its window flags, below the chart window; the focus goes
    // to the equation, and the window takes the keyboard once it shows.
    resize(450, 380);
    PlaceBesideMainWindow(this, &charts_.MainWindow(), 420);
    Equation->setFocus();
}

void frmGraph::Form_Activate() { Equation->setFocus(); }

// The token is kept in KeyToken because InsertToken reads it from there.
void frmGraph::KeyPad_Click(const char* token) {
    KeyToken = QString::fromUtf8(token);
    InsertToken();
    Equation->setFocus();
}

// For example, with "X+1" and "+1" selected (start 1), the token "*" gives "X*+1".
void frmGraph::InsertToken() {
    // A selected text stays: the token goes in front of it.
    if (Equation->hasSelectedText()) {
        const int start = Equation->selectionStart();
        Equation->deselect();
        Equation->setCursorPosition(start);
    }
    Equation->insert(KeyToken);
}

// "Clear" puts back the equation the constructor starts with.
void frmGraph::Command27_Click() { Equation->setText("X"); }

// Puts back the texts the constructor starts with; none is empty, so the change handlers leave
// them alone.
void frmGraph::Command2_Click() {
    txtClarity->setText("1");
    txtToX->setText("10");
    txtToY->setText("10");
    txtFromX->setText("-10");
    txtFromY->setText("-10");
    XScaleFactor->setText("1");
    YScaleFactor->setText("1");
}

// Only hides: the window and its texts stay for the next time it is shown.
void frmGraph::Command1_Click() { hide(); }

// An emptied box becomes "1" at once, and a text whose leading number is not above 0 also becomes
// "1", so the resolution read at solve time is positive.
void frmGraph::txtClarity_Change() {
    if (txtClarity->text().isEmpty()) txtClarity->setText("1");
    if (LeadingNumber(Text(txtClarity)) <= 0) SetBoxText(txtClarity, QString("1"));
}

// The scale factor boxes are only kept from being empty; their texts are not checked.
void frmGraph::XScaleFactor_Change() {
    if (XScaleFactor->text().isEmpty()) XScaleFactor->setText("1");
}

void frmGraph::YScaleFactor_Change() {
    if (YScaleFactor->text().isEmpty()) YScaleFactor->setText("1");
}

// With detail "Equation" and status "y=X" the line reads "Equation: y=X"; with no detail it is the
// status after a single space.
void frmGraph::SetStatus(const QString& detail, const QString& status) {
    lblStatus->setText((detail.isEmpty() ? detail : detail + ":") + " " + status);
}

// With an error pending it returns 0 without evaluating, so only the first failing box's error is
// kept. Otherwise it takes the evaluator's error state, even when there is none, and colours the
// box by it.
double frmGraph::SolveEq(QLineEdit* box) {
    if (pending_.Number != 0) return 0;
    ExpressionEvaluator& evaluator = charts_.Evaluator();
    const double value = evaluator.Evaluate(Text(box));
    pending_ = evaluator.Error();
    SetTextColour(box, pending_.Unreadable() ? kUnreadable : QColor(Qt::black));
    return value;
}

// The window hides while the prompt shows, then comes back. Clearing pending_ lets the next solve
// evaluate, and the panel is enabled again even when the error came before it was disabled.
void frmGraph::StopSolve(const EvalError& error) {
    hide();
    charts_.Desktop().prompts.ShowTitled(error.Description, PromptIcon::Critical, PromptButtons::Ok, "Error");
    pending_ = {};
    show();
    EnableContainerObjects(this, pctcontainer, true);
}

void frmGraph::cmdSolve_Click() {
    ChartState& s = charts_.State();
    SelectionState& sel = s.selection;
    GraphArea& area = s.graph;
    // An error left by an earlier solve would otherwise turn every box of this one into 0.
    pending_ = {};
    // The plot leaves an eighth of the width and a sixth of the height of the
    // selection for its ticks and margins.
    switch (charts_.GraphWindow().PlaceArea(8, 6)) {
        case Graph::AreaPlacing::Placed:
            break;
        case Graph::AreaPlacing::NotNumbers:
            return StopSolve({13, "The plot's size in the chart window (Horizontal Dots and Vertical Dots) "
                                  "must be numbers of dots."});
        case Graph::AreaPlacing::TooLarge:
            return StopSolve({6, "Overflow: the plot's size or place is too large."});
    }
    // The equation is written back so the box shows the text that is evaluated and plotted.
    const QString equation = Q(InsertImplicitMultiplication(Text(Equation)));
    SetBoxText(Equation, equation);
    // From here on, every return goes through StopSolve or reaches the end, and both enable the
    // panel again.
    EnableContainerObjects(this, pctcontainer, false);

    // The resolution is read as a leading number, not evaluated as an expression.
    plot_.Resolution = LeadingNumber(Text(txtClarity));
    // Once one of these boxes fails, the ones after it are not evaluated and get 0.
    plot_.FromX = SolveEq(txtFromX);
    plot_.FromY = SolveEq(txtFromY);
    plot_.ToX = SolveEq(txtToX);
    plot_.ToY = SolveEq(txtToY);
    if (const auto error = SetPlotSpans(plot_)) return StopSolve(*error);
    // A box the evaluator could not read stops the solve with its message.
    if (pending_.Number != 0) return StopSolve(pending_);
    if (const auto error = SetPlotScales(plot_, area)) return StopSolve(*error);
    // Nothing here means the resolution needs more samples than kMaxSamples allows.
    const auto lastSample = LastSampleIndex(area, plot_);
    if (!lastSample) {
        return StopSolve({1, "The resolution asks for too many samples: a plot takes at most " +
                                 std::to_string(kMaxSamples) + "."});
    }
    ExpressionEvaluator& evaluator = charts_.Evaluator();
    // X must be set before the trial below evaluates the equation.
    evaluator.SetVariable("X", 0, 0);
    if (evaluator.Error().Number != 0) return StopSolve(evaluator.Error());

    // The trial at X = 0: an equation that cannot be read stops here; one
    // that only has no value at 0 (1/X) is plotted.
    pending_ = {};
    SolveEq(Equation);
    if (pending_.Unreadable()) return StopSolve(pending_);
    // Cleared so the trial's error does not turn the scale factors into 0.
    pending_ = {};

    // When Scale On is off, both factors stay 0.
    double xFactor = 0, yFactor = 0;
    if (ScaleOn->isChecked()) {
        yFactor = SolveEq(YScaleFactor);
        xFactor = SolveEq(XScaleFactor);
    }
    DrawGrid(s.page.PageDots, area, plot_, ScaleOn->isChecked(), xFactor, yFactor);

    pending_ = {};
    const std::string text = Text(Equation);
    // For each sample x, X is set and the equation evaluated; an evaluator error gives no value
    // for that x, so a point such as 1/X at 0 is left out.
    GraphEq(s.page.PageDots, area, plot_, *lastSample, [&](double x) -> std::optional<double> {
        evaluator.SetVariable("X", x, 0);
        const double y = evaluator.Evaluate(text);
        if (evaluator.Error().Number != 0) return std::nullopt;
        return y;
    });
    // The page is redrawn only after the grid and the curve are both in it.
    w_.RedrawPage();

    EnableContainerObjects(this, pctcontainer, true);
    // The status line shows the equation in the evaluator's own formatting.
    SetStatus("Equation", "y=" + Q(evaluator.Format(text)));
    // A lifted selection carries the plot.
    RefreshSelectionFromPage(s.page.PageDots, sel);
}

}  // namespace dw
