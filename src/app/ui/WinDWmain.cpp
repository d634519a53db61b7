// The main window's controls, menus and layout.
#include "app/ui/WinDWmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

#include "app/ui/StatusPanels.h"
#include "charts/ui/ChartCommands.h"
#include "documents/ui/EmbossCommand.h"
#include "documents/ui/EmbosserDialogs.h"
#include "documents/ui/FileCommands.h"
#include "ground/core/Numbers.h"
#include "ground/ui/Named.h"
#include "ground/ui/TextBoxes.h"
#include "ground/ui/TextRoom.h"
#include "image/ui/ImageCommands.h"
#include "text/ui/LabelCommands.h"
#include "text/ui/TextEd.h"
#include "tools/ui/CanvasMouse.h"
#include "tools/ui/SelectionCommands.h"
#include "tools/ui/ToolButtons.h"
#include "tools/ui/ToolPalettes.h"

namespace dw {

namespace {

// Tool buttons: 735 x 615 twips in two columns, rows from 2280 down.
constexpr int kToolWidth = 735, kToolHeight = 615;
constexpr int kToolColumns[] = {240, 1080};
constexpr int kToolRows[] = {2280, 3000, 3720, 4440, 5160};
// The selection buttons above them, in the same columns.
constexpr int kSelectionRows[] = {120, 840, 1560};

}  // namespace

WinDWmain::WinDWmain(Services& services) : services_(services) {
    setObjectName("WinDWmain");
    setWindowTitle("Dotwright");
    setAccessibleName("Dotwright");

    Client = new QWidget(this);
    Client->setObjectName("Client");
    Client->setAccessibleName("Drawing window");
    setCentralWidget(Client);

    // The canvas shows through the view, the part of the client area that
    // the scroll bars bound, which clips its painting and its pointer; the
    // view lies under the frames: they are created after it.
    CanvasView = new QWidget(Client);
    CanvasView->setObjectName("CanvasView");
    CanvasView->setAccessibleName("Drawing area view");
    Picture2 = new Canvas(CanvasView);
    BuildRibbon();
    BuildToolFrame();
    HScroll1 = new QScrollBar(Qt::Horizontal, Client);
    HScroll1->setObjectName("HScroll1");
    HScroll1->setAccessibleName("Scroll across");
    VScroll1 = new QScrollBar(Qt::Vertical, Client);
    VScroll1->setObjectName("VScroll1");
    VScroll1->setAccessibleName("Scroll down");
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setSingleStep(90);
        bar->setPageStep(900);
        bar->hide();
    }
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Change(v); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(v); });

    Text1 = new TextBox(Picture2);
    Text1->setObjectName("Text1");
    Text1->hide();

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    connect(recoveryTimer_, &QTimer::timeout, this, [this] { KeepRecoveryFile(); });

    BuildMenus();
    BuildStatusBar();

    CreateCommands();
    resize(kMainWindowWidth, kMainWindowHeight);
    // Once the desktop has framed the window its frame is known: the first
    // place is made good with it, and the palettes placed with the frame.
    WhenFramed(this, [this] {
        if (!firstPlaced_) {
            firstPlaced_ = true;
            // Nothing else has sized it meanwhile (a pixel off is the
            // rounding of a screen scaled by a fraction).
            const QSize off = size() - firstSize_;
            if (std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1) PlaceOnScreenFirst(FrameMargins(this));
        }
        Form_Resize();
    });
}

WinDWmain::~WinDWmain() {
    // The controllers go while the window is still whole: the controls they
    // watch send events (a box losing the focus) as they are taken down.
    delete Charts;
    delete Labels;
    delete Images;
    delete Selection;
    delete Embossing;
    delete Files;
    delete Splash;
}

int WinDWmain::PixelsX(double twips) const { return TwipsToWholePixels(twips, services_.twipsPerPixelX); }
int WinDWmain::PixelsY(double twips) const { return TwipsToWholePixels(twips, services_.twipsPerPixelY); }

void WinDWmain::PlaceTwips(QWidget* w, QRect twips) {
    dw::PlaceTwips(w, twips, services_.twipsPerPixelX, services_.twipsPerPixelY);
}

QAction* WinDWmain::AddItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    actions_.insert(name, action);
    return action;
}

