// What a user meets through the desktop: windows shown for the user to work
// in become the active window, with the keyboard in the control their
// activation gives the focus, so what the user types next lands there; and
// every label exposes the text it shows to assistive technology. (The
// offscreen platform activates every window it shows; that a window asks for
// the keyboard under a window manager, and that the splash does not, is
// checked on a real desktop by scripts/check-desktop-focus.sh.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "app/ui/MainWindowFixture.h"
#include "charts/ui/ChartCommands.h"
#include "charts/ui/Graph.h"
#include "charts/ui/frmGraph.h"
#include "ground/ui/Named.h"
#include "ground/ui/QuietWindows.h"
#include "text/ui/TextEd.h"
#include "tools/ui/ToolButtons.h"

namespace dw::test {
namespace {

class DesktopAccessTest : public MainWindowTest {
  protected:
    void SetUp() override {
        Open();
        ShowWindow();
        window->activateWindow();
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static QString Name(const QWidget* w) { return w ? w->objectName() : QString("(none)"); }
    void Type(const QString& keys) {
        QTest::keyClicks(QApplication::focusWidget(), keys);
        Settle();
    }
    void Enter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Settle();
    }

    // Opens every window that holds a box to type in: the chart window and
    // the equation editor, the text editor, both embosser dialogs, Contrast,
    // Grid Size and the polygon palette (beside the main window's own).
    void OpenEveryWindowWithABox() {
        window->Button(ToolButtonName(Tool::Graph))->click();
        window->Charts->GraphWindow().findChild<QPushButton*>("Command6")->click();
        window->Button(ToolButtonName(Tool::Text))->click();
        window->Action("Ted")->trigger();
        window->Action("MenuEmbosser")->trigger();
        window->Embosser->findChild<QPushButton*>("Command3")->click();
        window->Action("Lighten")->trigger();
        window->Action("GSizeMenu")->trigger();
        window->Button(ToolButtonName(Tool::Polygon))->click();
        Settle();
    }

    // A box of one window: a line box (an editable list's included), a rich
    // or a plain text box. Named "window.box"; an editable list's line box by
    // the list's name.
    struct WindowBox {
        QWidget* window;
        QWidget* box;
        std::string name;
    };
    static std::vector<WindowBox> EveryTextBox() {
        std::vector<WindowBox> boxes;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QWidget* box : top->findChildren<QWidget*>()) {
                if (box->window() != top) continue;  // a window of its own, met as a top window
                if (!qobject_cast<QTextEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box) &&
                    !qobject_cast<QLineEdit*>(box))
                    continue;
                const QWidget* named =
                    qobject_cast<QComboBox*>(box->parentWidget()) ? box->parentWidget() : box;
                boxes.push_back(
                    {top, box, top->objectName().toStdString() + "." + named->objectName().toStdString()});
            }
        }
        return boxes;
    }
    static QString TextOf(const QWidget* box) {
        if (auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->toPlainText();
        if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
        return qobject_cast<const QLineEdit*>(box)->text();
    }
};

