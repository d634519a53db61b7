#include "app/ui/WinDWmain.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ui/FolderListSupport.h"
#include "app/ui/FolderTree.h"
#include "app/ui/MainWindowFixture.h"
#include "app/ui/SmallWindows.h"
#include "documents/ui/EmbosserDialogs.h"
#include "ground/core/FileIo.h"
#include "page/core/UndoHistory.h"
#include "platform/Settings.h"
#include "tools/ui/ToolButtons.h"

namespace dw::test {
namespace {

QRgb Rgb(QRgb p) { return p & 0xffffff; }

TEST_F(MainWindowTest, EveryControlCarriesItsProgramName) {
    Open();
    for (const char* name : {"Ribbon", "Frame1", "Picture2", "HScroll1", "VScroll1", "StatusBar1", "Command19",
                             "cGridSize", "SetGridButton", "Text1", "Text2", "Text3", "Command11", "Slider1",
                             "Picture4", "UndoButton", "Command17", "Command12", "Command13", "Command14",
                             "Command15", "Command16", "Command18", "CutButton", "CopyButton", "PasteButton",
                             "DelButton", "ResizeButton", "Command1", "Command2", "Command3", "Command4", "Command5",
                             "Command6", "Command7", "Command8", "Command9", "Command10", "CanvasView"}) {
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
    }
    for (const char* name : {"MenuNew", "MenuExit", "Undo", "MenuCut", "MenuCopy", "MenuPaste", "MDraw", "Ted",
                             "ls1", "ls10", "FontBraille", "Sixkey", "Invert", "MenuResize", "MenuEdgeDetect",
                             "MenuEmbosser", "v111", "v106", "v105", "v104", "DefFold", "GonMenu", "GSizeMenu",
                             "MenuAbout", "MenuEmboss", "CutLoad", "TranslatorSave", "BitMapSave", "PicSave"}) {
        EXPECT_NE(window->Action(name), nullptr) << name;
    }
    EXPECT_EQ(window->Button("Command4")->toolTip(), "Line ");
    EXPECT_EQ(window->Button("Command7")->toolTip(), "Braille, Moon & Text  Label");
    EXPECT_EQ(window->Action("Undo")->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(window->Action("MenuPaste")->shortcut(), QKeySequence("Ctrl+V"));
    EXPECT_EQ(window->windowTitle(), "Dotwright");
}

TEST_F(MainWindowTest, AFirstRunWritesExactlyThreeSettings) {
    Open();
    EXPECT_EQ(settings.written, (std::map<std::string, std::string>{{"SETTINGS/DOTWRIGHTPATH", backup.Path()},
                                                                     {"SETTINGS/EMBOSSER", "No Embosser Selected"},
                                                                     {"SETTINGS/EMBOSSERPORT", "LPT1:"}}));
    EXPECT_TRUE(window->Action("v111")->isChecked());
    EXPECT_FALSE(window->Action("Sixkey")->isChecked());
    EXPECT_TRUE(window->AdvancedEmbosser->Option1->isChecked());
    EXPECT_FALSE(window->AdvancedEmbosser->EmbosserDeviceName->isEnabled());
    EXPECT_EQ(S().page.PageMaxX, 99);
    EXPECT_EQ(S().page.PageMaxY, 99);
    EXPECT_TRUE(window->AdvancedEmbosser->EmbosserDeviceName->count() == 0);
    EXPECT_TRUE(window->Embosser->Landscape->isChecked());
    EXPECT_EQ(window->Panels[0]->text(), "  X:   Y:");
    EXPECT_EQ(window->Panels[1]->text(), "PageWidth:  100  PageHeight:  100  ");
    EXPECT_EQ(window->Panels[2]->text(), "No Embosser Selected");
    EXPECT_EQ(window->Panels[3]->text(), "  Cells");
    EXPECT_EQ(window->Panels[4]->text(), "  Lines");
    EXPECT_FALSE(window->Action("MenuCut")->isEnabled());
    EXPECT_FALSE(window->Action("MenuResize")->isEnabled());
    EXPECT_FALSE(window->Button("UndoButton")->isEnabled());
    EXPECT_TRUE(window->Action("ls1")->isChecked());
    EXPECT_EQ(window->Splash->findChild<QLabel*>("Label2")->text(), "Version 1.3.1");
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(MainWindowTest, TheSavedPortSelectsItsOption) {
    WriteSetting(settings, "SETTINGS", "EMBOSSERPORT", "COM2:");
    Open();
    EXPECT_TRUE(window->AdvancedEmbosser->Option4->isChecked());
    EXPECT_FALSE(window->AdvancedEmbosser->EmbosserDeviceName->isEnabled());
}

TEST_F(MainWindowTest, TheSavedPrinterIsShownForPrinterEmbossing) {
    // The print system is asked only once the window is shown, or when the
    // advanced setup opens before that: either way it shows the saved printer.
    for (const bool dialogFirst : {false, true}) {
        printers = {"Office", "Embosser Queue", "Other"};
        WriteSetting(settings, "SETTINGS", "EMBOSSERPORT", "WINDEV");
        WriteSetting(settings, "SETTINGS", "DEVICE", "Embosser Queue");
        Open();
        EXPECT_EQ(window->AdvancedEmbosser->EmbosserDeviceName->count(), 0);
        if (dialogFirst) {
            window->AdvancedEmbosser->show();
        } else {
            window->show();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(window->AdvancedEmbosser->Option5->isChecked());
        EXPECT_TRUE(window->AdvancedEmbosser->EmbosserDeviceName->isEnabled());
        EXPECT_EQ(window->AdvancedEmbosser->EmbosserDeviceName->count(), 3);
        EXPECT_EQ(window->AdvancedEmbosser->EmbosserDeviceName->currentText(), "Embosser Queue");
        EXPECT_EQ(S().embosser.EmbosserDeviceIndex, 1);
        if (dialogFirst) {
            // Showing the window afterwards lists them no second time.
            window->show();
            QCoreApplication::processEvents();
            EXPECT_EQ(window->AdvancedEmbosser->EmbosserDeviceName->count(), 3);
        }
        window->AdvancedEmbosser->hide();
        TearDown();
    }
}

TEST_F(MainWindowTest, StoredChoicesComeBack) {
    WriteSetting(settings, "SETTINGS", "TranslatorVersion", "10.6");
    WriteSetting(settings, "SETTINGS", "SIXKEY", "True");
    Open();
    EXPECT_TRUE(window->Action("v106")->isChecked());
    EXPECT_FALSE(window->Action("v111")->isChecked());
    EXPECT_TRUE(S().Version106Checked());
    EXPECT_TRUE(window->Action("Sixkey")->isChecked());
    EXPECT_TRUE(S().sixKey.SixKeyMode);
}

TEST_F(MainWindowTest, WithoutTheSixKeyTableTheProgramStopsAndWritesNothing) {
    TempFolder empty;
    appFolder = empty.Path();
    Open(false);
    EXPECT_FALSE(window->Form_Load());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_NE(prompts.asked[0].text.find("brlkey.tbl"), std::string::npos);
    EXPECT_NE(prompts.asked[0].text.find(empty.Path()), std::string::npos);
    EXPECT_TRUE(settings.written.empty());
    // A table shorter than 64 characters stops it too.
    ASSERT_TRUE(WriteFileReplacing(empty.File("brlkey.tbl"), "ABC\r\n"));
    Open(false);
    EXPECT_FALSE(window->Form_Load());
    EXPECT_NE(prompts.asked.back().text.find("shorter than 64"), std::string::npos);
    EXPECT_TRUE(settings.written.empty());
}

TEST_F(MainWindowTest, ADotAtTheOriginAtZoom2IsADiscOfRadius4) {
    Open();
    S().page.PageDots.At(0, 0) = 1;
    window->Command19->click();
    const QImage& image = window->Picture2->PageImage();
    EXPECT_EQ(Rgb(image.pixel(6, 6)), 0u);
    EXPECT_EQ(Rgb(image.pixel(10, 6)), 0u);
    EXPECT_NE(Rgb(image.pixel(11, 6)), 0u);
    EXPECT_EQ(Rgb(image.pixel(6, 2)), 0u);
    EXPECT_NE(Rgb(image.pixel(6, 1)), 0u);
    EXPECT_NE(Rgb(image.pixel(9, 9)), 0u);
}

TEST_F(MainWindowTest, ZoomButtonNamesTheNextMagnificationAndTwoPressesRestoreTheCanvas) {
    Open();
    NewPage(40, 25);
    const QSize first = window->Picture2->size();
    EXPECT_EQ(first, QSize(41 * 6, 26 * 6));
    EXPECT_EQ(window->Command19->text(), "X2");
    window->Command19->click();
    EXPECT_EQ(window->Command19->text(), "X1");
    EXPECT_EQ(S().view.Zoom, 2);
    EXPECT_EQ(window->Picture2->size(), QSize(492, 312));
    window->Command19->click();
    EXPECT_EQ(window->Command19->text(), "X2");
    EXPECT_EQ(window->Picture2->size(), first);
}

TEST_F(MainWindowTest, AGridOnA25By25PageShows141Markers) {
    Open();
    NewPage(25, 25);
    window->Button("Command17")->click();
    EXPECT_TRUE(S().view.GridVisible);
    EXPECT_TRUE(window->Action("GonMenu")->isChecked());
    EXPECT_FALSE(window->cGridSize->isHidden());
    EXPECT_FALSE(window->SetGridButton->isHidden());
    EXPECT_EQ(S().view.GridSpacing, 10);
    const QImage& image = window->Picture2->PageImage();
    int markers = 0;
    for (int x = 0; x < 25; ++x) {
        for (int y = 0; y < 25; ++y) markers += Rgb(image.pixel(6 * x + 3, 6 * y + 3)) == 0x0000ff;
    }
    EXPECT_EQ(markers, 141);
    // Stamping makes the same cells dots, without an undo step.
    window->SetGridButton->click();
    int dots = 0;
    for (Cell c : S().page.PageDots.Cells()) dots += c == 1;
    EXPECT_EQ(dots, 141);
    EXPECT_EQ(S().page.undo.UndoCount, 0);
}

TEST_F(MainWindowTest, TheMenuGridLeavesTheBoxHiddenAndTheButtonHidesItAgain) {
    Open();
    window->Action("GonMenu")->trigger();
    EXPECT_TRUE(S().view.GridVisible);
    EXPECT_TRUE(window->Action("GonMenu")->isChecked());
    EXPECT_TRUE(window->cGridSize->isHidden());
    window->Button("Command17")->click();
    EXPECT_FALSE(S().view.GridVisible);
    EXPECT_FALSE(window->Action("GonMenu")->isChecked());
    EXPECT_TRUE(window->cGridSize->isHidden());
}

TEST_F(MainWindowTest, TheGridBoxKeepsItsValueInRange) {
    Open();
    window->cGridSize->setText("250");
    EXPECT_EQ(window->cGridSize->text(), "100");
    EXPECT_EQ(S().view.GridSpacing, 100);
    ASSERT_TRUE(window->GridWindow);
    EXPECT_EQ(window->GridWindow->Text1->text(), "100");
    window->cGridSize->setText("1");
    EXPECT_EQ(window->cGridSize->text(), "2");
    EXPECT_EQ(S().view.GridSpacing, 2);
    window->cGridSize->setText("");
    EXPECT_EQ(window->cGridSize->text(), "2");
    window->cGridSize->setText("x");
    EXPECT_EQ(window->cGridSize->text(), "2");
    EXPECT_EQ(S().view.GridSpacing, 2);
}

TEST_F(MainWindowTest, TheGridSizeWindowClampsAndClosesWithEnter) {
    Open();
    window->Action("GSizeMenu")->trigger();
    ASSERT_TRUE(window->GridWindow);
    QLineEdit* box = window->GridWindow->Text1;
    EXPECT_EQ(box->text(), "10");
    box->setText("250");
    EXPECT_EQ(box->text(), "100");
    box->setText("7.5");
    EXPECT_EQ(box->text(), "7.5");
    EXPECT_EQ(S().view.GridSpacing, 8);
    box->setText("abc");
    EXPECT_EQ(S().view.GridSpacing, 8);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->GridWindow);
}

TEST_F(MainWindowTest, NewPageKeepsTheUndoCountAndRefusesABadSize) {
    Open();
    window->SaveUndoAndRecovery();
    window->SaveUndoAndRecovery();
    S().page.PageDots.At(1, 1) = 1;
    NewPage(40, 25);
    EXPECT_EQ(window->Panels[1]->text(), "PageWidth:  40  PageHeight:  25  ");
    EXPECT_EQ(window->Text2->text(), "40");
    EXPECT_EQ(S().conversion.ConvHeight, 25);
    EXPECT_EQ(S().page.undo.UndoCount, 2);
    EXPECT_TRUE(window->Button("UndoButton")->isEnabled());
    EXPECT_EQ(S().page.PageDots, DotGrid(40, 25));
    const size_t asked = prompts.asked.size();
    NewPage(0, 25);
    EXPECT_EQ(prompts.asked.size(), asked + 1);
    EXPECT_EQ(S().page.PageMaxX, 39);
    window->Embosser->HDots->setText("12.5");
    window->MenuNew_Click();
    EXPECT_EQ(S().page.PageMaxX, 39);
}

TEST_F(MainWindowTest, UndoButtonFollowsTheHistory) {
    Open();
    window->SaveUndoAndRecovery();
    S().page.PageDots.At(3, 3) = 1;
    EXPECT_TRUE(window->Button("UndoButton")->isEnabled());
    window->Button("UndoButton")->click();
    EXPECT_EQ(S().page.PageDots.At(3, 3), 0);
    EXPECT_FALSE(window->Button("UndoButton")->isEnabled());
    EXPECT_TRUE(PathExists(RecoveryFilePath(backup.Path())));
}

TEST_F(MainWindowTest, ScrollBarsFollowTheZoomedCanvas) {
    Open();
    window->show();
    window->resize(800, 600);
    QCoreApplication::processEvents();
    NewPage(100, 60);  // 606 x 366 pixels at zoom 1
    EXPECT_TRUE(window->HScroll1->isHidden());
    EXPECT_TRUE(window->VScroll1->isHidden());
    window->Command19->click();  // 1212 x 732
    EXPECT_FALSE(window->HScroll1->isHidden());
    EXPECT_FALSE(window->VScroll1->isHidden());
    // The canvas's left edge in the window's client area.
    auto canvasLeft = [&] { return window->Picture2->mapTo(window->Client, QPoint(0, 0)).x(); };
    window->HScroll1->setValue(900);
    EXPECT_EQ(canvasLeft(), window->PixelsX(window->Frame1Width() - 900));
    window->Command19->click();
    EXPECT_TRUE(window->HScroll1->isHidden());
    EXPECT_EQ(canvasLeft(), window->PixelsX(window->Frame1Width()));
}

// The part of the client area that the scroll bars bound: from the tool
// frame and the ribbon to the vertical bar (or the client's right edge) and
// the horizontal bar (or the client's bottom), in the client's pixels.
QRect AreaTheBarsBound(WinDWmain& w) {
    const QPoint topLeft(w.PixelsX(w.Frame1Width()), w.PixelsY(WinDWmain::kRibbonHeight));
    const int right = w.VScroll1->isHidden() ? w.Client->width() : w.VScroll1->x();
    const int bottom = w.HScroll1->isHidden() ? w.Client->height() : w.HScroll1->y();
    return QRect(topLeft, QPoint(right - 1, bottom - 1));
}

TEST_F(MainWindowTest, TheCanvasShowsOnlyBetweenTheBarsAndScrollsToItsLastCell) {
    struct Case {
        int across, down, zoom;
        const char* what;
    };
    // An 800 x 600 window. Beside the large pages, pages whose canvas just
    // overhangs the area the bars leave while a bar's own limit is not
    // reached: the area above the horizontal bar is shorter than the
    // vertical bar's limit, the area left of the vertical bar narrower than
    // the horizontal bar's.
    const Case cases[] = {{1000, 1000, 2, "a 1000 x 1000 page at zoom 2"},
                          {1000, 1000, 1, "a 1000 x 1000 page at zoom 1"},
                          {150, 87, 1, "a canvas a little taller than the area above the horizontal bar"},
                          {100, 43, 2, "the same at zoom 2"},
                          {105, 150, 1, "a canvas a little wider than the area left of the vertical bar"},
                          {52, 150, 2, "the same at zoom 2"}};
    Open();
    ShowWindow();
    window->resize(800, 600);
    QCoreApplication::processEvents();
    QWidget* client = window->Client;
    Canvas* canvas = window->Picture2;
    for (const Case& c : cases) {
        if (S().view.Zoom != c.zoom) window->Command19->click();
        NewPage(c.across, c.down);
        QCoreApplication::processEvents();
        const QRect area = AreaTheBarsBound(*window);
        const bool hShown = !window->HScroll1->isHidden(), vShown = !window->VScroll1->isHidden();
        if (hShown && vShown) {
            EXPECT_FALSE(window->HScroll1->geometry().intersects(window->VScroll1->geometry())) << c.what;
        }
        // First at the start, then at the largest values of the bars shown.
        for (const bool atEnd : {false, true}) {
            if (hShown) window->HScroll1->setValue(atEnd ? window->HScroll1->maximum() : 0);
            if (vShown) window->VScroll1->setValue(atEnd ? window->VScroll1->maximum() : 0);
            const std::string when = std::string(c.what) + (atEnd ? ", scrolled to the end" : "");
            const QPoint canvasInClient = canvas->mapTo(client, QPoint(0, 0));
            // What the canvas paints, and where it takes the pointer.
            const QRegion shown = canvas->visibleRegion().translated(canvasInClient);
            EXPECT_TRUE((shown - area).isEmpty()) << when << ": shown beyond the bars "
                                                  << (shown - area).boundingRect().x() << ","
                                                  << (shown - area).boundingRect().y();
            int pointerOutside = 0;
            for (int y = 0; y < client->height(); y += 3) {
                for (int x = 0; x < client->width(); x += 3) {
                    QWidget* under = client->childAt(x, y);
                    if (under && (under == canvas || canvas->isAncestorOf(under)) && !area.contains(x, y))
                        ++pointerOutside;
                }
            }
            EXPECT_EQ(pointerOutside, 0) << when;
            // The page's last cell (the corner of its last column and row)
            // and the margin of the canvas beyond it.
            const int cell = 6 * c.zoom;
            const QRect lastCell(QPoint(c.across - 1, c.down - 1) * cell + canvasInClient,
                                 canvas->rect().bottomRight() + canvasInClient);
            if (atEnd) {
                EXPECT_EQ(shown.intersected(area).intersected(lastCell), QRegion(lastCell)) << when;
            }
        }
    }
}

// Where the view and the bars end above the status bar, window pixels.
struct ViewEnds {
    int viewBottom = 0;  // the first row below the view
    int hBarBottom = 0;  // the first row below the horizontal bar (the view's while it is hidden)
    int vBarBottom = 0;  // the first row below the vertical bar (0 while it is hidden)
    int statusTop = 0;   // the status bar's first row
};
ViewEnds MeasureViewEnds(WinDWmain& w) {
    const auto bottomOf = [&w](QWidget* c) { return c->mapTo(&w, QPoint(0, c->height())).y(); };
    ViewEnds m;
    m.viewBottom = bottomOf(w.CanvasView);
    m.hBarBottom = w.HScroll1->isHidden() ? m.viewBottom : bottomOf(w.HScroll1);
    m.vBarBottom = w.VScroll1->isHidden() ? 0 : bottomOf(w.VScroll1);
    m.statusTop = w.StatusBar1->mapTo(&w, QPoint(0, 0)).y();
    return m;
}

// The view reaches the status bar, whatever rows the status bar's panels
// took before: at start, after File, New of every size, and after the window
// was narrowed (the panels on two rows) and widened again. Only the
// horizontal bar, with the same margin each time, lies between them, and a
// layout run again changes nothing.
TEST_F(MainWindowTest, TheViewReachesTheStatusBarWhateverRowsItsPanelsTook) {
    Open();
    NewPage(100, 150);
    ShowWindow();
    window->resize(1100, 800);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"at start, a 100 x 150 page", [] {}},
        {"File, New 100 x 100", [&] { NewPage(100, 100); }},
        {"File, New 1000 x 1000", [&] { NewPage(1000, 1000); }},
        {"File, New 40 x 300", [&] { NewPage(40, 300); }},
        {"narrowed to 700: the panels on two rows", [&] { window->resize(700, 800); }},
        {"File, New 100 x 150 at 700", [&] { NewPage(100, 150); }},
        {"widened to 1100 again: one row", [&] { window->resize(1100, 800); }},
        {"narrowed to 520: three rows", [&] { window->resize(520, 800); }},
        {"widened to 1100 again", [&] { window->resize(1100, 800); }},
    };
    std::optional<int> hBarMargin;
    for (const auto& [what, act] : steps) {
        act();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const ViewEnds now = MeasureViewEnds(*window);
        if (window->HScroll1->isHidden()) {
            EXPECT_EQ(now.viewBottom, now.statusTop) << what;
        } else {
            EXPECT_EQ(now.viewBottom, window->HScroll1->mapTo(window.get(), QPoint(0, 0)).y()) << what;
            EXPECT_LE(now.hBarBottom, now.statusTop) << what;
            if (!hBarMargin) hBarMargin = now.statusTop - now.hBarBottom;
            EXPECT_EQ(now.statusTop - now.hBarBottom, *hBarMargin) << what;
        }
        window->Form_Resize();
        const ViewEnds fresh = MeasureViewEnds(*window);
        EXPECT_EQ(now.viewBottom, fresh.viewBottom) << what;
        EXPECT_EQ(now.hBarBottom, fresh.hBarBottom) << what;
        EXPECT_EQ(now.vBarBottom, fresh.vBarBottom) << what;
    }
    EXPECT_TRUE(hBarMargin.has_value());
}

// The tool panel reaches from the ribbon to the status bar at every window
// height, and the view begins at its right edge. Where the window is too
// short for the tool frame's controls (a small or scaled screen), the panel
// scrolls: every control can be scrolled into view whole, and one that takes
// the keyboard's focus is scrolled into view by itself. The controls reach
// down to the preview, which takes a picture's proportions: a square one and
// a wide one are tried. A page wider than the view, scrolled across, keeps
// the place the horizontal bar's value gives it beside the panel.
TEST_F(MainWindowTest, EveryControlOfTheToolPanelCanBeReachedAtEveryWindowHeight) {
    Open();
    NewPage(1000, 100);
    ShowWindow();
    window->activateWindow();
    window->HScroll1->setValue(900);
    QScrollBar* bar = window->ToolPanel->verticalScrollBar();
    QWidget* viewport = window->ToolPanel->viewport();
    const int previewWidth = window->Picture4->width();
    for (const auto& [height, preview] : std::vector<std::pair<int, int>>{
             {800, previewWidth}, {700, previewWidth}, {700, previewWidth / 4}, {600, previewWidth},
             {450, previewWidth / 4}, {450, previewWidth}, {300, previewWidth}}) {
        window->resize(1100, height);
        window->Picture4->resize(previewWidth, preview);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const std::string at = std::to_string(height) + " px high, the preview " + std::to_string(preview);
        const QRect panel = window->ToolPanel->geometry();
        EXPECT_EQ(panel.top(), window->Ribbon->geometry().bottom() + 1) << at;
        EXPECT_EQ(window->ToolPanel->mapTo(window.get(), QPoint(0, panel.height())).y(),
                  window->StatusBar1->mapTo(window.get(), QPoint(0, 0)).y())
            << at;
        EXPECT_EQ(window->CanvasView->x(), panel.right() + 1) << at;
        ASSERT_TRUE(window->HScroll1->isVisible()) << at;
        EXPECT_EQ(window->Picture2->mapTo(window->Client, QPoint(0, 0)).x(),
                  window->PixelsX(window->Frame1Width() - 900))
            << at;
        const QList<QWidget*> controls = window->Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        int reach = 0;
        for (QWidget* c : controls) reach = std::max(reach, c->isHidden() ? 0 : c->geometry().bottom() + 1);
        EXPECT_EQ(bar->isVisible(), reach > viewport->height()) << at;
        if (!bar->isVisible()) {
            EXPECT_EQ(panel.width(), window->Frame1->width()) << at;
        }
        for (QWidget* c : controls) {
            if (c->isHidden()) continue;
            const std::string what = at + ", " + c->objectName().toStdString();
            const auto shownWhole = [&] {
                return viewport->rect().contains(QRect(c->mapTo(viewport, QPoint(0, 0)), c->size()));
            };
            bar->setValue(bar->maximum());
            bar->setValue(c->y());
            EXPECT_TRUE(shownWhole()) << what;
            if (c->focusPolicy() & Qt::TabFocus) {
                bar->setValue(c->y() < viewport->height() ? bar->maximum() : 0);
                window->Picture2->setFocus();
                c->setFocus();
                QCoreApplication::processEvents();
                EXPECT_TRUE(shownWhole()) << what << " with the focus";
            }
        }
        bar->setValue(0);
    }
}

// The first size and place fit the screen's free area, frame and all: on the
// test's screen, smaller than 1100 x 800, the window takes as much of it as
// there is, across and down; a window shown again keeps what it was given.
TEST_F(MainWindowTest, TheFirstSizeAndPlaceFitTheScreenFrameAndAll) {
    Open();
    ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    const QRect room = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QSize around = frame.size() - window->size();
    ASSERT_LT(room.height(), 800 + around.height()) << "the test's screen has room for the whole window";
    EXPECT_TRUE(room.contains(frame));
    EXPECT_EQ(window->width(), std::min(1100, room.width() - around.width()));
    EXPECT_EQ(window->height(), std::min(800, room.height() - around.height()));
    // The view and the status bar are laid out for that size.
    EXPECT_EQ(MeasureViewEnds(*window).statusTop, window->height() - window->StatusBar1->height());
    window->resize(700, 500);
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(700, 500));
}

TEST_F(MainWindowTest, TheTimerReenablesTheCanvasOnce) {
    Open();
    window->Picture2->setEnabled(false);
    window->Timer2->start();
    window->Timer2_Timer();
    EXPECT_TRUE(window->Picture2->isEnabled());
    EXPECT_FALSE(window->Timer2->isActive());
}

TEST_F(MainWindowTest, ClosingDeletesTheRecoveryFileAndNeverAsksToSave) {
    Open();
    window->SaveUndoAndRecovery();
    ASSERT_TRUE(PathExists(RecoveryFilePath(backup.Path())));
    bool ended = false;
    QObject::connect(window.get(), &WinDWmain::ShutDown, [&] { ended = true; });
    window->Action("MenuExit")->trigger();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(PathExists(RecoveryFilePath(backup.Path())));
    EXPECT_TRUE(prompts.asked.empty());
}

// Runs the event loop until the scripted prompts were asked `count` questions
// or a few seconds have passed.
void WaitForPrompts(const ScriptedPrompts& prompts, size_t count) {
    QElapsedTimer waited;
    waited.start();
    while (prompts.asked.size() < count && waited.elapsed() < 5000) QTest::qWait(20);
}

// A recovery file that cannot be written is told at the first failure of the
// run, once the stroke that took the snapshot has ended, naming the folder,
// the reason and where to choose another; later failures say nothing more
// until the exit, which warns as always.
TEST_F(MainWindowTest, AFailedRecoveryWriteIsToldOnceInTheRunAndAgainAtExit) {
    Open();
    ShowWindow();
    S().recovery.BackupFolder = backup.File("removed");
    window->Button(ToolButtonName(Tool::Draw))->click();
    const QPoint cell(30, 30);
    QTest::mouseMove(window->Picture2, cell);
    QTest::mousePress(window->Picture2, Qt::LeftButton, {}, cell);
    QTest::qWait(200);
    EXPECT_TRUE(prompts.asked.empty()) << "told in the middle of a stroke";
    QTest::mouseRelease(window->Picture2, Qt::LeftButton, {}, cell);
    WaitForPrompts(prompts, 1);
    ASSERT_EQ(prompts.asked.size(), 1u);
    const std::string& told = prompts.asked[0].text;
    for (const std::string& part : {"\"" + backup.File("removed") + "\"", std::string("No such file or directory"),
                                   std::string("Setup, Default Folder")}) {
        EXPECT_NE(told.find(part), std::string::npos) << part << " in: " << told;
    }
    window->SaveUndoAndRecovery();
    window->SaveUndoAndRecovery();
    QTest::qWait(200);
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(S().page.undo.UndoCount, 3);
    window->close();
    window->Shutdown();
    EXPECT_EQ(prompts.Count("Recovery File Error - file not being saved. Change the default folder"), 1);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].icon, PromptIcon::Critical);
}