FaceButton* WinDWmain::AddFaceButton(QWidget* parent, const QString& name, const QString& tooltip,
                                     QRect twips, bool pressedFace) {
    auto* button = new FaceButton(name, tooltip, parent);
    PlaceTwips(button, twips);
    const QSize face = button->size() - QSize(4, 4);
    button->Picture = DrawFace(name, false, face);
    if (pressedFace) button->DownPicture = DrawFace(name, true, face);
    button->ShowPicture();
    buttons_.insert(name, button);
    return button;
}

// The embosser dialogs and the subsystems' commands, each given the parts of
// the state it works on and the window's services it calls. The order is the
// order their handlers of a shared signal run in.
void WinDWmain::CreateCommands() {
    Embosser = new EmbosserSetup(this);
    AdvancedEmbosser = new AdvancedEmbosserSetup(this);
    AdvancedEmbosser->installEventFilter(this);
    Embosser->Attach(*this, services_, state_.embosser, *AdvancedEmbosser);
    AdvancedEmbosser->Attach(*this, services_, state_.embosser);
    Files = new FileCommands(this, *this,
                             {state_.page, state_.selection, state_.clipboard, state_.recovery, state_.documents},
                             services_.prompts, *Embosser);
    Embossing = new EmbossCommand(*this, *this, services_, {state_.page, state_.embosser, state_.documents},
                                  *Embosser, *AdvancedEmbosser);
    tools_.reset(new ToolContext{*this,
                                 {state_.page, state_.view, state_.points, state_.tools, state_.stroke,
                                  state_.selection, state_.clipboard, state_.lineStyle, state_.fill, state_.polygon,
                                  state_.bezier, state_.text, state_.embosser.EmbosserResolution},
                                 services_, Picture2, nullptr, nullptr, {}});
    Selection = new SelectionCommands(*tools_);
    tools_->selection = Selection;
    toolPalettes_ = std::make_unique<ToolPalettes>(*tools_);
    toolButtons_ = std::make_unique<ToolButtons>(*tools_, *toolPalettes_);
    tools_->buttons = toolButtons_.get();
    canvasMouse_ = std::make_unique<CanvasMouse>(*tools_);
    Images = new ImageCommands(*this, *Picture2,
                               {state_.page, state_.selection, state_.conversion, state_.fill, state_.points},
                               services_, {Text2, Text3, Slider1, Picture4, Command11, Picture1, Picture3});
    Labels = new LabelCommands(this, *this, *Picture2, {state_.page, state_.text, state_.sixKey}, state_.view,
                               state_.tools.TextToolOn, *Button("Command7"));
    // The canvas keys type at the text cursor while the text tool is on, and
    // move or resize the selection while it is off.
    connect(Picture2, &Canvas::KeyDown, this, [this](int keyCode, int shift) {
        if (state_.tools.TextToolOn) Labels->Picture2_KeyDown(keyCode, shift);
        else Selection->Picture2_KeyDown(keyCode, shift);
    });
    connect(Picture2, &Canvas::KeyPress, Labels, &LabelCommands::Picture2_KeyPress);
    connect(Picture2, &Canvas::KeyUp, this, [this](int keyCode, int shift) {
        Selection->Picture2_KeyUp();
        Labels->Picture2_KeyUp(keyCode, shift);
    });
    Charts = new ChartCommands(*this, *this,
                               {state_.page, state_.selection, state_.view, state_.graph, state_.points, state_.fill,
                                state_.lineStyle, state_.tools},
                               services_, *toolButtons_, *toolPalettes_, *Embosser);
}

QMenu* WinDWmain::AddMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    actions_.insert(name, m->menuAction());
    return m;
}

void WinDWmain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MenuBar");
    bar->setAccessibleName("Menu bar");
    BuildFileMenu();
    BuildEditMenu();
    BuildToolsMenu();
    BuildOptionsMenu();
    BuildSetupMenus();
    connect(Action("MenuNew"), &QAction::triggered, this, [this] { MenuNew_Click(); });
    connect(Action("MenuExit"), &QAction::triggered, this, [this] { close(); });
    connect(Action("Undo"), &QAction::triggered, this, [this] { Undo_Click(); });
    connect(Action("GonMenu"), &QAction::triggered, this, [this] {
        // The handler sets the check mark itself.
        Action("GonMenu")->setChecked(!Action("GonMenu")->isChecked());
        GonMenu_Click();
    });
    connect(Action("GSizeMenu"), &QAction::triggered, this, [this] { GSizeMenu_Click(); });
    connect(Action("DefFold"), &QAction::triggered, this, [this] { DefFold_Click(); });
    connect(Action("MenuAbout"), &QAction::triggered, this, [this] { MenuAbout_Click(); });
}

