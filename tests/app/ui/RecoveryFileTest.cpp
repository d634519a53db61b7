// The recovery file as the main window keeps it: once an edit has ended it
// holds the page as it then stands.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "app/core/BrailleCells.h"
#include "app/core/FileIo.h"
#include "app/core/UndoHistory.h"
#include "app/ui/MainWindowFixture.h"
#include "tools/ui/ToolButtons.h"

namespace dw::test {
namespace {

class RecoveryFileTest : public MainWindowTest {
protected:
    void Start() {
        Open();
        ShowWindow();
    }
    std::string Held(const std::string& folder, const char* name = "recover.vim") {
        return ReadWholeFile(JoinPath(folder, name)).value_or("(no file)");
    }
    std::string Held() { return Held(backup.Path()); }
    std::string Shown() { return BrailleGraphicFileText(S().page.PageDots, S().Version106Checked()); }
    QPoint At(int cx, int cy) { return QPoint((6 * cx + 3) * S().view.Zoom, (6 * cy + 3) * S().view.Zoom); }
    void Press(Tool tool) { window->Button(ToolButtonName(tool))->click(); }
    // The pointer onto the first cell, the button down, through the others;
    // released on the last unless `hold`.
    void Stroke(std::vector<QPoint> cells, Qt::MouseButton button = Qt::LeftButton, bool hold = false) {
        QWidget* canvas = window->Picture2;
        QTest::mouseMove(canvas, cells[0]);
        QTest::mousePress(canvas, button, {}, cells[0]);
        for (size_t k = 1; k < cells.size(); ++k) QTest::mouseMove(canvas, cells[k]);
        if (!hold) QTest::mouseRelease(canvas, button, {}, cells.back());
    }
};

// Whatever ended the edit, the file comes to hold the page as it then
// stands, in the recovery file's own bytes.
TEST_F(RecoveryFileTest, AnEditsEndLeavesThePageAsItStandsInTheFile) {
    Start();
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"a freehand stroke's release", [&] { Press(Tool::Draw); Stroke({At(1, 1), At(3, 1), At(6, 2)}); }},
        {"the eraser's release", [&] { Stroke({At(1, 1), At(3, 1)}, Qt::RightButton); }},
        {"a line's release", [&] { Press(Tool::Line); Stroke({At(2, 5), At(9, 8)}); }},
        {"a circle's release", [&] { Press(Tool::Circle); Stroke({At(14, 6), At(18, 6)}); }},
        {"a command's end: Rotate Right", [&] { window->Action("RotR")->trigger(); }},
        {"a command's end: Invert", [&] { window->Button("Command14")->click(); }},
        {"a command's end: Undo", [&] { window->Action("Undo")->trigger(); }},
        {"a pause in typing", [&] {
             Press(Tool::Text);
             QTest::mouseClick(window->Picture2, Qt::LeftButton, {}, At(2, 2));
             QTest::keyClicks(window->Picture2, "ab");
         }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        const std::string before = Shown();
        e.edit();
        ASSERT_NE(Shown(), before) << "the edit changed nothing";
        EXPECT_TRUE(WaitFor([&] { return Held() == Shown(); }));
    }
}

}  // namespace
}  // namespace dw::test
