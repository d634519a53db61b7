// No window shows a text cut, or run into another text, in the desktop's
// fonts: every window of the program is opened, and in each, every label and
// button that shows a text must hold it across its width, as the style lays
// the text out (an option's indicator, a button's margins, a label's indent),
// within what the window shows of the control; and no two controls side by
// side may show text in one place, or so close that the two read as one.
// Every window the program places must lie wholly on the screen. The main
// window is checked narrowed too. scripts/check-window-layout.sh runs these
// on a real X server with the desktop's fonts, bare and under a window
// manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <future>
#include <map>
#include <set>
#include <sstream>

#include "app/ui/MainWindowFixture.h"
#include "app/ui/TextRoom.h"
#include "charts/ui/ChartCommands.h"
#include "charts/ui/Graph.h"
#include "charts/ui/frmGraph.h"
#include "documents/ui/EmbossProgress.h"
#include "image/ui/ImageCommands.h"
#include "image/ui/ImageWindows.h"
#include "tools/ui/ToolButtons.h"

namespace dw::test {
namespace {

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::string NameOf(const QWidget* control) {
    return control->window()->objectName().toStdString() + "." + control->objectName().toStdString();
}

// The texts of one window that show cut or over one another, one line each.
std::vector<std::string> TextFaults(const QWidget* window) {
    std::vector<std::string> faults;
    std::map<const QWidget*, std::vector<std::pair<const QWidget*, QRect>>> shownBy;  // by parent
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || !control->isVisibleTo(window)) continue;
        const std::optional<ShownText> text = TextOf(control);
        if (!text) continue;
        const QRect part = ShownPart(control);
        const QRect room = text->room & part;
        const QRect& taken = text->taken;
        if (taken.left() < room.left() || taken.right() > room.right()) {
            std::ostringstream fault;
            fault << NameOf(control) << " " << Quoted(text->text) << " is cut: it needs " << taken.width()
                  << " px across, the control shows it " << room.width() << " px";
            faults.push_back(fault.str());
        } else if (text->ink.top() < part.top() || text->ink.bottom() > part.bottom()) {
            faults.push_back(NameOf(control) + " " + Quoted(text->text) + " is cut at its top or bottom");
        }
        // Texts on one line need a space between them, or they read as one.
        const int space = control->fontMetrics().horizontalAdvance(u' ');
        const QRect shown = (text->ink & part).adjusted(-space / 2, 0, space / 2, 0);
        if (!shown.isEmpty())
            shownBy[control->parentWidget()].push_back({control, shown.translated(control->pos())});
    }
    for (const auto& [parent, texts] : shownBy) {
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
                if (!texts[i].second.intersects(texts[j].second)) continue;
                faults.push_back(NameOf(texts[i].first) + " " + Quoted(TextOf(texts[i].first)->text) +
                                 " runs into " + NameOf(texts[j].first) + " " +
                                 Quoted(TextOf(texts[j].first)->text));
            }
        }
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string lines;
    for (const std::string& f : faults) lines += "  " + f + "\n";
    return lines;
}

class WindowTexts : public MainWindowTest {
  protected:
    void SetUp() override {
        Open();
        ShowWindow();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Checks every window that shows now, once each: its texts, and that a
    // window the program places lies wholly on the screen. On a desktop a
    // window takes its size and place once it is on the screen.
    void CheckShownWindows() {
        Settle();
        const std::set<QString> placed = {"DWSplash", "LineStyle", "PolyStyle", "Fill",       "Graph",
                                          "frmGraph", "Scanning",  "Searching", "Convert",    "EdgeCancel"};
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || checked.count(top->objectName())) continue;
            checked.insert(top->objectName());
            EXPECT_TRUE(QTest::qWaitForWindowExposed(top)) << top->objectName().toStdString();
            Settle();
            for (const std::string& fault : TextFaults(top)) faults.push_back(fault);
            const QRect screen = top->screen()->availableGeometry();
            if (placed.count(top->objectName()) && !screen.contains(top->frameGeometry())) {
                std::ostringstream fault;
                const QRect at = top->frameGeometry();
                fault << top->objectName().toStdString() << " lies partly off the screen: " << at.width()
                      << " x " << at.height() << " at " << at.x() << ", " << at.y() << " on "
                      << screen.width() << " x " << screen.height();
                faults.push_back(fault.str());
            }
        }
    }
    ImageCommands& Images() { return *window->Images; }

    std::set<QString> checked;
    std::vector<std::string> faults;
};