// OK in the backup-folder dialog takes only a folder that can hold the
// recovery file; otherwise a message names the folder and the reason, the old
// folder stays in force and in the settings, and the dialog stays open.
TEST_F(MainWindowTest, TheBackupFolderDialogRefusesAFolderThatCannotBeWritten) {
    struct Case {
        const char* what;
        // Makes the folder in the temporary one and spoils it once the
        // dialog has it; "" skips the case.
        std::function<std::string(const std::string& made)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder of the kernel's, where no file can be made", [](const std::string&) { return std::string("/proc"); },
         "No such file or directory"},
        {"a folder removed after it was chosen",
         [](const std::string& made) {
             ::rmdir(made.c_str());
             return made;
         },
         "No such file or directory"},
        {"a folder the user may not write (as a user other than root)",
         [](const std::string& made) {
             ::chmod(made.c_str(), 0555);
             return ::geteuid() == 0 ? std::string() : made;
         },
         "Permission denied"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder parent;
        const std::string made = parent.File("chosen");
        ASSERT_TRUE(MakeFolders(made));
        window->Action("DefFold")->trigger();
        ASSERT_TRUE(ShowInFolderList(made));
        const std::string folder = c.spoil(made);
        if (folder.empty()) continue;
        if (folder != made) {
            ASSERT_TRUE(ShowInFolderList(folder));
        }
        prompts.asked.clear();
        window->BackupDialog->OKButton->click();
        ::chmod(made.c_str(), 0755);
        EXPECT_EQ(S().recovery.BackupFolder, backup.Path());
        EXPECT_EQ(ReadSetting(settings, "SETTINGS", "dotwrightpath"), backup.Path());
        EXPECT_TRUE(window->BackupDialog->isVisible());
        ASSERT_EQ(prompts.asked.size(), 1u);
        const std::string& told = prompts.asked[0].text;
        for (const std::string& part : {"\"" + folder + "\"", std::string(c.reason), "\"" + backup.Path() + "\""}) {
            EXPECT_NE(told.find(part), std::string::npos) << part << " in: " << told;
        }
        window->BackupDialog->CancelButton->click();
    }
}

