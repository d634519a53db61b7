/*
 * Exercises the file commands through the main window fixture: braille graphic export to .vim
 * text, cut-outs saved and loaded, drawing files (.dwr) and bitmaps. File dialogs take their
 * answers from prompts.files, and messages are collected in prompts.asked. Tests check exact byte
 * sizes, overwrite questions and error messages. They also check that a failed load leaves the
 * page, the undo history and the count of undo steps as they were. A second namespace block holds
 * start-up tests on the recovery file in the backup folder: restoring after a crash, and setting
 * aside a file that cannot be used.
 */
#include "documents/ui/FileCommands.h"

#include <QImage>
#include <optional>
#include <gtest/gtest.h>

#include "app/ui/MainWindowFixture.h"
#include "documents/core/BrailleGraphicFile.h"
#include "ground/core/FileIo.h"
#include "page/core/BrailleCells.h"
#include "page/core/UndoHistory.h"
#include "platform/Settings.h"

#include <sys/stat.h>

namespace dw::test {
namespace {

class FileCommandsTest : public MainWindowTest {
protected:
    // Each test starts on a freshly opened main window.
    void SetUp() override { Open(); }
    FileCommands& Files() { return *window->Files; }
    // A new empty folder for each test. One test counts its files to prove nothing was written.
    TempFolder folder;
};

TEST_F(FileCommandsTest, TheBrailleGraphicExportIsExactToTheByte) {
    NewPage(640, 480);
    // The chosen name page.b.c is written as page.vim.
    prompts.files = {folder.File("page.b.c")};
    Files().SaveTranslatorVim();
    EXPECT_EQ(ReadWholeFile(folder.File("page.vim"))->size(), 51524u);
    // Switching the translator version to 10.6 checks v106, unchecks v111 and stores "10.6" in the
    // settings.
    window->Action("v106")->trigger();
    EXPECT_TRUE(window->Action("v106")->isChecked());
    EXPECT_FALSE(window->Action("v111")->isChecked());
    EXPECT_EQ(ReadSetting(settings, "SETTINGS", "translatorversion"), "10.6");
    // A name with no extension gets .vim added. The 10.6 export of the same page comes out two
    // bytes shorter.
    prompts.files = {folder.File("page106")};
    Files().SaveTranslatorVim();
    EXPECT_EQ(ReadWholeFile(folder.File("page106.vim"))->size(), 51522u);
}

TEST_F(FileCommandsTest, AnExistingFileIsReplacedOnlyOnYes) {
    ASSERT_TRUE(WriteFileReplacing(folder.File("old.vim"), "keep me"));
    prompts.files = {folder.File("old.vim")};
    // No keeps the old file after the question "File Exists - Replace?"; Yes below replaces it.
    prompts.answers = {PromptAnswer::No};
    Files().SaveTranslatorVim();
    EXPECT_EQ(prompts.Count("File Exists - Replace?"), 1);
    EXPECT_EQ(ReadWholeFile(folder.File("old.vim")), "keep me");
    prompts.files = {folder.File("old.vim")};
    prompts.answers = {PromptAnswer::Yes};
    Files().SaveTranslatorVim();
    EXPECT_NE(ReadWholeFile(folder.File("old.vim")), "keep me");
}

TEST_F(FileCommandsTest, ACancelledDialogWritesNothing) {
    // With prompts.files empty the save dialog returns no file, so the command stops.
    Files().SaveTranslatorVim();  // no file chosen
    EXPECT_EQ(QDir(QString::fromStdString(folder.Path())).entryList(QDir::Files).size(), 0);
}

// Every save command that cannot write its file says so, with the system's
// own reason after the advice.
TEST_F(FileCommandsTest, AFailedSaveSaysWhy) {
    struct Case {
        const char* what;
        std::string chosen;
        // When set, the save runs with the files of another user, so writing into the test's
        // folder is denied.
        bool asAnotherUser;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder that is not there", folder.File("no/such/folder/page"), false, "No such file or directory"},
        {"a folder of another user", folder.File("page"), true, "Permission denied"},
    };
    for (const char* command : {"TranslatorSave", "CutSave", "PicSave", "BitMapSave"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + ", " + c.what);
            prompts.files = {c.chosen};
            const size_t asked = prompts.asked.size();
            {
                // Held in an optional so that only the second case switches user, and only for the
                // trigger inside this block.
                std::optional<FilesAsUser> as;
                if (c.asAnotherUser) as.emplace(kNobody);
                window->Action(command)->trigger();
            }
            // Exactly two prompts: the save dialog and the error message.
            ASSERT_EQ(prompts.asked.size(), asked + 2);  // the save dialog, then the message
            // Each command adds its own extension to the chosen name: .dwr for PicSave, .bmp for
            // BitMapSave, .vim for the other two.
            const std::string extension = std::string(command) == "PicSave"      ? ".dwr"
                                          : std::string(command) == "BitMapSave" ? ".bmp"
                                                                                 : ".vim";
            EXPECT_EQ(prompts.asked.back().text,
                      "The file \"" + c.chosen + extension +
                          "\" could not be written. Check that the folder exists and that you may write to it. "
                          "The system says: " + c.reason + ".");
            // Hidden entries are counted too, so not even a hidden file may be left behind.
            EXPECT_EQ(QDir(QString::fromStdString(folder.Path())).entryList(QDir::Files | QDir::Hidden).size(), 0);
        }
    }
}

TEST_F(FileCommandsTest, ACutoutSaveLeavesTheClipboardAndLoadsBackAsTheSelection) {
    NewPage(20, 12);
    // The selection and the clipboard differ, to tell which one the cut-out save writes.
    S().selection.SelectionDots = GridFromArt({"#..#", ".##.", "#..#"});
    S().clipboard.ClipboardDots = GridFromArt({"##", "##"});
    prompts.files = {folder.File("cut.vim")};
    // The cut-out file holds the selection; the clipboard stays as it was.
    Files().SaveCutout();
    EXPECT_EQ(S().clipboard.ClipboardDots, GridFromArt({"##", "##"}));
    prompts.files = {folder.File("cut.vim")};
    // Loading puts the block into the clipboard and starts the selection tool: Picture2 is
    // disabled and Timer2 runs.
    Files().CutLoad_Click();
    EXPECT_FALSE(window->Picture2->isEnabled());
    EXPECT_TRUE(window->Timer2->isActive());
    EXPECT_TRUE(S().selection.SelectToolOn);
    EXPECT_EQ(S().clipboard.ClipboardDots, GridFromArt({"#..#", ".##.", "#..#"}));
    // The block is laid at the page's top left. Art row 0 column 0 is '#', giving 1 at (0,0).
    // At(1,1) is the middle '#', and At(1,0) is the '.' at x 1, y 0.
    EXPECT_EQ(S().page.PageDots.At(0, 0), 1);
    EXPECT_EQ(S().page.PageDots.At(1, 1), 1);
    EXPECT_EQ(S().page.PageDots.At(1, 0), 0);
}

// A cut-out the user loads is one undo step of its own: one Undo gives the
// page exactly as it was before the load, at its own size, whether the block
// was laid into the page or replaced it; recover.vim holds that page.
TEST_F(FileCommandsTest, OneUndoGivesThePageAsItWasBeforeALoadedCutout) {
    struct Case {
        const char* what;
        int cellsAcross;
        int rowsOfCells;
    };
    // Each cell here is 2 dots across and 3 down. So 60 cells make 120 dots, wider than the
    // 100-dot page, and 51 rows make 153 dots, taller than 150.
    const Case cases[] = {{"a block that fits", 10, 3},
                          {"a block wider than the page (120 x 9 dots)", 60, 3},
                          {"a block taller than the page", 5, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPage(100, 150);
        // Each stroke is preceded by a save, so the history holds steps of its own before the
        // load.
        for (int stroke = 0; stroke < 2; ++stroke) {
            window->SaveUndoAndRecovery();
            for (int x = 0; x < 40; ++x) S().page.PageDots.At(x + stroke * 30, 20 + stroke * 50) = 1;
        }
        const DotGrid before = S().page.PageDots;
        const QSize canvas = window->Picture2->size();
        const QString sizeShown = window->Panels[1]->text();
        const QSize scrollRanges(window->HScroll1->maximum(), window->VScroll1->maximum());
        const std::string file = folder.File("block.vim");
        ASSERT_TRUE(WriteFileReplacing(file, [&] {
            std::string text;
            // One line of c.cellsAcross '=' characters for each row of cells, each line ending in
            // CR LF.
            for (int row = 0; row < c.rowsOfCells; ++row) text += std::string(c.cellsAcross, '=') + "\r\n";
            return text;
        }()));
        prompts.files = {file};
        Files().CutLoad_Click();
        ASSERT_NE(S().page.PageDots, before);
        // Before the load, the recovery file already holds the page as it was, in the text form of
        // the current translator version.
        EXPECT_EQ(ReadWholeFile(RecoveryFilePath(S().recovery.BackupFolder)),
                  BrailleGraphicFileText(before, S().Version106Checked()));

        // A single Undo must also restore the page size, the canvas, the size shown in panel 1 and
        // the scroll ranges.
        window->Undo_Click();
        EXPECT_EQ(S().page.PageDots, before);
        EXPECT_EQ(S().page.PageMaxX, 99);
        EXPECT_EQ(S().page.PageMaxY, 149);
        EXPECT_EQ(window->Picture2->size(), canvas);
        EXPECT_EQ(window->Panels[1]->text(), sizeShown);
        EXPECT_EQ(QSize(window->HScroll1->maximum(), window->VScroll1->maximum()), scrollRanges);
    }
}

TEST_F(FileCommandsTest, AnUnreadableCutoutIsReportedAndChangesNothing) {
    const DotGrid before = S().page.PageDots;
    // A file that does not exist; the message must name it.
    prompts.files = {folder.File("missing.vim")};
    Files().LoadCutout();
    EXPECT_EQ(S().page.PageDots, before);
    EXPECT_FALSE(S().selection.SelectToolOn);
    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_NE(prompts.asked.back().text.find("missing.vim"), std::string::npos);
}

TEST_F(FileCommandsTest, ADrawingFileRoundTripsItsPageAndSize) {
    NewPage(41, 23);
    S().page.PageDots.At(0, 1) = 1;
    S().page.PageDots.At(40, 22) = 1;
    // A dot value of 4, not just 0 or 1, must survive the round trip.
    S().page.PageDots.At(7, 9) = 4;
    const DotGrid drawn = S().page.PageDots;
    prompts.files = {folder.File("drawing")};
    Files().SaveDrawingFile();
    ASSERT_TRUE(PathExists(folder.File("drawing.dwr")));
    // A different page first, so the opened file visibly replaces it.
    NewPage(10, 10);
    prompts.files = {folder.File("drawing.dwr")};
    Files().OpenDrawingFile();
    EXPECT_EQ(S().page.PageDots, drawn);
    EXPECT_EQ(S().page.PageMaxX, 40);
    // Opening also sets the setup dialog's width box and the size shown in panel 1.
    EXPECT_EQ(window->Embosser->HDots->text(), "41");
    EXPECT_EQ(window->Panels[1]->text(), "PageWidth:  41  PageHeight:  23  ");
}

TEST_F(FileCommandsTest, ATruncatedDrawingFileLeavesThePageAndItsHistory) {
    NewPage(30, 20);
    // One saved step, so UndoCount is 1 before every bad open.
    window->SaveUndoAndRecovery();
    S().page.PageDots.At(5, 5) = 1;
    const DotGrid page = S().page.PageDots;
    const auto history = S().page.undo.pages;
    prompts.files = {folder.File("whole")};
    Files().SaveDrawingFile();
    const std::string bytes = *ReadWholeFile(folder.File("whole.dwr"));
    // The last cell holding a NUL and a control character.
    const std::string nul = bytes.substr(0, bytes.size() - 3) + " 0" + std::string(1, '\0') + "\x1b ";
    for (const std::string& bad :
         {bytes.substr(0, bytes.size() / 2), std::string("garbage"), std::string(), nul}) {
        ASSERT_TRUE(WriteFileReplacing(folder.File("bad.dwr"), bad));
        prompts.files = {folder.File("bad.dwr")};
        const size_t asked = prompts.asked.size();
        Files().OpenDrawingFile();
        EXPECT_EQ(S().page.PageDots, page);
        EXPECT_EQ(S().page.undo.pages, history);
        EXPECT_EQ(S().page.undo.UndoCount, 1);
        ASSERT_EQ(prompts.asked.size(), asked + 2);  // the open dialog, then the message
        EXPECT_NE(prompts.asked.back().text.find("bad.dwr"), std::string::npos);
        // Every byte of the message is printable: control characters read from the file are
        // written out as escapes such as \0 and \x1B.
        for (const char ch : prompts.asked.back().text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
    }
    // Row 19 is the last of the page's 20 rows.
    EXPECT_NE(prompts.asked.back().text.find("row 19 \"0\\0\\x1B\" is not a whole number"), std::string::npos)
        << prompts.asked.back().text;
}

TEST_F(FileCommandsTest, TheBitmapShowsTheDotsBlack) {
    NewPage(640, 480);
    S().page.PageDots.At(0, 0) = 1;
    // Value 3 must also come out black, like value 1.
    S().page.PageDots.At(639, 479) = 3;
    prompts.files = {folder.File("page")};
    Files().SaveBitmap();
    const auto bytes = ReadWholeFile(folder.File("page.bmp"));
    ASSERT_TRUE(bytes);
    // 640 by 480 dots at one bit each is 38 400 bytes. The remaining 62 hold the BMP headers and
    // the two-colour palette.
    EXPECT_EQ(bytes->size(), 38462u);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(folder.File("page.bmp"))));
    EXPECT_EQ(image.size(), QSize(640, 480));
    EXPECT_EQ(qGray(image.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(image.pixel(639, 479)), 0);
    EXPECT_EQ(qGray(image.pixel(1, 0)), 255);
}

}  // namespace
}  // namespace dw::test