TEST_F(WindowTexts, EveryWindowShowsEachTextWholeAndApart) {
    // The scanner reads, and the search for scanners goes on, until the
    // Scanning or the Searching window has been looked at (a fault that never
    // shows it lets the scanner go after a while, and fails).
    std::promise<void> looked, searchLooked;
    const std::shared_future<void> lookedAt = looked.get_future().share();
    const std::shared_future<void> searchLookedAt = searchLooked.get_future().share();
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"the main window and its splash", [&] { window->Splash->show(); }},
        {"the polygon button: the polygon and line style palettes",
         [&] { window->Button(ToolButtonName(Tool::Polygon))->click(); }},
        {"the fill button: the fill palette", [&] { window->Button(ToolButtonName(Tool::Fill))->click(); }},
        {"the graph button: the chart window", [&] { window->Button(ToolButtonName(Tool::Graph))->click(); }},
        {"Equation Editor, Solve!",
         [&] {
             window->Charts->GraphWindow().findChild<QPushButton*>("Command6")->click();
             window->Charts->EquationEditor().cmdSolve->click();
         }},
        {"Tools, Text Editor",
         [&] {
             window->Button(ToolButtonName(Tool::Text))->click();
             window->Action("Ted")->trigger();
         }},
        {"Setup, Embosser and Advanced",
         [&] {
             window->Action("MenuEmbosser")->trigger();
             window->Embosser->findChild<QPushButton*>("Command3")->click();
         }},
        {"Options, Contrast", [&] { window->Action("Lighten")->trigger(); }},
        {"Grid, Size", [&] { window->Action("GSizeMenu")->trigger(); }},
        {"Setup, Default Folder", [&] { window->Action("DefFold")->trigger(); }},
        {"Help, About", [&] { window->Action("MenuAbout")->trigger(); }},
        {"File, Select Source: Searching, looked at while the search goes on, then Select Source",
         [&] {
             Images().listScanners = [searchLookedAt](ScanLink&) {
                 searchLookedAt.wait_for(std::chrono::seconds(10));
                 ScanOutcome found;
                 found.devices = {{"test:0", "Noname", "frontend-tester", "virtual device"}};
                 return found;
             };
             QTimer::singleShot(0, window.get(), [&] {
                 CheckShownWindows();
                 searchLooked.set_value();
             });
             window->Action("SelectSrc")->trigger();
         }},
        {"File, Acquire Image: Scanning, looked at while the scanner reads",
         [&] {
             Images().scanImage = [lookedAt](const std::string&, ScanLink& link) {
                 link.FrameStarted(1000);
                 lookedAt.wait_for(std::chrono::seconds(10));
                 return ScanOutcome{};
             };
             QTimer::singleShot(0, window.get(), [&] {
                 CheckShownWindows();
                 looked.set_value();
             });
             window->Action("AcqIm")->trigger();
         }},
        {"Options, Convert: Converting",
         [&] {
             window->Action("MenuConvert")->trigger();
             ASSERT_TRUE(Images().ConvertWindow);
             Images().ConvertWindow->show();
         }},
        {"Options, Edge Filter: its cancel window",
         [&] {
             window->Action("MenuEdgeFilter")->trigger();
             ASSERT_TRUE(Images().EdgeCancelWindow);
             Images().EdgeCancelWindow->Form_Activate();
         }},
    };
    for (const auto& [what, open] : roads) {
        SCOPED_TRACE(what);
        open();
        CheckShownWindows();
    }
    // Embossing to a port shows its progress only while the port is slow.
    EmbossProgress progress(window.get());
    progress.Begin("COM1: (/dev/ttyS0)", 40000);
    progress.ShowSent(12000, 40000);
    progress.show();
    CheckShownWindows();

    const std::set<QString> all = {
        "WinDWmain",   "DWSplash",   "PolyStyle",  "LineStyle",     "Fill",
        "Graph",       "frmGraph",   "TextEd",     "EmbosserSetup", "AdvancedEmbosserSetup",
        "ContrastSet", "GridFactor", "PathSelect", "DWAbout",       "SelectSource",
        "Searching",   "Scanning",   "Convert",    "EdgeCancel",    "EmbossProgress"};
    for (const QString& name : all) EXPECT_TRUE(checked.count(name)) << name.toStdString() << " did not show";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts cut or run together, windows off the screen:\n"
                                << Lines(faults);
}

// The main window has no least width: narrowed, it cuts none of its texts and
// lays none over another (the status bar's panels take more rows).
TEST_F(WindowTexts, TheMainWindowNarrowedShowsEachTextWholeAndApart) {
    for (const int width : {700, 520}) {
        SCOPED_TRACE(width);
        window->resize(width, 800);
        Settle();
        EXPECT_EQ(window->width(), width);
        const std::vector<std::string> found = TextFaults(window.get());
        EXPECT_TRUE(found.empty()) << found.size() << " texts cut or run together:\n" << Lines(found);
    }
}

}  // namespace
}  // namespace dw::test