void WinDWmain::BuildFileMenu() {
    QMenu* file = AddMenu(nullptr, "MenuFile", "&File");
    AddItem(file, "MenuNew", "New");
    QMenu* open = AddMenu(file, "MenuOpen", "&Open");
    AddItem(open, "MenuLoadBraille", "Dotwright");
    AddItem(open, "CutLoad", "Cutout");
    AddItem(open, "MenuLoadImage", "Image");
    QMenu* save = AddMenu(file, "MenuSave", "&Save");
    AddItem(save, "PicSave", "Save as &Dotwright File");
    AddItem(save, "TranslatorSave", "Save as &Braille Graphic");
    AddItem(save, "CutSave", "Save Selection as &Cutout");
    AddItem(save, "BitMapSave", "Save as Bitmap");
    file->addSeparator();
    AddItem(file, "MenuEmboss", "Emboss");
    file->addSeparator();
    AddItem(file, "SelectSrc", "Select Source");
    AddItem(file, "AcqIm", "Acquire Image");
    file->addSeparator();
    AddItem(file, "MenuExit", "E&xit");
}

void WinDWmain::BuildEditMenu() {
    QMenu* edit = AddMenu(nullptr, "MenuEdit", "&Edit");
    AddItem(edit, "Undo", "&Undo")->setShortcut(QKeySequence("Ctrl+Z"));
    edit->addSeparator();
    AddItem(edit, "MenuCut", "C&ut")->setShortcut(QKeySequence("Ctrl+X"));
    AddItem(edit, "MenuCopy", "&Copy")->setShortcut(QKeySequence("Ctrl+C"));
    AddItem(edit, "MenuPaste", "&Paste")->setShortcut(QKeySequence("Ctrl+V"));
    edit->addSeparator();
    AddItem(edit, "PasteImMenu", "Paste Image");
    AddItem(edit, "ClrImageMenu", "Clear Image Source");
}

void WinDWmain::BuildToolsMenu() {
    QMenu* tools = AddMenu(nullptr, "MenuTools", "&Tools");
    for (const auto& [name, caption] : std::vector<std::pair<QString, QString>>{
             {"MDraw", "Draw"}, {"MLine", "Line"}, {"MBox", "Polygon"}, {"MCircle", "Circle"}, {"MText", "Text"},
             {"FillMenu", "Fill"}, {"MSelect", "Select"}, {"ScanMenu", "Scan"}, {"BezierMenu", "Bezier Curve"},
             {"GraphMenu", "Graph"}, {"Ted", "Text Editor"}}) {
        AddItem(tools, name, caption);
    }
}

void WinDWmain::BuildOptionsMenu() {
    QMenu* options = AddMenu(nullptr, "MenuOptions", "&Options");
    QMenu* lineStyle = AddMenu(options, "LSMenu", "Line Style");
    const QString lineCaptions[] = {"..............",
                                    ". . . . . . . .",
                                    ".. .. .. .. ..",
                                    "..  ..  ..  ..",
                                    "...  ...  ...",
                                    "...   ...   ...",
                                    "....   ....   ....",
                                    "....    ....    ....",
                                    ".....    .....    .....",
                                    ".....     .....     ....."};
    for (int n = 1; n <= 10; ++n) AddItem(lineStyle, QString("ls%1").arg(n), lineCaptions[n - 1])->setCheckable(true);
    QMenu* font = AddMenu(options, "MenuFont", "Font");
    for (const auto& [name, caption] :
         std::vector<std::pair<QString, QString>>{{"FontBraille", "Braille"}, {"FontLetter", "Letter"}, {"FontMoon", "Moon"}}) {
        AddItem(font, name, caption)->setCheckable(true);
    }
    Action("FontBraille")->setChecked(true);
    AddItem(options, "Sixkey", "Six Key")->setCheckable(true);
    options->addSeparator();
    for (const auto& [name, caption] : std::vector<std::pair<QString, QString>>{
             {"Invert", "Invert"}, {"vMirrorMenu", "Flip Vertical"}, {"hMirrorMenu", "Flip Horizontal"},
             {"RotL", "Rotate Left"}, {"RotR", "Rotate Right"}, {"MenuResize", "Resize Selection"}}) {
        AddItem(options, name, caption);
    }
    options->addSeparator();
    AddItem(options, "MenuEdgeDetect", "Outline");
    AddItem(options, "MenuEdgeFilter", "Edge Filter");
    options->addSeparator();
    AddItem(options, "MenuConvert", "Convert");
    AddItem(options, "Lighten", "Contrast");
    AddItem(options, "MaintainAspect", "Maintain Aspect")->setCheckable(true);
    Action("MaintainAspect")->setChecked(true);
}