TEST_F(MainWindowTest, TheBackupFolderDialogTestsTheFolderItTakes) {
    Open();
    S().recovery.BackupFolder = backup.File("missing");
    window->SaveUndoAndRecovery();
    ASSERT_TRUE(S().recovery.RecoveryFileError);
    TempFolder chosen;
    ASSERT_TRUE(ShowInFolderList(chosen.Path()));
    window->BackupDialog->OKButton->click();
    EXPECT_EQ(S().recovery.BackupFolder, chosen.Path());
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "dotwrightpath"), chosen.Path());
    EXPECT_FALSE(S().recovery.RecoveryFileError);
    EXPECT_TRUE(window->BackupDialog->RecoverCheck->isChecked());
    // The write test made an empty recovery file there.
    EXPECT_EQ(ReadWholeFile(chosen.File("recover.vim")), "");
    EXPECT_TRUE(window->BackupDialog->isHidden());
}

TEST_F(MainWindowTest, ABackupFolderWithALineBreakInItsNameIsRefused) {
    Open();
    TempFolder parent;
    const std::string folder = parent.File("two\nlines");
    ASSERT_TRUE(MakeFolders(folder));
    ASSERT_TRUE(ShowInFolderList(folder));
    window->BackupDialog->OKButton->click();
    EXPECT_EQ(S().recovery.BackupFolder, backup.Path());
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "dotwrightpath"), backup.Path());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_NE(prompts.asked[0].text.find("line break"), std::string::npos);
    EXPECT_FALSE(PathExists(folder + "/recover.vim"));
}

