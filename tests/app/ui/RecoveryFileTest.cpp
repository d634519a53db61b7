// The recovery file as the main window keeps it: once an edit has ended it
// holds the page as it then stands; an end asked from outside leaves it, with
// the page, for the next start, and only the user's own closing removes it;
// a backup folder chosen in the dialog takes the run's file along, into a
// slot of its own there.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "app/ui/MainWindowFixture.h"
#include "ground/core/FileIo.h"
#include "page/core/BrailleCells.h"
#include "page/core/UndoHistory.h"
#include "platform/Settings.h"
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

// SIGTERM, SIGHUP, SIGINT and the end of the desktop session take
// EndFromOutside: the page as it stands, a stroke still held included, stays
// in the file for the next start, which restores it, and nothing is shown.
// File, Exit and the close box take the shutdown: the file goes, and a failed
// recovery write is told.
TEST_F(RecoveryFileTest, AnEndFromOutsideLeavesThePageAndTheUsersCloseRemovesIt) {
    const struct {
        const char* what;
        std::function<void()> work;
        std::function<void()> end;
        bool fromOutside;
        bool kept;
        bool held = false;
    } roads[] = {
        {"from outside during a stroke", [&] { Stroke({At(1, 1), At(5, 1), At(5, 4)}, Qt::LeftButton, true); },
         [&] { window->EndFromOutside(); }, true, true, true},
        {"from outside after a stroke", [&] { Stroke({At(1, 1), At(5, 1)}); }, [&] { window->EndFromOutside(); },
         true, true},
        {"from outside on the page as it started", [] {}, [&] { window->EndFromOutside(); }, true, false},
        {"File, Exit", [&] { Stroke({At(1, 1), At(5, 1)}); }, [&] { window->Action("MenuExit")->trigger(); }, false,
         false},
        {"the close box", [&] { Stroke({At(1, 1), At(5, 1)}); }, [&] { window->close(); }, false, false},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        Start();
        Press(Tool::Draw);
        road.work();
        const std::string page = Shown();
        const DotGrid grid = S().page.PageDots;
        S().recovery.RecoveryFileError = true;
        prompts.asked.clear();
        bool ended = false;
        QObject::connect(window.get(), &WinDWmain::ShutDown, [&] { ended = true; });
        road.end();
        EXPECT_TRUE(ended);
        EXPECT_EQ(Held(), road.kept ? page : "(no file)");
        EXPECT_EQ(prompts.asked.size(), road.fromOutside ? 0u : 1u);
        EXPECT_FALSE(PathExists(backup.File("recover.vim.lock")));
        if (road.held) {
            QTest::mouseRelease(window->Picture2, Qt::LeftButton);
        }
        // The next start.
        TearDown();
        Start();
        EXPECT_EQ(S().page.PageDots, road.kept ? grid : DotGrid(grid.Width(), grid.Height()));
        TearDown();
        ::unlink(backup.File("recover.vim").c_str());
    }
}

// OK in the backup-folder dialog moves the run to a slot of the chosen
// folder that holds no other run's file, with the page kept so far; the old
// folder's file and lock go, so a copy starting there later finds nothing of
// this run's.
TEST_F(RecoveryFileTest, ChoosingABackupFolderTakesTheRunsFileAlong) {
    const struct {
        const char* what;
        bool endedRunThere;
        bool copyRunsThere;
        const char* file;
    } cases[] = {
        {"an empty folder", false, false, "recover.vim"},
        {"a folder holding the file of a run that ended", true, false, "recover-2.vim"},
        {"a folder another copy runs on", false, true, "recover-2.vim"},
    };
    const std::string theirs = "\x1b" "1\r\n A\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on the fixture's folder again.
        WriteSetting(settings, kSettingsSection, "DOTWRIGHTPATH", backup.Path());
        Start();
        TempFolder chosen;
        if (c.endedRunThere) {
            ASSERT_TRUE(WriteFileReplacing(chosen.File("recover.vim"), theirs));
        }
        const RecoverySlot other = c.copyRunsThere ? RecoverySlot::Claim(chosen.Path(), RecoverySlot::Want::Any)
                                                   : RecoverySlot();
        Press(Tool::Draw);
        Stroke({At(1, 1), At(5, 1)});
        ASSERT_TRUE(WaitFor([&] { return Held() == Shown(); }));
        ASSERT_TRUE(ShowInFolderList(chosen.Path()));
        window->BackupDialog->OKButton->click();
        ASSERT_EQ(S().recovery.BackupFolder, chosen.Path());
        EXPECT_EQ(Held(chosen.Path(), c.file), Shown());
        EXPECT_TRUE(PathExists(chosen.File(std::string(c.file) + ".lock")));
        if (c.endedRunThere) {
            EXPECT_EQ(Held(chosen.Path()), theirs);
        }
        EXPECT_FALSE(PathExists(backup.File("recover.vim")));
        EXPECT_FALSE(PathExists(backup.File("recover.vim.lock")));
        // The next edit goes to the new file.
        Stroke({At(1, 6), At(5, 6)});
        EXPECT_TRUE(WaitFor([&] { return Held(chosen.Path(), c.file) == Shown(); }));
        window->Action("MenuExit")->trigger();
        EXPECT_FALSE(PathExists(chosen.File(c.file)));
        TearDown();
    }
}

}  // namespace
}  // namespace dw::test
