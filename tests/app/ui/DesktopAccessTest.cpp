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
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <set>

#include "app/ui/MainWindowFixture.h"
#include "charts/ui/ChartCommands.h"
#include "charts/ui/Graph.h"
#include "charts/ui/frmGraph.h"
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
    auto textOf = [](const QWidget* box) {
        if (auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->toPlainText();
        if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
        return qobject_cast<const QLineEdit*>(box)->text();
    };
    std::set<std::string> boxes;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QWidget* box : top->findChildren<QWidget*>()) {
            if (box->window() != top) continue;  // a window of its own, met as a top window
            if (!qobject_cast<QTextEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box) &&
                !qobject_cast<QLineEdit*>(box))
                continue;
            const std::string name = top->objectName().toStdString() + "." + box->objectName().toStdString();
            SCOPED_TRACE(name);
            boxes.insert(name);
            const QString before = textOf(box);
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
            EXPECT_EQ(textOf(box).toStdString(), before.toStdString());
        }
    }
    // The multi-line boxes: the canvas's, the text editor's, the chart
    // window's value box and the splash's notice.
    for (const char* name : {"WinDWmain.Text1", "TextEd.RichTextBox1", "Graph.Text1", "DWSplash.Notice"})
        EXPECT_TRUE(boxes.count(name)) << name << " was not tried";
    EXPECT_GT(boxes.size(), 20u);
}

}  // namespace
}  // namespace dw::test