TEST_F(MainWindowTest, CancellingTheBackupFolderDialogChangesNothing) {
    Open();
    TempFolder other;
    window->Action("DefFold")->trigger();
    window->BackupDialog->SetCurrentFolder(QString::fromStdString(other.Path()));
    window->BackupDialog->CancelButton->click();
    EXPECT_EQ(S().recovery.BackupFolder, backup.Path());
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "dotwrightpath"), backup.Path());
}

// The folder list is read off the window's thread, folders only, so that
// none of the system's folders holds the window: not the kernel's, whose
// files a reader can wait on for good (as root, /proc/kmsg), nor the devices'.
TEST_F(MainWindowTest, TheSystemsFoldersOpenInTheFolderListWithoutHoldingTheWindow) {
    const test::HangGuard guard(std::chrono::seconds(30), "opening the system's folders in the folder list");
    Open();
    ShowWindow();
    S().recovery.BackupFolder = "/proc/sys/kernel";
    window->Action("DefFold")->trigger();
    QTreeView* list = window->BackupDialog->Dir1;
    ASSERT_TRUE(WaitFor([&] { return window->BackupDialog->CurrentFolder() == "/proc/sys/kernel"; }));
    for (const char* folder : {"/proc/sys/kernel", "/proc", "/dev", "/sys", "/proc/sys"}) {
        SCOPED_TRACE(folder);
        ASSERT_TRUE(WaitFor([&] { return FolderRow(*list->model(), folder).isValid(); }));
        list->expand(FolderRow(*list->model(), folder));
        EXPECT_TRUE(WaitFor([&] { return list->model()->rowCount(FolderRow(*list->model(), folder)) > 0; }));
        bool answered = false;
        QTimer::singleShot(0, [&] { answered = true; });
        EXPECT_TRUE(WaitFor([&] { return answered; }));
    }
    // Folders only: /proc's files (kmsg, uptime) and /dev's devices are not rows.
    for (const char* path : {"/proc/kmsg", "/proc/uptime", "/dev/null", "/proc/sys/kernel/hostname"}) {
        EXPECT_FALSE(FolderRow(*list->model(), path).isValid()) << path;
    }
    // No file can be made there.
    EXPECT_FALSE(window->BackupDialog->RecoverCheck->isChecked());
    window->BackupDialog->CancelButton->click();
}