// Setup, Grid and Help.
void WinDWmain::BuildSetupMenus() {
    QMenu* setup = AddMenu(nullptr, "MenuSetup", "&Setup");
    AddItem(setup, "MenuEmbosser", "Embosser");
    QMenu* translator = AddMenu(setup, "MenuTranslator", "Translator");
    for (const auto& [name, caption] : std::vector<std::pair<QString, QString>>{
             {"v111", "Version 11.1"}, {"v106", "Version 10.6/10.7"}, {"v105", "Version 10.5"}, {"v104", "Version 10.4"}}) {
        AddItem(translator, name, caption)->setCheckable(true);
    }
    AddItem(setup, "DefFold", "Default Folder");

    QMenu* grid = AddMenu(nullptr, "MenuGrid", "&Grid");
    AddItem(grid, "GonMenu", "On")->setCheckable(true);
    AddItem(grid, "GSizeMenu", "Size (Dots)");

    QMenu* help = AddMenu(nullptr, "MenuHelp", "&Help");
    AddItem(help, "MenuAbout", "About");
}

void WinDWmain::BuildRibbon() {
    Ribbon = new QFrame(Client);
    Ribbon->setObjectName("Ribbon");
    Ribbon->setAccessibleName("Toolbar");
    Ribbon->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Ribbon->setAutoFillBackground(true);
    auto* undo = AddFaceButton(Ribbon, "UndoButton", "Undo", QRect(120, 0, 375, 375));
    undo->setEnabled(false);
    connect(undo, &QToolButton::clicked, this, [this] { Undo_Click(); });

    Command19 = new QPushButton("X2", Ribbon);
    Command19->setObjectName("Command19");
    Command19->setToolTip("Zoom Drawing Area");
    Command19->setAccessibleName("Zoom Drawing Area");
    Command19->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(Command19, QRect(600, 0, 495, 375));
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });

    auto* gridButton = AddFaceButton(Ribbon, "Command17", "Toggle Grid", QRect(1200, 0, 375, 375));
    connect(gridButton, &QToolButton::clicked, this, [this] { Command17_Click(); });

    cGridSize = new QLineEdit("10", Ribbon);
    cGridSize->setObjectName("cGridSize");
    cGridSize->setToolTip("Set grid Resolution");
    cGridSize->setAccessibleName("Set grid Resolution");
    PlaceTwips(cGridSize, QRect(1680, 15, 600, 345));
    cGridSize->hide();
    cGridSize->installEventFilter(this);
    connect(cGridSize, &QLineEdit::textChanged, this, [this] { cGridSize_Change(); });
    connect(cGridSize, &QLineEdit::returnPressed, this, [this] {
        RedrawPage();
        Picture2->setFocus();
    });

    SetGridButton = new QPushButton("Set", Ribbon);
    SetGridButton->setObjectName("SetGridButton");
    SetGridButton->setToolTip("Set Dots as Graph Paper");
    SetGridButton->setAccessibleName("Set Dots as Graph Paper");
    SetGridButton->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(SetGridButton, QRect(2340, 0, 600, 375));
    SetGridButton->hide();
    connect(SetGridButton, &QPushButton::clicked, this, [this] { SetGridButton_Click(); });

    // The selection's turns, flips and invert.
    AddFaceButton(Ribbon, "Command12", "Rotate Left", QRect(4800, 0, 375, 375));
    AddFaceButton(Ribbon, "Command13", "Rotate Right", QRect(5160, 0, 375, 375));
    AddFaceButton(Ribbon, "Command15", "Flip Vertical", QRect(5520, 0, 375, 375));
    AddFaceButton(Ribbon, "Command16", "Flip Horizontal", QRect(5880, 0, 375, 375));
    AddFaceButton(Ribbon, "Command14", "Invert", QRect(6240, 0, 375, 375));
}