namespace dw::test {
namespace {

// Two strokes on a page whose size is no multiple of a braille cell, then the
// program ends without its shutdown (as a crash or a kill would end it).
TEST_F(MainWindowTest, AStartAfterACrashRestoresThePageBeforeTheLastStroke) {
    // An app folder of its own, holding one definition, Odd, that is 101 dots wide.
    TempFolder app;
    ASSERT_TRUE(WriteFileReplacing(app.File("brlkey.tbl"), *ReadWholeFile(appFolder + "/brlkey.tbl")));
    ASSERT_TRUE(MakeFolders(app.File("Embossers")));
    // 101 is no multiple of the 2 dots across a cell, so a restore must keep the odd last column.
    ASSERT_TRUE(WriteFileReplacing(app.File("Embossers/Odd.EDF"), "[FORMAT]\r\nHORIZONTAL=101\r\nVERTICAL=100\r\n"));
    appFolder = app.Path();
    WriteSetting(settings, "SETTINGS", "EMBOSSER", "Odd");
    Open();
    ASSERT_EQ(S().page.PageDots.Width(), 101);
    // The first save records the blank page; the second records the page after the first stroke.
    window->SaveUndoAndRecovery();
    // The bottom row runs to the last column, and (100,0) fills the top right corner, so both far
    // edges hold dots.
    for (int x = 0; x < 101; ++x) S().page.PageDots.At(x, 99) = 1;  // the last row, to the last column
    S().page.PageDots.At(100, 0) = 1;
    window->SaveUndoAndRecovery();
    const DotGrid beforeLastStroke = S().page.PageDots;
    // Drawn after the last save, so it is not in the recovery file and must not come back.
    S().page.PageDots.At(50, 50) = 1;
    window.reset();  // no shutdown: recover.vim stays

    // The first restored start also ends without shutdown, so the second run must restore the same
    // page again.
    for (int run = 0; run < 2; ++run) {
        Open();
        EXPECT_EQ(S().page.PageDots, beforeLastStroke) << "run " << run;
        EXPECT_EQ(S().page.PageMaxX, 100);
        EXPECT_EQ(S().page.PageMaxY, 99);
        // A restored page starts with no selection, and Cut disabled.
        EXPECT_FALSE(S().selection.SelectToolOn);
        EXPECT_FALSE(window->Action("MenuCut")->isEnabled());
        window.reset();
    }
}

// What start-up does with a recovery file it cannot use: it starts on a blank
// page; a regular file is kept under another name and reported, anything else
// by that name is passed over without being opened.
TEST_F(MainWindowTest, ARecoveryFileThatCannotBeRestoredIsSetAsideAndTheStartGoesOn) {
    // A 38 KB file whose lines would make a grid of 32 768 by 32 766 dots.
    std::string huge(16384, 'A');
    // A first line of 16 384 'A' gives 32 768 dots across. With 10 921 more lines, the 10 922
    // lines give 32 766 dots down, at 2 by 3 dots a cell.
    for (int i = 1; i < 10922; ++i) huge += "\nA";
    const struct {
        const char* what;
        std::string bytes;  // "" makes a FIFO of that name, "/" a folder
        bool setAside;
    } cases[] = {
        {"grid past the largest page", huge, true},
        {"file past the largest cut-out file", std::string((size_t{1} << 20) + 1, '\n'), true},
        {"FIFO without a writer", "", false},
        {"folder", "/", false},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // A fresh backup folder for each case, so a file set aside by one case cannot be seen by
        // the next.
        backup = TempFolder();
        const std::string recovery = backup.File("recover.vim");
        if (c.bytes.empty()) {
            // A FIFO with no writer: opening it for reading would wait for one, so start-up must
            // pass it over without opening it.
            ASSERT_EQ(::mkfifo(recovery.c_str(), 0600), 0);
        } else if (c.bytes == "/") {
            ASSERT_TRUE(MakeFolders(recovery));
        } else {
            ASSERT_TRUE(WriteFileReplacing(recovery, c.bytes));
        }
        // Points start-up at this case's backup folder, where it looks for recover.vim.
        WriteSetting(settings, "SETTINGS", "DOTWRIGHTPATH", backup.Path());
        prompts.asked.clear();
        Open();
        EXPECT_EQ(S().page.PageDots, DotGrid(100, 100)) << c.what;
        const std::string kept = backup.File("recover-set-aside.vim");
        if (c.setAside) {
            // The optional read of the set-aside file must equal the original bytes exactly.
            EXPECT_TRUE(ReadWholeFile(kept) == c.bytes) << c.what;  // kept byte for byte
            EXPECT_FALSE(PathExists(recovery)) << c.what;
            ASSERT_EQ(prompts.asked.size(), 1u) << c.what;
            EXPECT_NE(prompts.asked[0].text.find(recovery), std::string::npos) << prompts.asked[0].text;
            EXPECT_NE(prompts.asked[0].text.find(kept), std::string::npos) << prompts.asked[0].text;
        } else {
            // A FIFO or a folder stays where it is, with no prompt and no set-aside copy.
            EXPECT_TRUE(PathExists(recovery)) << c.what;
            EXPECT_FALSE(PathExists(kept)) << c.what;
            EXPECT_TRUE(prompts.asked.empty()) << c.what;
        }
        window.reset();
    }
}

}  // namespace
}  // namespace dw::test