TEST_F(DesktopAccessTest, EachWindowShownToBeWorkedInTakesTheKeyboard) {
    struct Road {
        const char* what;
        std::function<void()> open;
        const char* activeWindow;
        const char* focus;  // nullptr: any control of that window
        std::function<void()> typeAndCheck;
    };
    auto graphItems = [&] {
        auto* data = window->Charts->GraphWindow().findChild<QListWidget*>("Data");
        return data->count() == 0 ? QString() : data->item(data->count() - 1)->text();
    };
    const Road roads[] = {
        {"the graph tool button", [&] { window->Button(ToolButtonName(Tool::Graph))->click(); }, "Graph", "Text1",
         [&] {
             Type("42");
             Enter();
             EXPECT_EQ(graphItems(), "42");
         }},
        {"the chart window's Equation Editor",
         [&] { window->Charts->GraphWindow().findChild<QPushButton*>("Command6")->click(); }, "frmGraph",
         "Equation",
         [&] {
             Type("+1");
             EXPECT_EQ(window->Charts->EquationEditor().findChild<QLineEdit*>("Equation")->text(), "X+1");
         }},
        {"Tools, Text Editor",
         [&] {
             window->Button(ToolButtonName(Tool::Text))->click();
             window->Action("Ted")->trigger();
         },
         "TextEd", "RichTextBox1",
         [&] {
             Type("abc");
             EXPECT_EQ(window->TextEditor->RichTextBox1->toPlainText(), "abc");
         }},
        {"Setup, Embosser", [&] { window->Action("MenuEmbosser")->trigger(); }, "EmbosserSetup", nullptr, nullptr},
        {"the embosser setup's Advanced",
         [&] { window->Embosser->findChild<QPushButton*>("Command3")->click(); }, "AdvancedEmbosserSetup", nullptr,
         nullptr},
        {"Options, Contrast", [&] { window->Action("Lighten")->trigger(); }, "ContrastSet", "Text1",
         [&] {
             Type("50");
             Enter();
             EXPECT_EQ(window->Slider1->value(), 50);
         }},
        {"Help, About", [&] { window->Action("MenuAbout")->trigger(); }, "DWAbout", "cmdOK", nullptr},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        road.open();
        Settle();
        ASSERT_EQ(Name(QApplication::activeWindow()), road.activeWindow);
        if (road.focus) {
            EXPECT_EQ(Name(QApplication::focusWidget()), road.focus);
        } else {
            EXPECT_EQ(QApplication::focusWidget()->window(), QApplication::activeWindow());
        }
        if (road.typeAndCheck) road.typeAndCheck();
    }
}

