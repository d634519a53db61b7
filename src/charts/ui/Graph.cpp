/*
 * The chart window builds its controls, keeps the list of values and the size boxes, and turns
 * Draw Graph into a chart on the page. Form_Load and Form_Activate fill the size boxes from the
 * embosser setup (or the page size), and the boxes' change handlers hold typed numbers to their
 * limits. Draw Graph places the graph area, in the selection when the select tool is on, and
 * builds a ChartInput and ChartTools whose presses click the fill palette's buttons. It then runs
 * Graphing, refreshes the selection and redraws the page. GraphDataIndex in the shared GraphArea
 * follows the list's insertion point, and Exit, closing and the Equation Editor button all go
 * through the graph tool's toggle.
 */
#include "charts/ui/Graph.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "charts/core/ChartArea.h"
#include "charts/core/Graphing.h"
#include "charts/ui/ChartCommands.h"
#include "charts/ui/ChartWidgets.h"
#include "charts/ui/frmGraph.h"
#include "documents/ui/EmbosserDialogs.h"
#include "ground/core/Numbers.h"
#include "ground/ui/TextBoxes.h"
#include "page/ui/PageWindow.h"
#include "platform/DesktopServices.h"
#include "tools/ui/Fill.h"
#include "tools/ui/ToolButtons.h"
#include "tools/ui/ToolPalettes.h"