// Whether the row of the folder the list shows as chosen lies within the
// list's view, top to bottom.
bool CurrentRowInView(QTreeView* list) {
    const QRect row = list->visualRect(list->currentIndex());
    return list->currentIndex().isValid() && row.top() >= 0 && row.bottom() < list->viewport()->height();
}

// The dialog opens with the backup folder's row in view however deep it lies,
// and a drive chosen in the drive list is shown in view and opened.
TEST_F(MainWindowTest, TheFolderListOpensWithTheChosenFolderInView) {
    TempFolder parent;
    for (int n = 0; n < 80; ++n) ASSERT_TRUE(MakeFolders(parent.File("a" + std::to_string(100 + n))));
    const std::string deep = parent.File("zz/deep/er/still");
    const std::string drive = parent.File("a179/drive");
    ASSERT_TRUE(MakeFolders(deep));
    ASSERT_TRUE(MakeFolders(drive + "/inside"));
    Open();
    ShowWindow();
    S().recovery.BackupFolder = deep;
    window->Action("DefFold")->trigger();
    PathSelect* dialog = window->BackupDialog;
    const auto settled = [&](const std::string& folder) {
        return WaitFor([&] {
            const auto* folders = qobject_cast<const FolderTree*>(dialog->Dir1->model());
            return dialog->CurrentFolder().toStdString() == folder && folders->ListingsUnderWay() == 0;
        });
    };
    ASSERT_TRUE(settled(deep));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->CurrentFolder().toStdString(), deep);
    EXPECT_TRUE(CurrentRowInView(dialog->Dir1));
    dialog->Drive1->addItem(QString::fromStdString(drive));
    dialog->Drive1->setCurrentIndex(dialog->Drive1->count() - 1);
    ASSERT_TRUE(settled(drive));
    QCoreApplication::processEvents();
    EXPECT_TRUE(CurrentRowInView(dialog->Dir1));
    EXPECT_TRUE(dialog->Dir1->isExpanded(dialog->Dir1->currentIndex()));
    EXPECT_TRUE(FolderRow(*dialog->Dir1->model(), drive + "/inside").isValid());
    // A drive that cannot be read leaves the list at its folder.
    dialog->Drive1->addItem(QString::fromStdString(parent.File("gone")));
    dialog->Drive1->setCurrentIndex(dialog->Drive1->count() - 1);
    ASSERT_TRUE(settled(drive));
    // Shown again, with every folder on the road read before.
    dialog->CancelButton->click();
    dialog->Dir1->scrollToTop();
    window->Action("DefFold")->trigger();
    ASSERT_TRUE(settled(deep));
    QCoreApplication::processEvents();
    EXPECT_TRUE(CurrentRowInView(dialog->Dir1));
    dialog->CancelButton->click();
}