// Esc, with the keyboard anywhere in a window, closes it as its Cancel or its
// title bar's close does: the dialogs and the small one-box windows alike.
TEST_F(DesktopAccessTest, EscClosesEachWindowAsItsCancelDoes) {
    const struct {
        const char* action;
        const char* window;
    } rows[] = {
        {"Lighten", "ContrastSet"},
        {"GSizeMenu", "GridFactor"},
        {"MenuEmbosser", "EmbosserSetup"},
        {"MenuAbout", "DWAbout"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        window->Action(row.action)->trigger();
        Settle();
        // About goes when it closes: it is watched, not held.
        const QPointer<QWidget> shown = QApplication::activeWindow();
        ASSERT_EQ(Name(shown), row.window);
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(!shown || !shown->isVisible());
    }
}

// The small windows show over the middle of the main window, wherever the
// main window stands: the dialogs and the one-box windows alike, each placed
// by the program rather than left where the desktop would put it.
TEST_F(DesktopAccessTest, EachSmallWindowShowsOverTheMiddleOfTheMainWindow) {
    const QRect room = window->screen()->availableGeometry();
    // At the screen's top, so that its middle is not the screen's, with
    // room on every side for the dialogs.
    window->resize(room.width() * 2 / 3, room.height() * 2 / 3);
    window->move(room.left() + room.width() / 6, room.top());
    Settle();
    const struct {
        const char* action;
        const char* window;
    } rows[] = {
        {"MenuEmbosser", "EmbosserSetup"}, {"MenuAbout", "DWAbout"},  {"DefFold", "PathSelect"},
        {"GSizeMenu", "GridFactor"},       {"Lighten", "ContrastSet"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        window->Action(row.action)->trigger();
        Settle();
        const QPointer<QWidget> shown = QApplication::activeWindow();
        ASSERT_EQ(Name(shown), row.window);
        const QPoint off = shown->frameGeometry().center() - window->frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << "its middle is " << off.x() << ", " << off.y()
                                            << " from the main window's";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
    }
}

// Tab visits the controls of every window in the order the window reads: rows
// from top to bottom (controls whose top edges lie within half a control's
// height of each other form one row), each row from left to right. A window
// laid out in columns apart (no control reaches across the space between
// them) reads one column after the other, each in rows. The radio buttons of
// one group are one stop, wherever in the group Tab lands. A text box that
// holds lines of text passes Tab on as the others do.
TEST_F(DesktopAccessTest, TabVisitsTheControlsOfEveryWindowInTheOrderTheWindowReads) {
    const auto action = [this](const char* name) { return [this, name] { window->Action(name)->trigger(); }; };
    const auto tool = [this](Tool t) { return [this, t] { window->Button(ToolButtonName(t))->click(); }; };
    enum Reading { InRows, InColumns };
    const struct {
        const char* window;
        std::function<void()> open;
        Reading reading = InRows;
    } rows[] = {
        {"WinDWmain", [] {}},
        {"EmbosserSetup", action("MenuEmbosser")},
        {"AdvancedEmbosserSetup", [this] { window->Embosser->findChild<QPushButton*>("Command3")->click(); }},
        {"DWAbout", action("MenuAbout")},
        {"GridFactor", action("GSizeMenu")},
        {"ContrastSet", action("Lighten")},
        {"PathSelect", action("DefFold")},
        {"SelectSource", action("SelectSrc")},
        {"frmGraph",
         [this] {
             window->Button(ToolButtonName(Tool::Graph))->click();
             window->Charts->GraphWindow().findChild<QPushButton*>("Command6")->click();
         }},
        {"LineStyle", tool(Tool::Line)},
        {"PolyStyle", tool(Tool::Polygon)},
        {"Graph", tool(Tool::Graph), InColumns},
        {"TextEd",
         [this] {
             window->Button(ToolButtonName(Tool::Text))->click();
             window->Action("Ted")->trigger();
         }},
    };
    // A stop: the control, or the group that holds an exclusive radio button.
    const auto stopOf = [](QWidget* w) -> QWidget* {
        auto* radio = qobject_cast<QRadioButton*>(w);
        return radio && radio->autoExclusive() ? w->parentWidget() : w;
    };
    const auto describe = [](const std::vector<QWidget*>& stops) {
        QStringList names;
        for (const QWidget* w : stops) names << (w->objectName().isEmpty() ? w->accessibleName() : Name(w));
        return names.join(", ").toStdString();
    };
    const auto distinctInOrder = [&](const std::vector<QWidget*>& controls) {
        std::vector<QWidget*> stops;
        for (QWidget* w : controls) {
            QWidget* stop = stopOf(w);
            if (std::find(stops.begin(), stops.end(), stop) == stops.end()) stops.push_back(stop);
        }
        return stops;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window);
        row.open();
        Settle();
        QWidget* top = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->objectName() == row.window) top = w;
        }
        ASSERT_TRUE(top);
        top->activateWindow();
        Settle();
        // The controls Tab can reach, in reading order.
        struct Placed {
            QWidget* w;
            QRect at;
        };
        std::vector<Placed> placed;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (w->window() != top || !w->isVisibleTo(top) || !w->isEnabled() || w->focusProxy()) continue;
            if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
            placed.push_back({w, QRect(w->mapTo(top, QPoint(0, 0)), w->size())});
        }
        ASSERT_FALSE(placed.empty());
        // The columns: from the left, a column begins at a control that lies
        // wholly right of every control before it.
        std::vector<std::vector<Placed>> columns;
        std::sort(placed.begin(), placed.end(),
                  [](const Placed& a, const Placed& b) { return a.at.left() < b.at.left(); });
        int reach = std::numeric_limits<int>::min();
        for (const Placed& p : placed) {
            if (columns.empty() || (row.reading == InColumns && p.at.left() > reach)) columns.emplace_back();
            columns.back().push_back(p);
            reach = std::max(reach, p.at.right());
        }
        std::vector<QWidget*> asRead;
        for (std::vector<Placed>& column : columns) {
            std::sort(column.begin(), column.end(), [](const Placed& a, const Placed& b) {
                return a.at.top() != b.at.top() ? a.at.top() < b.at.top() : a.at.left() < b.at.left();
            });
            std::vector<std::vector<Placed>> lines;
            for (const Placed& p : column) {
                const bool sameRow = !lines.empty() && std::abs(p.at.top() - lines.back().front().at.top()) <=
                                                           std::min(p.at.height(), lines.back().front().at.height()) / 2;
                if (!sameRow) lines.emplace_back();
                lines.back().push_back(p);
            }
            for (auto& line : lines) {
                std::sort(line.begin(), line.end(),
                          [](const Placed& a, const Placed& b) { return a.at.left() < b.at.left(); });
                for (const Placed& p : line) asRead.push_back(p.w);
            }
        }
        if (row.reading == InColumns) {
            EXPECT_GT(columns.size(), 1u) << "the window reads in one column";
        }
        const std::vector<QWidget*> readStops = distinctInOrder(asRead);
        // The stops Tab visits from the first control, once round the window.
        asRead.front()->setFocus(Qt::TabFocusReason);
        Settle();
        std::vector<QWidget*> visited{top->focusWidget()};
        for (size_t i = 0; i < 2 * asRead.size() && visited.size() < 4 * asRead.size(); ++i) {
            QTest::keyClick(top->focusWidget(), Qt::Key_Tab);
            Settle();
            if (stopOf(top->focusWidget()) == stopOf(visited.front())) break;
            visited.push_back(top->focusWidget());
        }
        EXPECT_EQ(describe(distinctInOrder(visited)), describe(readStops));
    }
}