void WinDWmain::BuildToolFrame() {
    Frame1 = new QFrame(Client);
    Frame1->setObjectName("Frame1");
    Frame1->setAccessibleName("Tool panel");
    Frame1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Frame1->setAutoFillBackground(true);

    AddToolButtons();
    BuildConversionGroup();
    ToolPanel = new QScrollArea(Client);
    ToolPanel->setObjectName("ToolPanel");
    ToolPanel->setAccessibleName("Tools");
    ToolPanel->setFrameShape(QFrame::NoFrame);
    ToolPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ToolPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ToolPanel->verticalScrollBar()->setAccessibleName("Scroll the tool panel");
    ToolPanel->setWidget(Frame1);
    // A control of the frame that the focus moves to from elsewhere in the
    // window, by the pointer or an assistive program, is scrolled into view
    // whole (not only a box's cursor). The focus the window gets back when it
    // is activated leaves the panel as the user scrolled it.
    connect(qApp, &QApplication::focusChanged, ToolPanel, [this](QWidget* old, QWidget* now) {
        if (!old || !now || old->window() != this || !Frame1->isAncestorOf(now)) return;
        const QRect place(now->mapTo(Frame1, QPoint(0, 0)), now->size());
        ToolPanel->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                                 place.height() / 2 + 1);
    });
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->hide();
    Picture3 = new QLabel(this);
    Picture3->setObjectName("Picture3");
    Picture3->hide();
}

// The selection's buttons and the tool buttons, two columns of each.
void WinDWmain::AddToolButtons() {
    const char* selection[3][2] = {{"CutButton", "CopyButton"}, {"PasteButton", "DelButton"}, {"ResizeButton", "Command18"}};
    const char* selectionTips[3][2] = {{"Cut", "Copy"}, {"Paste", "Delete"}, {"Resize", "Outline"}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            auto* b = AddFaceButton(Frame1, selection[row][col], selectionTips[row][col],
                                    QRect(kToolColumns[col], kSelectionRows[row], kToolWidth, kToolHeight));
            b->setEnabled(false);
        }
    }
    const char* tools[5][2] = {{"Command3", "Command4"}, {"Command5", "Command6"}, {"Command7", "Command2"},
                               {"Command8", "Command1"}, {"Command10", "Command9"}};
    const char* toolTips[5][2] = {{"Draw", "Line "}, {"Polygon", "Circle"}, {"Braille, Moon & Text  Label", "Fill Area"},
                                  {"Select", "Scan Image"}, {"Bezier Curve", "Graph"}};
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 2; ++col) {
            AddFaceButton(Frame1, tools[row][col], toolTips[row][col],
                          QRect(kToolColumns[col], kToolRows[row], kToolWidth, kToolHeight), true);
        }
    }
}

// The picture conversion group: the target size, Convert, the contrast and
// the preview.
void WinDWmain::BuildConversionGroup() {
    auto label = [&](const QString& name, const QString& text, QRect twips) {
        auto* l = new QLabel(text, Frame1);
        l->setObjectName(name);
        PlaceTwips(l, twips);
        return l;
    };
    label("Label1", "Convert Image To:", QRect(240, 5900, 1800, 255));
    label("WidthLabel", "Width:", QRect(240, 6230, 700, 300));
    Text2 = new QLineEdit("100", Frame1);
    Text2->setObjectName("Text2");
    Text2->setAccessibleName("Width:");
    PlaceTwips(Text2, QRect(1000, 6200, 800, 330));
    label("HeightLabel", "Height:", QRect(240, 6590, 700, 300));
    Text3 = new QLineEdit("100", Frame1);
    Text3->setObjectName("Text3");
    Text3->setAccessibleName("Height:");
    PlaceTwips(Text3, QRect(1000, 6560, 800, 330));
    Command11 = new QPushButton("Convert", Frame1);
    Command11->setObjectName("Command11");
    Command11->setAccessibleName("Convert");
    PlaceTwips(Command11, QRect(240, 6960, 1560, 375));
    label("ContrastLabel", "Contrast", QRect(240, 7400, 1560, 255));
    Slider1 = new QSlider(Qt::Horizontal, Frame1);
    Slider1->setObjectName("Slider1");
    Slider1->setAccessibleName("Contrast");
    Slider1->setRange(0, 100);
    Slider1->setValue(97);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    PlaceTwips(Slider1, QRect(240, 7660, 1680, 300));
    Picture4 = new QLabel(Frame1);
    Picture4->setObjectName("Picture4");
    Picture4->setAccessibleName("Picture preview");
    Picture4->setStyleSheet("background: white");
    PlaceTwips(Picture4, QRect(80, 8060, 2000, 2000));
    // The group's texts in the desktop's font: the frame widens where they
    // need more than its width.
    frame1Width_ = toolPanelWidth_ = std::max<double>(kFrame1Width, TwipsX(FitControls(Frame1).width()));
    // The preview takes the picture's proportions: the panel is laid out
    // again when its height changes, since the frame's controls reach down
    // to it.
    Picture4->installEventFilter(this);
}