// "Recovery OK" (the write test of the folder in force) and OK (the check of
// a folder chosen) take the road of the recovery file's own write, as the
// user who runs the program, and agree on every folder: where it can be
// replaced, and only there. Neither loses what the folder holds: a recovery
// file keeps its bytes, a file of any other name is left alone, and a folder
// OK refuses is left as it was. A folder taken holding the recovery file of
// another run (which the next start there restores) gives this run a file of
// its own beside it.
TEST_F(MainWindowTest, RecoveryOkAndOkAgreeOnEveryFolder) {
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? test::kNobody : ::geteuid();
    const std::string recovery = "\x1b" "1\r\n  \r\n";
    const struct {
        const char* what;
        mode_t mode;
        // The owner of the folder and of its recovery file; 0 for the user.
        uid_t owner;
        bool holdsRecovery;
        bool takes;
    } cases[] = {
        {"an empty folder", 0755, 0, false, true},
        {"a folder holding a recovery file", 0755, 0, true, true},
        {"a read-only folder holding a writable recovery file", 0555, 0, true, false},
        {"a shared folder holding another user's recovery file", 01777, test::kOtherUser, true, true},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != 0 && !root) continue;
        TempFolder parent;
        ASSERT_EQ(::chmod(parent.Path().c_str(), 0755), 0);
        const std::string folder = parent.File("chosen");
        ASSERT_TRUE(MakeFolders(folder));
        ASSERT_TRUE(WriteFileReplacing(folder + "/.dotwright-write-test", "the user's own"));
        if (c.holdsRecovery) {
            ASSERT_TRUE(WriteFileReplacing(folder + "/recover.vim", recovery));
            ASSERT_EQ(::chmod((folder + "/recover.vim").c_str(), 0666), 0);
        }
        if (root) {
            const uid_t owner = c.owner == 0 ? user : c.owner;
            for (const std::string name : {"", "/.dotwright-write-test", "/recover.vim"}) {
                if (!PathExists(folder + name)) continue;
                const uid_t who = name == "/.dotwright-write-test" ? user : owner;
                ASSERT_EQ(::chown((folder + name).c_str(), who, who), 0);
            }
        }
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        const auto before = test::FolderContent(folder);
        S().recovery.BackupFolder = backup.Path();
        prompts.asked.clear();
        ASSERT_TRUE(ShowInFolderList(folder));
        bool taken = false, recoveryOk = false;
        {
            const test::FilesAsUser as(user);
            window->BackupDialog->OKButton->click();
            taken = S().recovery.BackupFolder == folder;
            // The write test of a folder OK refused, had it been in force.
            if (!taken) {
                S().recovery.BackupFolder = folder;
                window->BackupDialog->onActivate();
            }
            recoveryOk = window->BackupDialog->RecoverCheck->isChecked();
        }
        EXPECT_EQ(taken, c.takes);
        EXPECT_EQ(recoveryOk, c.takes);
        EXPECT_EQ(S().recovery.RecoveryFileError, !c.takes);
        EXPECT_EQ(prompts.asked.size(), c.takes ? 0u : 1u);
        auto expected = before;
        // The run's file and its lock; the write test of a folder in force
        // makes the file, empty.
        if (c.takes) {
            const std::string own = c.holdsRecovery ? "recover-2.vim" : "recover.vim";
            EXPECT_EQ(S().recovery.RecoveryFileName, own);
            expected[own] = test::FileEntry(user, 0666 & ~test::CurrentUmask(), "");
            expected[own + ".lock"] = test::FileEntry(user, 0600 & ~test::CurrentUmask(), "");
        }
        EXPECT_EQ(test::FolderContent(folder), expected);
        ::chmod(folder.c_str(), 0755);
    }
}