// Every label with text, in every window, is read by a screen reader as the
// text it shows, also after the program changed it (the chart window's item
// count, the equation editor's status line).
TEST_F(DesktopAccessTest, EveryLabelExposesTheTextItShows) {
    window->Button(ToolButtonName(Tool::Graph))->click();
    Settle();
    Type("7");
    Enter();
    window->Charts->GraphWindow().findChild<QPushButton*>("Command6")->click();
    window->Charts->EquationEditor().findChild<QPushButton*>("cmdSolve")->click();
    Settle();
    ASSERT_EQ(window->Charts->EquationEditor().findChild<QLabel*>("lblStatus")->text(), "Equation: y=X");
    int read = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QLabel* label : top->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(label);
            ASSERT_NE(access, nullptr);
            EXPECT_EQ(access->text(QAccessible::Name).toStdString(), label->text().toStdString())
                << top->objectName().toStdString() << "." << label->objectName().toStdString();
            ++read;
        }
    }
    EXPECT_GT(read, 20);
}

// Every control that shows in the program's windows has an accessible name
// (a label's is the text it shows, so an empty label may have none); the
// toolkit's own parts of a control are not the program's controls.
TEST_F(DesktopAccessTest, EveryControlThatShowsIsNamed) {
    window->Button(ToolButtonName(Tool::Graph))->click();
    window->Charts->GraphWindow().findChild<QPushButton*>("Command6")->click();
    window->Action("MenuEmbosser")->trigger();
    window->Embosser->findChild<QPushButton*>("Command3")->click();
    window->Action("Lighten")->trigger();
    window->Button(ToolButtonName(Tool::Text))->click();
    window->Action("Ted")->trigger();
    window->Action("MenuAbout")->trigger();
    Settle();
    int seen = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->objectName().startsWith("qt_") || qobject_cast<QLabel*>(w)) continue;
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
            if (!access) continue;
            ++seen;
            EXPECT_FALSE(access->text(QAccessible::Name).isEmpty())
                << top->objectName().toStdString() << ": " << w->metaObject()->className() << " \""
                << w->objectName().toStdString() << "\" in \"" << w->parentWidget()->objectName().toStdString()
                << "\"";
        }
    }
    EXPECT_GT(seen, 100);
}