void WinDWmain::BuildStatusBar() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setAccessibleName("Status bar");
    StatusBar1->setSizeGripEnabled(false);
    auto* panels = new StatusPanels(StatusBar1);
    const int widths[] = {120, 260, 220, 150, 150};
    for (int i = 0; i < 5; ++i) Panels[i] = panels->Add(QString("Panel%1").arg(i + 1), widths[i]);
    StatusBar1->addWidget(panels, 1);
    // The panels settle on their rows only once the status bar has its width,
    // after the window's own resize: the layout follows the status bar's
    // height whenever it changes, so the view reaches it.
    StatusBar1->installEventFilter(this);
}

// From the window's own size: the client area and the status bar below it
// take all of it under the menu bar, also while the window's layout is still
// giving them their new sizes (the status bar gets its own first).
double WinDWmain::OuterWidthTwips() const { return TwipsX(width()) + kChromeWidthTwips; }

double WinDWmain::OuterHeightTwips() const { return TwipsY(height() - Client->y()) + kChromeHeightTwips; }

void WinDWmain::Form_Resize() {
    // The tool frame's controls reach down to the preview.
    const QRect controls = Frame1->childrenRect();
    LayoutInput in;
    in.windowWidth = OuterWidthTwips();
    in.windowHeight = OuterHeightTwips();
    in.minimized = isMinimized();
    in.frame1Width = frame1Width_;
    in.frame1ContentHeight = TwipsY(controls.bottom() + 1);
    in.ribbonHeight = kRibbonHeight;
    in.statusBarHeight = TwipsY(StatusBar1->height());
    in.canvasWidth = TwipsX(Picture2->width());
    in.canvasHeight = TwipsY(Picture2->height());
    in.zoom = state_.view.Zoom;
    in.canvasWidthTwips = state_.canvas.CanvasWidthTwips;
    in.canvasHeightTwips = state_.canvas.CanvasHeightTwips;
    in.hScrollHeight = TwipsY(HScroll1->sizeHint().height());
    in.vScrollWidth = TwipsX(VScroll1->sizeHint().width());
    const LayoutResult r = LayOutMainWindow(in);
    lastLayout = r;
    if (toolPalettes_ && !r.stopped) toolPalettes_->Place(r);

    HScroll1->setMaximum(static_cast<int>(r.hScrollMax));
    VScroll1->setMaximum(static_cast<int>(r.vScrollMax));
    Ribbon->setGeometry(0, 0, PixelsX(r.ribbonWidth), PixelsY(kRibbonHeight));
    // The frame fills the panel, or while the panel scrolls it, reaches below
    // its controls by the margin they keep from its left edge.
    ToolPanel->setVerticalScrollBarPolicy(r.toolPanelScrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    ToolPanel->setGeometry(PixelEdges(r.toolPanel));
    const int panelHeight = ToolPanel->height();
    Frame1->resize(PixelsX(frame1Width_),
                   r.toolPanelScrolls ? std::max(controls.bottom() + 1 + controls.left(), panelHeight) : panelHeight);
    if (r.stopped) return;
    if (r.growWindow) {
        resize(width(), height() + PixelsY(kLeastWindowHeight - in.windowHeight));
        return;  // the resize lays the window out again
    }
    // The view takes the area the bars bound; the canvas keeps its place,
    // moved across as far as the tool panel's edge moved (its bar shown or
    // hidden), so the horizontal bar's value still gives it.
    const QPoint canvasPlace = CanvasPlace() + QPoint(PixelsX(r.toolPanel.right) - PixelsX(toolPanelWidth_), 0);
    toolPanelWidth_ = r.toolPanel.right;
    CanvasView->setGeometry(PixelEdges(r.view));
    MoveCanvas(canvasPlace);
    if (r.hScroll.visible) {
        const ScrollBarPlace& b = r.hScroll;
        HScroll1->setGeometry(PixelEdges({b.left, b.top, b.left + b.length, b.top + b.thickness}));
        HScroll1->show();
    } else {
        HScroll1->hide();
        MoveCanvas(QPoint(PixelsX(Frame1Width()), CanvasPlace().y()));
    }
    if (r.vScroll.visible) {
        const ScrollBarPlace& b = r.vScroll;
        VScroll1->setGeometry(PixelEdges({b.left, b.top, b.left + b.thickness, b.top + b.length}));
        VScroll1->show();
    } else {
        VScroll1->hide();
        MoveCanvas(QPoint(CanvasPlace().x(), PixelsY(kRibbonHeight)));
    }
    HScroll1->raise();
    VScroll1->raise();
}

QRect WinDWmain::PixelEdges(const TwipsEdges& twips) const {
    // Each edge to its nearest pixel, so that rectangles that meet in twips
    // meet in pixels.
    return QRect(QPoint(PixelsX(twips.left), PixelsY(twips.top)),
                 QPoint(PixelsX(twips.right) - 1, PixelsY(twips.bottom) - 1));
}

QPoint WinDWmain::CanvasPlace() const { return CanvasView->pos() + Picture2->pos(); }

void WinDWmain::MoveCanvas(QPoint clientPixels) { Picture2->move(clientPixels - CanvasView->pos()); }

void WinDWmain::HScroll1_Change(int value) {
    MoveCanvas(QPoint(PixelsX(Frame1Width() - value), CanvasPlace().y()));
}

void WinDWmain::VScroll1_Change(int value) {
    MoveCanvas(QPoint(CanvasPlace().x(), PixelsY(kRibbonHeight - value)));
}

void WinDWmain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void WinDWmain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void WinDWmain::closeEvent(QCloseEvent* event) {
    event->accept();
    // A command that yields stops first; the shutdown follows its return.
    if (yieldingLoops_ > 0) {
        closeRequested_ = true;
        return;
    }
    Shutdown();
}

void WinDWmain::EndYielding() {
    if (--yieldingLoops_ > 0) return;
    if (!closeRequested_) {
        KeepRecoverySoon();
        return;
    }
    // Once the handler has returned to the event loop.
    QMetaObject::invokeMethod(this, [this] { FinishClose(); }, Qt::QueuedConnection);
}

void WinDWmain::FinishClose() {
    if (endFromOutside_) {
        EndFromOutside();
    } else {
        Shutdown();
    }
}

void WinDWmain::PlaceOnScreenFirst(const QMargins& frame) {
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect place =
        FirstPlaceOnScreen(RoomOnScreen(screen), frame, QSize(kMainWindowWidth, kMainWindowHeight));
    setGeometry(place);
    firstSize_ = size();
}

void WinDWmain::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && firstSize_.isEmpty()) {
        // The first size and place fit the screen, frame and all. A window
        // manager frames the window only after this: until then its frame is
        // taken to be a title bar as the style draws one.
        QMargins frame = FrameMargins(this);
        if (frame.isNull()) {
            QStyleOptionTitleBar titleBar;
            titleBar.initFrom(this);
            frame.setTop(style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, this));
        }
        PlaceOnScreenFirst(frame);
    }
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !shownOnce_ && Splash) {
        shownOnce_ = true;
        // Start-up's last steps, once the window is on the screen: on the
        // first pass of the event loop the splash over it, then the printers.
        QTimer::singleShot(0, this, [this] {
            Splash->show();
            Splash->raise();
        });
        QTimer::singleShot(0, this, [this] { LoadPrinterList(); });
    }
    // The splash stays above the main window until the user dismisses it.
    if (Splash && Splash->isVisible()) QTimer::singleShot(0, Splash, [this] { Splash->raise(); });
}

bool WinDWmain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cGridSize && event->type() == QEvent::FocusIn) cGridSize_GotFocus();
    // The advanced embosser setup shows the printers: they are listed before it opens.
    if (watched == AdvancedEmbosser && event->type() == QEvent::Show) LoadPrinterList();
    if ((watched == StatusBar1 || watched == Picture4) && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->oldSize().height() != static_cast<QWidget*>(watched)->height()) {
        Form_Resize();
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace dw