TEST_F(MainWindowTest, TheAboutBoxIsBuiltAnewEachTime) {
    Open();
    window->Action("MenuAbout")->trigger();
    ASSERT_TRUE(window->About);
    EXPECT_EQ(window->About->windowTitle(), "About Dotwright");
    EXPECT_EQ(window->About->findChild<QLabel*>("lblVersion")->text(), "Version 1.3.1");
    EXPECT_EQ(window->About->findChild<QLabel*>("lblTitle")->text(), "Dotwright");
    window->About->findChild<QPushButton*>("cmdOK")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->About);
}

TEST_F(MainWindowTest, TheSplashHidesOnAClickOfItsOwnSurfaceOnly) {
    Open();
    DWSplash* splash = window->Splash;
    // It comes up over the main window, once that is on the screen.
    EXPECT_FALSE(splash->isVisible());
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->geometry(), QRect(0, 0, 600, 380));
    // Clicks go to the window as the desktop gives them, to the control
    // under the pointer: the version label, then the border at the corner.
    QTest::mouseClick(splash->windowHandle(), Qt::LeftButton, {},
                      splash->findChild<QLabel*>("Label2")->geometry().center());
    EXPECT_TRUE(splash->isVisible());
    QTest::mouseClick(splash->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(VersionText(2, 0, 0), "Version 2.0.0");
}