// A paste or a drop of nothing (no program owns the clipboard, as at the start
// of a desktop session) leaves every text box of every window as it was, the
// rich and plain text boxes included, and the program goes on.
TEST_F(DesktopAccessTest, EveryTextBoxTakesAPasteOrDropOfNothingAsNothing) {
    OpenEveryWindowWithABox();
    std::set<std::string> boxes;
    for (const WindowBox& each : EveryTextBox()) {
        QWidget* const top = each.window;
        QWidget* const box = each.box;
        SCOPED_TRACE(each.name);
        boxes.insert(each.name);
        const QString before = TextOf(box);
        // Ctrl+V and Shift+Insert with the clipboard holding data of no
        // format. (The advanced embosser setup's control-string boxes
        // take Ctrl+V as the control character it types.)
        box->setFocus();
        if (top->objectName() != "AdvancedEmbosserSetup") {
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        // A drag of nothing brought over the box and dropped there.
        auto* area = qobject_cast<QAbstractScrollArea*>(box);
        QWidget* target = area ? area->viewport() : box;
        QMimeData nothing;
        const QPoint middle = target->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(middle, Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(middle), Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        Settle();
        EXPECT_EQ(TextOf(box).toStdString(), before.toStdString());
    }
    // The multi-line boxes: the canvas's, the text editor's, the chart
    // window's value box and the splash's notice.
    for (const char* name : {"WinDWmain.Text1", "TextEd.RichTextBox1", "Graph.Text1", "DWSplash.Notice"})
        EXPECT_TRUE(boxes.count(name)) << name << " was not tried";
    EXPECT_GT(boxes.size(), 20u);
}

// What the user types into a box stays as typed, in the order typed, in every
// box of every window: typed a key at a time past the box's width (the box
// repainting after each key), its last letters selected, End, another control
// clicked and the window repainted, the caret stays at the end of what was
// typed; the window's own inserts land there (the equation editor's key pad
// while the user is elsewhere, the control characters of the advanced
// embosser setup's command boxes), typing goes on there after a click at the
// box's end, and what the window keeps of it (the chart window's Insert, the
// printer that OK stores) is what was typed. Contrast's box is left out: its
// rule keeps a number from 0 to 100 (any other text becomes 0 or 100), so no
// text wider than the box can stay in it.
TEST_F(DesktopAccessTest, EveryBoxKeepsWhatIsTypedInTheOrderTyped) {
    OpenEveryWindowWithABox();
    const std::vector<WindowBox> boxes = EveryTextBox();
    auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    };
    auto click = [](QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton);
        Settle();
    };
    auto repaint = [](QWidget* shown) {
        QCoreApplication::processEvents();
        shown->grab();
    };
    // What a box and its window do besides typing: before the box is typed
    // in, while the user is elsewhere, back in the box (each gives what it
    // put in), and what the window keeps of the box's text.
    struct Own {
        std::function<void(QWidget*)> first = {};
        std::function<QString()> away = {}, back = {};
        std::function<QString()> kept = {};
    };
    frmGraph& editor = window->Charts->EquationEditor();
    Graph& chart = window->Charts->GraphWindow();
    AdvancedEmbosserSetup& advanced = *window->AdvancedEmbosser;
    const Own controlCharacters{.back = [&] {
        key(Qt::Key_B, Qt::ControlModifier);
        key(Qt::Key_Escape);
        return QString("\x02\x1b");
    }};
    // The picture's size boxes: each keeps a size within the page (one above
    // it becomes the page's), and with the aspect kept each follows the
    // other. The user turns Maintain Aspect off and types a size within the
    // page first.
    const Own pictureSize{.first = [&](QWidget* box) {
        if (window->Action("MaintainAspect")->isChecked()) window->Action("MaintainAspect")->trigger();
        click(box);
        key(Qt::Key_Home);
        key(Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(box, "50");
    }};
    std::map<std::string, Own> own = {
        {"frmGraph.Equation", {.away = [&] {
             click(editor.KeyPadButtons.at("Command16"));
             return QString("+");
         }}},
        {"Graph.Text1", {.kept = [&] {
             click(chart.findChild<QPushButton*>("Command3"));
             QListWidget* data = chart.findChild<QListWidget*>("Data");
             return data->item(data->count() - 1)->text();
         }}},
        {"AdvancedEmbosserSetup.EmbosserDeviceName",
         {.first = [&](QWidget*) {
              // On the option's mark: a click beside its caption misses it.
              QRadioButton* printer = advanced.Option5;
              const QPoint mark(printer->height() / 2, printer->height() / 2);
              QTest::mouseClick(printer, Qt::LeftButton, {}, mark);
          },
          .kept = [&] {
              click(advanced.Command1);
              return QString::fromStdString(settings.Read("SETTINGS", "DEVICE"));
          }}},
        {"WinDWmain.Text2", pictureSize},
        {"WinDWmain.Text3", pictureSize},
        {"AdvancedEmbosserSetup.GraphON", controlCharacters},
        {"AdvancedEmbosserSetup.GraphOFF", controlCharacters},
        {"AdvancedEmbosserSetup.Res1", controlCharacters},
        {"AdvancedEmbosserSetup.Res2", controlCharacters},
        {"AdvancedEmbosserSetup.Res3", controlCharacters},
    };
    const std::set<std::string> leftOut = {"ContrastSet.Text1"};
    auto typable = [](const WindowBox& b) {
        const auto* line = qobject_cast<const QLineEdit*>(b.box);
        const auto* rich = qobject_cast<const QTextEdit*>(b.box);
        const auto* plain = qobject_cast<const QPlainTextEdit*>(b.box);
        const bool readOnly = line ? line->isReadOnly() : rich ? rich->isReadOnly() : plain->isReadOnly();
        return b.box->isVisibleTo(b.window) && !readOnly;
    };
    auto endOf = [&](QWidget* box) {
        key(Qt::Key_End, qobject_cast<QLineEdit*>(box) ? Qt::NoModifier : Qt::ControlModifier);
    };
    auto selected = [](const QWidget* box) {
        if (auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->textCursor().selectedText();
        if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->textCursor().selectedText();
        return qobject_cast<const QLineEdit*>(box)->selectedText();
    };
    auto caretAtEnd = [](const QWidget* box) {
        if (auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->textCursor().atEnd();
        if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->textCursor().atEnd();
        const auto* line = qobject_cast<const QLineEdit*>(box);
        return line->cursorPosition() == line->text().size();
    };
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::set<std::string> tried;
    for (const WindowBox& each : boxes) {
        if (!typable(each) || leftOut.count(each.name)) continue;
        SCOPED_TRACE(each.name);
        tried.insert(each.name);
        const Own& rules = own[each.name];
        QWidget* const box = each.box;
        auto* const line = qobject_cast<QLineEdit*>(box);
        QWidget* const face = line ? box : static_cast<QAbstractScrollArea*>(box)->viewport();
        ShowActive(each.window);
        // A palette takes the keyboard once its box is clicked.
        if (!TakesKeyboard(each.window)) click(face);
        ASSERT_TRUE(QTest::qWaitForWindowActive(each.window));
        if (rules.first) rules.first(box);
        ASSERT_TRUE(box->isEnabled());
        // Into the box with a click, to the end of what it holds.
        click(face);
        endOf(box);
        const QString before = TextOf(box);
        // Typed a key at a time past its width, the box repainting after each.
        QString typed;
        while (box->fontMetrics().horizontalAdvance(typed) < 2 * box->width()) {
            const QString letter = letters[typed.size() % letters.size()];
            QTest::keyClicks(QApplication::focusWidget(), letter);
            typed += letter;
            repaint(box);
        }
        EXPECT_EQ(TextOf(box).toStdString(), (before + typed).toStdString());
        // The last three letters selected stay selected as the box repaints.
        for (int i = 0; i < 3; ++i) key(Qt::Key_Left, Qt::ShiftModifier);
        repaint(box);
        EXPECT_EQ(selected(box).toStdString(), typed.right(3).toStdString());
        endOf(box);
        // Another control of the window clicked (another box, or where the box
        // is the only one, a label), and the window repainted: the caret
        // stays where the user left it.
        QWidget* other = nullptr;
        for (QLabel* label : each.window->findChildren<QLabel*>()) {
            if (!other && label->window() == each.window && label->isVisibleTo(each.window)) other = label;
        }
        for (const WindowBox& b : boxes) {
            if (b.window == each.window && b.box != box && typable(b) && b.box->isEnabled()) {
                other = b.box;
                break;
            }
        }
        ASSERT_TRUE(other);
        click(other);
        repaint(each.window);
        EXPECT_TRUE(caretAtEnd(box)) << "the caret went from the end of what was typed";
        const QString away = rules.away ? rules.away() : QString();
        // Back in the box with a click at its end, typing goes on there.
        if (line) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
        } else {
            click(face);
            endOf(box);
        }
        QTest::keyClicks(QApplication::focusWidget(), "XYZ");
        const QString back = rules.back ? rules.back() : QString();
        repaint(each.window);
        const QString wanted = before + typed + away + "XYZ" + back;
        EXPECT_EQ(TextOf(box).toStdString(), wanted.toStdString());
        if (rules.kept) {
            EXPECT_EQ(rules.kept().toStdString(), wanted.toStdString());
        }
    }
    for (const char* name :
         {"frmGraph.Equation", "frmGraph.txtFromX", "frmGraph.XScaleFactor", "Graph.Text1", "Graph.HAxisDots",
          "TextEd.RichTextBox1", "TextEd.Length", "EmbosserSetup.EmbosserDesc",
          "EmbosserSetup.EmbosserDefinitionFile", "AdvancedEmbosserSetup.EmbosserDeviceName",
          "AdvancedEmbosserSetup.Res3", "GridFactor.Text1", "PolyStyle.Text1", "WinDWmain.Text2"})
        EXPECT_TRUE(tried.count(name)) << name << " was not tried";
}

}  // namespace
}  // namespace dw::test