namespace dw {

// The frames are built before the layout that places them and before the tab order that names
// their controls; the signals are connected last, once every control exists.
Graph::Graph(ChartCommands& charts) : ChartWindow(charts, "Graph", "Graph") {
    BuildDataFrame();
    BuildDimensionsFrame();
    BuildTypeFrame();
    LayOutColumns();
    ConnectControls();
}

// The list of values with its box, count and buttons.
void Graph::BuildDataFrame() {
    Frame3 = Named<QGroupBox>("Frame3", "Data", "Data", this);
    Label2 = Named<QLabel>("Label2", "Item", "Item");
    // The count changes: a screen reader reads the number it shows.
    Label1 = Named<QLabel>("Label1", "", "");
    Label3 = Named<QLabel>("Label3", "Value", "Value");
    Text1 = Named<PlainTextBox>("Text1", "Value");
    Text1->setTabChangesFocus(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One line high with no scroll bars: Text1_Change takes a line end out of the text as soon as
    // it arrives, so the box only ever shows one line.
    Text1->setFixedHeight(Text1->fontMetrics().height() + 10);
    Data = Named<QListWidget>("Data", "Data");
    Command3 = Named<QPushButton>("Command3", "Insert", "Insert");
    Command4 = Named<QPushButton>("Command4", "Clear All", "Clear All");
    Command5 = Named<QPushButton>("Command5", "Delete", "Delete");
    auto* data = new QGridLayout(Frame3);
    data->addWidget(Label2, 0, 0);
    data->addWidget(Label1, 0, 1);
    data->addWidget(Label3, 1, 0, 1, 2);
    data->addWidget(Text1, 2, 0, 1, 2);
    data->addWidget(Data, 3, 0, 1, 2);
    data->addWidget(Command3, 4, 0);
    data->addWidget(Command5, 4, 1);
    data->addWidget(Command4, 5, 0, 1, 2);
}

// The chart's size in dots and the bar separation.
void Graph::BuildDimensionsFrame() {
    Frame2 = Named<QGroupBox>("Frame2", "Dimensions", "Dimensions", this);
    Label4 = Named<QLabel>("Label4", "Horizontal Dots:", "Horizontal Dots:");
    Label5 = Named<QLabel>("Label5", "Vertical Dots:", "Vertical Dots:");
    Label6 = Named<QLabel>("Label6", "Bar Separation:", "Bar Separation:");
    Label7 = Named<QLabel>("Label7", "1-4", "1-4");
    HAxisDots = Named<QLineEdit>("HAxisDots", "Horizontal Dots:");
    VAxisDots = Named<QLineEdit>("VAxisDots", "Vertical Dots:");
    GetBarSep = Named<QLineEdit>("GetBarSep", "Bar Separation:", "1");
    Label4->setBuddy(HAxisDots);
    Label5->setBuddy(VAxisDots);
    Label6->setBuddy(GetBarSep);
    // Label3 and Text1 come from BuildDataFrame, which the constructor runs before this frame.
    Label3->setBuddy(Text1);
    for (QLineEdit* box : {HAxisDots, VAxisDots, GetBarSep}) box->setMaximumWidth(56);
    auto* dims = new QGridLayout(Frame2);
    dims->addWidget(Label4, 0, 0);
    dims->addWidget(HAxisDots, 0, 1, 1, 2);
    dims->addWidget(Label5, 1, 0);
    dims->addWidget(VAxisDots, 1, 1, 1, 2);
    dims->addWidget(Label6, 2, 0);
    dims->addWidget(GetBarSep, 2, 1);
    dims->addWidget(Label7, 2, 2);
}

// The kind of chart, Auto Fill and the window's buttons.
void Graph::BuildTypeFrame() {
    Frame1 = Named<QGroupBox>("Frame1", "Type", "Type", this);
    Bar = Named<QRadioButton>("Bar", "Bar", "Bar");
    Pie = Named<QRadioButton>("Pie", "Pie", "Pie");
    gLine = Named<QRadioButton>("gLine", "Line", "Line");
    auto* type = new QHBoxLayout(Frame1);
    for (QRadioButton* option : {Bar, Pie, gLine}) type->addWidget(option);

    AutoFill = Named<QCheckBox>("AutoFill", "Auto Fill", "Auto Fill", this);
    Command1 = Named<QPushButton>("Command1", "Draw Graph", "Draw Graph", this);
    Command2 = Named<QPushButton>("Command2", "Exit", "Exit", this);
    Command6 = Named<QPushButton>("Command6", "Equation Editor", "Equation Editor", this);
}

// The data on the left, the rest on the right; Tab follows the reading order.
void Graph::LayOutColumns() {
    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(Frame1);
    right->addWidget(AutoFill);
    right->addStretch();
    right->addWidget(Command6);
    right->addWidget(Command2);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Frame3);
    left->addWidget(Command1);
    columns->addLayout(left);
    columns->addLayout(right);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addLayout(columns);
    resize(320, 320);
    // Each setTabOrder call chains one control to the next, so Tab runs through this list from the
    // value box to Exit.
    QWidget* const order[] = {Text1,     Data, Command3, Command5, Command4, Command1, HAxisDots, VAxisDots,
                              GetBarSep, Bar,  Pie,      gLine,    AutoFill, Command6, Command2};
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void Graph::ConnectControls() {
    OnClicked(Command1, this, &Graph::Command1_Click);
    OnClicked(Command2, this, &Graph::Command2_Click);
    OnClicked(Command3, this, &Graph::Command3_Click);
    OnClicked(Command4, this, &Graph::Command4_Click);
    OnClicked(Command5, this, &Graph::Command5_Click);
    OnClicked(Command6, this, &Graph::Command6_Click);
    connect(Data, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection, as Insert and Delete do, fires this signal with nothing
        // selected, so Data_Click does not run then.
        if (!Data->selectedItems().isEmpty()) Data_Click(Data->row(Data->selectedItems().front()));
    });
    // This fires on every edit, including the clear() inside Text1_Change, which then finds no
    // line end and returns.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { Text1_Change(); });
    connect(HAxisDots, &QLineEdit::textChanged, this, [this] { HAxisDots_Change(); });
    connect(VAxisDots, &QLineEdit::textChanged, this, [this] { VAxisDots_Change(); });
    connect(GetBarSep, &QLineEdit::textChanged, this, [this] { GetBarSep_Change(); });
}

void Graph::closeEvent(QCloseEvent* event) {
    // The window is never closed, only hidden. With the graph tool on, closing works like Exit, so
    // the tool's flag and button face follow the window.
    event->ignore();
    if (charts_.State().tools.GraphToolOn)
        Command2_Click();
    else
        hide();
}

double Graph::PageAcross() const {
    // The embosser setup's horizontal dots when its box holds a whole number, else the page's own
    // width.
    const auto n = WholeTextNumber(BoxBytes(charts_.Setup().HDots->text()));
    return n ? *n : charts_.State().page.PageDots.Width();
}

double Graph::PageDown() const {
    const auto n = WholeTextNumber(BoxBytes(charts_.Setup().VDots->text()));
    return n ? *n : charts_.State().page.PageDots.Height();
}

void Graph::FillSizeBoxes() {
    GraphArea& area = charts_.State().graph;
    // The width is stored only when the limit fits 16 bits; the box shows the stored width either
    // way.
    if (const auto width = ToInt16(SizeLimit(PageAcross()))) area.GraphWidth = *width;
    ShowText(HAxisDots, QString::number(area.GraphWidth));
    area.GraphHeight = SizeLimit(PageDown());
    ShowText(VAxisDots, Q(ShortestText(area.GraphHeight)));
}

void Graph::ShowCount() { Label1->setText(QString::number(Data->count())); }

void Graph::Form_Load() {
    PlaceBesideMainWindow(this, &charts_.MainWindow(), 60);
    Bar->setChecked(true);
    FillSizeBoxes();
    ShowCount();
    // The index is one past the last item, so an Insert with no row chosen appends.
    charts_.State().graph.GraphDataIndex = static_cast<int16_t>(Data->count());
}

void Graph::Form_Activate() {
    // Topmost by its window flags; it keeps its place.
    resize(320, 320);
    FillSizeBoxes();
    GraphArea& area = charts_.State().graph;
    if (const auto sep = WholeTextNumber(BoxBytes(GetBarSep->text()))) {
        // The separation is stored as the typed value plus 1: a "2" in the box gives GraphBarSep
        // 3. A box that is not a whole number leaves the stored value as it was.
        if (const auto n = ToInt16(*sep + 1)) area.GraphBarSep = *n;
    }
    ShowCount();
    area.GraphDataIndex = static_cast<int16_t>(Data->count());
    Text1->setFocus();
}

// With the select tool on, the selection's size (less the given parts for the chart's margins)
// replaces the size boxes' text and its origin becomes the area's corner; otherwise the corner is
// (0, 0). The boxes are then read as the user left them or as just rewritten.
Graph::AreaPlacing Graph::PlaceArea(double widthPart, double heightPart) {
    ChartState& s = charts_.State();
    SelectionState& sel = s.selection;
    int x0 = 0, y0 = 0;
    if (sel.SelectToolOn) {
        PrepareSelectionArea(sel, s.view.Zoom);
        w_.ShowSelection();
        const SizeTexts texts = SelectionSizeTexts(sel, widthPart, heightPart);
        ShowText(HAxisDots, Q(texts.Width));
        ShowText(VAxisDots, Q(texts.Height));
        x0 = sel.SelOriginX;
        y0 = sel.SelOriginY;
    }
    const auto width = WholeTextNumber(BoxBytes(HAxisDots->text()));
    const auto height = WholeTextNumber(BoxBytes(VAxisDots->text()));
    if (!width || !height) return AreaPlacing::NotNumbers;
    if (!PlaceGraphArea(s.graph, *width, *height, x0, y0)) return AreaPlacing::TooLarge;
    return AreaPlacing::Placed;
}

void Graph::Command1_Click() {
    ChartState& s = charts_.State();
    // The chart leaves a ninth of the width and a fifth of the height of the
    // selection for its axes, ticks and margins.
    const AreaPlacing placing = PlaceArea(9, 5);
    if (placing == AreaPlacing::NotNumbers) {
        charts_.Desktop().prompts.Message("Horizontal Dots and Vertical Dots must be numbers of dots.");
        return;
    }
    // A TooLarge area draws nothing and shows no message, yet the selection and the page are still
    // refreshed below.
    if (placing == AreaPlacing::Placed) {
        ChartInput input;
        input.Data.reserve(Data->count());
        for (int i = 0; i < Data->count(); ++i) input.Data.push_back(BoxBytes(Data->item(i)->text()));
        // Pie wins over Line, and Bar is the kind when neither is checked.
        input.Kind = Pie->isChecked() ? ChartKind::Pie : gLine->isChecked() ? ChartKind::Line : ChartKind::Bar;
        // A partly checked box counts as Auto Fill on.
        input.AutoFill = AutoFill->checkState() != Qt::Unchecked;
        ToolPalettes& palettes = charts_.Palettes();
        // The presses click the fill palette's first and fifth buttons; their handlers change
        // s.fill while the chart draws.
        ChartTools tools{s.page.PageDots, s.points, s.fill, s.lineStyle.LineStyleIndex,
                         [&palettes] { palettes.LoadFill().Command1->click(); },
                         [&palettes] { palettes.LoadFill().Command5->click(); }};
        // A failure ends the chart quietly, keeping what it drew.
        Graphing(tools, s.graph, input).DrawGraph();
    }
    // The selection carries the chart, so moving it moves the chart.
    RefreshSelectionFromPage(s.page.PageDots, s.selection);
    w_.RedrawPage();
}

void Graph::ToggleGraphTool() {
    // The flag, the tool button's face and the window's visibility change together, so they always
    // agree after the toggle.
    bool& on = charts_.State().tools.GraphToolOn;
    on = !on;
    SetToolFace(*w_.Button(ToolButtonName(Tool::Graph)), on);
    setVisible(on);
}

void Graph::Command2_Click() { ToggleGraphTool(); }

void Graph::Command6_Click() {
    charts_.EquationEditor().show();
    // With the graph tool on, the toggle turns it off and hides this window behind the editor.
    ToggleGraphTool();
}

void Graph::Command3_Click() {
    GraphArea& area = charts_.State().graph;
    const QList<QListWidgetItem*> selected = Data->selectedItems();
    // The new item goes at the chosen row, pushing that row down, or at the end when no row is
    // chosen.
    area.GraphDataIndex = static_cast<int16_t>(selected.isEmpty() ? Data->count() : Data->row(selected.front()));
    // An empty box inserts "0", so Insert always adds an item.
    if (Text1->toPlainText().isEmpty()) Text1->setPlainText("0");
    Data->insertItem(area.GraphDataIndex, Text1->toPlainText());
    Text1->clear();
    Text1->setFocus();
    ShowCount();
    // With no row chosen, the next Insert appends unless a row is chosen again.
    Data->clearSelection();
}

void Graph::Command4_Click() {
    Data->clear();
    // The list is empty, so the index is 0 and the next item goes first.
    charts_.State().graph.GraphDataIndex = static_cast<int16_t>(Data->count());
    ShowCount();
    Text1->clear();
}

void Graph::Command5_Click() {
    const QList<QListWidgetItem*> selected = Data->selectedItems();
    if (selected.isEmpty()) return;
    // takeItem removes the row from the list and delete frees it; only the first chosen row goes.
    delete Data->takeItem(Data->row(selected.front()));
    Data->clearSelection();
    ShowCount();
    Text1->clear();
}

void Graph::Data_Click(int index) {
    charts_.State().graph.GraphDataIndex = static_cast<int16_t>(index);
    // The label shows the chosen row's place counting from 1 instead of the count: row 0 shows
    // "1". ShowCount brings the count back after the next Insert or Delete.
    Label1->setText(QString::number(index + 1));
}

void Graph::Text1_Change() {
    const QString text = Text1->toPlainText();
    qsizetype p = -1;
    // Finds the first line end, whether Enter was typed or text holding one was pasted.
    for (qsizetype i = 0; i < text.size() && p < 0; ++i) {
        const QChar c = text[i];
        if (c == '\n' || c == '\r' || c == QChar::ParagraphSeparator) p = i;
    }
    if (p < 0) return;
    // Enter in an empty box adds nothing; text after the line end is dropped.
    if (p > 0) {
        // The text before the line end is appended: "12\n5" adds "12" and drops "5".
        Data->addItem(text.left(p));
        charts_.State().graph.GraphDataIndex = static_cast<int16_t>(Data->count());
    }
    // Clearing fires textChanged again, and that run finds no line end and returns at once.
    Text1->clear();
    if (p > 0) {
        Text1->setFocus();
        ShowCount();
    }
}

namespace {

// A size box's rule: an empty box becomes "1"; a number above the limit
// gives way to it (the limit is returned for the caller to show). A text that
// is not (yet) a number, such as a lone sign, is left for the user to finish.
std::optional<double> AboveLimit(QLineEdit* box, double limit) {
    // Setting "1" fires the box's change handler again, which then finds a number within the
    // limit.
    if (box->text().isEmpty()) {
        box->setText("1");
        return std::nullopt;
    }
    const auto n = WholeTextNumber(BoxBytes(box->text()));
    // A limit of 40 with "55" in the box returns 40, while "30" or a lone sign returns nothing.
    if (!n || !(*n > limit)) return std::nullopt;
    return limit;
}

}  // namespace

void Graph::HAxisDots_Change() {
    const auto limit = AboveLimit(HAxisDots, SizeLimit(PageAcross()));
    // A width within the limit is not stored here; Draw Graph reads the box itself through
    // PlaceArea.
    if (!limit) return;
    if (const auto width = ToInt16(*limit)) {
        charts_.State().graph.GraphWidth = *width;
        SetBoxText(HAxisDots, QString::number(*width));
    }
}

void Graph::VAxisDots_Change() {
    const auto limit = AboveLimit(VAxisDots, SizeLimit(PageDown()));
    // Only the box text is held to the limit; GraphHeight is not set here.
    if (limit) SetBoxText(VAxisDots, Q(ShortestText(*limit)));
}

void Graph::GetBarSep_Change() {
    const QString text = GetBarSep->text();
    const auto n = WholeTextNumber(BoxBytes(text));
    // "0" or an empty box becomes "1", and that rewrite runs this handler again to store it. A
    // text that is not a number, such as a lone sign, is left as typed.
    if (text.isEmpty() || (n && *n < 1)) {
        GetBarSep->setText("1");
        return;
    }
    if (n && *n > 4) {
        // "7" becomes "4", and the next run of this handler stores GraphBarSep 5.
        GetBarSep->setText("4");
        return;
    }
    if (!n) return;
    if (const auto sep = ToInt16(*n + 1)) charts_.State().graph.GraphBarSep = *sep;
}

}  // namespace dw