// The first press of a mouse button or a key in another window of the
// program hides the splash for the run, and the press does its own work
// too; moving the pointer over the main window does not hide it. (A
// shortcut, which needs the main window active, is checked on a desktop by
// check-splash.sh: the offscreen platform activates the splash.)
TEST_F(MainWindowTest, TheSplashGoesAtTheFirstPressInAnotherWindowWhichDoesItsWork) {
    struct Road {
        const char* what;
        std::function<void()> press;
        std::function<bool()> didItsWork;
    };
    const Road roads[] = {
        {"a click on the Graph tool button",
         [&] { QTest::mouseClick(window->Button(ToolButtonName(Tool::Graph)), Qt::LeftButton); },
         [&] { return S().tools.GraphToolOn; }},
        {"typing in the height box", [&] { QTest::keyClicks(window->Text3, "7"); },
         [&] { return window->Text3->text().endsWith("7"); }},
        {"a click on the canvas with the freehand tool on",
         [&] {
             QTest::mouseMove(window->Picture2, QPoint(27, 27));
             QTest::mouseClick(window->Picture2, Qt::LeftButton, {}, QPoint(27, 27));
         },
         [&] { return S().page.PageDots.At(4, 4) == 1; }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        Open();
        window->Button(ToolButtonName(Tool::Draw))->click();
        window->show();
        QCoreApplication::processEvents();
        DWSplash* splash = window->Splash;
        ASSERT_TRUE(splash->isVisible());
        QTest::mouseMove(window->Picture2, QPoint(20, 20));
        EXPECT_TRUE(splash->isVisible());
        road.press();
        QCoreApplication::processEvents();
        EXPECT_FALSE(splash->isVisible());
        EXPECT_TRUE(road.didItsWork());
        // It stays hidden for the run.
        window->hide();
        window->show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(splash->isVisible());
        window.reset();
    }
}

}  // namespace
}  // namespace dw::test
