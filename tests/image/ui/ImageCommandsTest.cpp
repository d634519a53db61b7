/*
 * Drives the main window's picture commands through the PictureWindowTest fixture. It covers
 * loading files through the open prompt, pasting from the clipboard, the size boxes, the contrast
 * slider and dialog, and the outline and edge filters with their cancel window. S() gives the
 * state the window acts on. prompts records every dialog and message the window asks for, and it
 * can act while a dialog shows. Results are compared as art of the page, as the undo history and
 * as the prompt log. Most loads use the quadrant picture, whose conversion the boxes give as 16 by
 * 24.
 */
#include "image/ui/ImageCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

#include "app/ui/MainWindowFixture.h"
#include "ground/core/FileIo.h"
#include "image/ui/ImageTestSupport.h"
#include "image/ui/PictureWindowFixture.h"
#include "image/ui/ImageWindows.h"
#include "page/core/BrailleCells.h"
#include "page/core/UndoHistory.h"

namespace dw::test {
namespace {

using Art = std::vector<std::string>;

class ImageCommandsTest : public PictureWindowTest {
protected:
    Art Page() { return ArtFromGrid(S().page.PageDots); }
    // Types into a box as a user does: each key goes down and up.
    void Type(QLineEdit* box, const QString& text) {
        // Selecting all first makes the keys replace the box's text rather than add to it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Sends the focus-out event straight to the widget, so the box's focus rule runs without
    // another widget taking the focus.
    void LoseFocus(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w, &out);
    }
};

// Every format must give the same page, the same boxes and the aspect 2 / 3. This includes the
// metafile, written from QuadrantMetafile into a temporary folder.
TEST_F(ImageCommandsTest, EveryPictureFileTypeGivesTheSameDots) {
    TempFolder folder;
    const QByteArray emf = QuadrantMetafile();
    ASSERT_TRUE(WriteFileReplacing(folder.File("quadrant.emf"), std::string(emf.constData(), emf.size())));
    for (const std::string& path : {Fixture("quadrant.bmp"), Fixture("quadrant.ico"), Fixture("quadrant.gif"),
                                    Fixture("quadrant.jpg"), folder.File("quadrant.emf")}) {
        // The page is filled with dots before each load, so a conversion that did not clear it
        // would show.
        S().page.PageDots.Fill(1);
        Load(path);
        EXPECT_EQ(Page(), QuadrantDots()) << path;
        EXPECT_EQ(window->Text2->text(), "16") << path;
        EXPECT_EQ(window->Text3->text(), "24") << path;
        EXPECT_DOUBLE_EQ(S().conversion.ImageAspect, 2.0 / 3.0) << path;
    }
    // There is one open prompt per load and nothing else. The first prompt shows the filter the
    // dialog was given: display text before the bar, patterns after it.
    ASSERT_EQ(prompts.asked.size(), 5u);
    EXPECT_EQ(prompts.asked[0].kind, "open");
    EXPECT_EQ(prompts.asked[0].text, " Pictures (*.bmp;*.ico;*.gif;*.jpg;*.emf)|*.bmp;*.ico;*.gif;*.jpg;*.emf");
}

// A cancelled dialog says nothing; a file that gives no picture (a bitmap
// cut short among them) is named in a message that says why. Either way the preview is blank and nothing is
// converted.
TEST_F(ImageCommandsTest, ACancelledDialogOrAFileThatGivesNoPictureBlanksThePreviewAndConvertsNothing) {
    TempFolder folder;
    ASSERT_TRUE(WriteFileReplacing(folder.File("broken.jpg"), "not a picture"));
    // The first 100 bytes of a good metafile give a record stream cut short.
    const QByteArray emf = QuadrantMetafile().left(100);
    ASSERT_TRUE(WriteFileReplacing(folder.File("broken.emf"), std::string(emf.constData(), emf.size())));
    // Headers without their rows: one of 150 megapixels, one of a pixel more.
    for (const auto& [name, width, height] : {std::tuple{"most.bmp", 12500, 12000}, {"past.bmp", 12500, 12001}}) {
        // 12500 by 12000 is exactly 150,000,000 pixels, so that file fails only for want of rows.
        // 12500 by 12001 is past the limit and is refused for its size.
        const QByteArray header = Bmp24Header(width, height);
        ASSERT_TRUE(WriteFileReplacing(folder.File(name), std::string(header.constData(), header.size())));
    }
    // A bitmap stored from the top down whose rows end at 30 of its 48.
    ASSERT_TRUE(WriteBmp24(folder.File("cut.bmp"), 32, 48, CrossedQuartersRows(32, 48), BmpRows::TopDown, 30));
    // A FIFO with no writer: opening it would wait for ever.
    ASSERT_EQ(::mkfifo(folder.File("pipe.jpg").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string reason;  // "" for no message
    };
    // The empty path gives only the open prompt and no message.
    const Case cases[] = {
        {"", ""},
        {folder.File("broken.jpg"), "it is not a picture of a kind that can be read"},
        {folder.File("broken.emf"), "its metafile records are damaged or incomplete"},
        {folder.File("most.bmp"), "its picture data is damaged or incomplete"},
        {folder.File("cut.bmp"), "its picture data is damaged or incomplete"},
        {folder.File("past.bmp"),
         "the picture is 12500 by 12001 pixels, more than the 150 megapixels that a picture can have"},
        {folder.File("missing.bmp"), "it does not exist or cannot be opened"},
        {folder.File("pipe.jpg"), "it is not a file but a folder, a device or a pipe"},
        {folder.Path(), "it is not a file but a folder, a device or a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case starts from a good conversion, then puts other text in the boxes and a dot at
        // (16, 24), outside the converted 16 by 24 area. Any new conversion, cleared page or size
        // change would show.
        Load(Fixture("quadrant.bmp"));
        window->Text2->setText("12");
        window->Text3->setText("13");
        S().page.PageDots.At(16, 24) = 1;
        const DotGrid before = S().page.PageDots;
        const int undos = S().page.undo.UndoCount;
        prompts.asked.clear();
        Load(c.path);
        EXPECT_EQ(S().page.PageDots, before);
        EXPECT_EQ(S().page.undo.UndoCount, undos);
        EXPECT_EQ(window->Text2->text(), "12");
        EXPECT_EQ(window->Text3->text(), "13");
        // The conversion keeps the size of the last good load, 16 by 24, though the boxes now read
        // 12 and 13.
        EXPECT_EQ(S().conversion.ConvWidth, 16);
        EXPECT_EQ(S().conversion.ConvHeight, 24);
        // The preview is blanked: 133 pixels square and white.
        EXPECT_EQ(window->Picture4->size(), QSize(133, 133));
        EXPECT_EQ(window->Picture4->pixmap().toImage().pixel(5, 5), qRgb(255, 255, 255));
        ASSERT_EQ(prompts.asked.size(), c.reason.empty() ? 1u : 2u);
        EXPECT_EQ(prompts.asked[0].kind, "open");
        if (c.reason.empty()) continue;
        EXPECT_EQ(prompts.asked[1].kind, "message");
        // The message names the path in double quotes and gives the reason after a colon, with the
        // exclamation icon.
        EXPECT_EQ(prompts.asked[1].text, "The file \"" + c.path + "\" could not be read: " + c.reason);
        EXPECT_EQ(prompts.asked[1].icon, PromptIcon::Exclamation);
    }
}

// A picture that needs more memory in colour than Qt's readers allow by
// default converts as its small original does.
TEST_F(ImageCommandsTest, APictureBeyondTheReadersUsualMemoryConvertsAsItsSmallOriginal) {
    // It must convert to the quadrant's dots, with the same boxes and aspect as the small file,
    // the surface at 444 by 667, and only the open prompt shown.
    Load(LargeQuadrantBmp());
    EXPECT_EQ(Page(), QuadrantDots());
    EXPECT_EQ(window->Text2->text(), "16");
    EXPECT_EQ(window->Text3->text(), "24");
    EXPECT_DOUBLE_EQ(S().conversion.ImageAspect, 2.0 / 3.0);
    EXPECT_EQ(window->Picture1->size(), QSize(444, 667));
    ASSERT_EQ(prompts.asked.size(), 1u);
}

// The fit starts from the page whatever the size boxes held and wherever the
// keyboard was: the file dialog taking the keyboard from the width box runs
// that box's rule while the dialog shows.
TEST_F(ImageCommandsTest, TheFitStartsFromThePageWhereverTheKeyboardWas) {
    // A 384 by 240 picture has aspect 1.6, so on a 100 by 150 page the fit is 99 by 61, as in the
    // size tests.
    NewPage(100, 150);
    TempFolder folder;
    QImage black(384, 240, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(QString::fromStdString(folder.File("wide.bmp")), "BMP"));
    for (const char* typed : {"40", "ab", ""}) {
        SCOPED_TRACE(typed);
        S().page.PageDots.Fill(0);
        window->Text2->setText(typed);
        // The prompt hook runs while the dialog shows. It takes the focus from the width box,
        // which runs that box's rule on 40, ab or the empty text before the fit.
        prompts.whileDialogShows = [&] { LoseFocus(window->Text2); };
        Load(folder.File("wide.bmp"));
        EXPECT_EQ(window->Text2->text(), "99");
        EXPECT_EQ(window->Text3->text(), "61");
        EXPECT_EQ(S().conversion.ConvWidth, 99);
        EXPECT_EQ(S().conversion.ConvHeight, 61);
        // The black picture covers the target's area of the page, no more.
        int right = -1, bottom = -1;
        // The bounds are loose. The converted area is rounded down to whole cells, so the last dot
        // falls short of row 61 but lies past column 90 and row 55.
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 150; ++y) {
                if (S().page.PageDots.At(x, y) == 0) continue;
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        EXPECT_GT(right, 90);
        EXPECT_GT(bottom, 55);
        EXPECT_LT(bottom, 61);
    }
    // Cleared so the hook, which captures by reference, is not called after this test.
    prompts.whileDialogShows = nullptr;
}

// Builds the same non-native dialog the window's filter would give and reads which names its model
// enables. The upper-case and mixed-case picture names must be offered, and the text file must
// not.
TEST_F(ImageCommandsTest, TheDialogOffersPicturesWhateverTheCaseOfTheirNames) {
    TempFolder folder;
    for (const char* name : {"PHOTO.JPG", "map.Bmp", "notes.txt"}) ASSERT_TRUE(WriteFileReplacing(folder.File(name), "x"));
    QFileDialog dialog(nullptr, "Open", QString::fromStdString(folder.Path()),
                       QString::fromStdString(QtPrompts::QtFilter(
                           " Pictures (*.bmp;*.ico;*.gif;*.jpg;*.emf)|*.bmp;*.ico;*.gif;*.jpg;*.emf")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex dir = model->index(QString::fromStdString(folder.Path()));
    QStringList shown;
    QElapsedTimer waited;  // the folder is listed on a thread of the dialog's
    waited.start();
    // Polls every 10 ms, for up to 10 seconds, until both pictures are listed.
    while (shown.size() < 2 && waited.elapsed() < 10000) {
        QTest::qWait(10);
        shown.clear();
        for (int r = 0; r < model->rowCount(dir); ++r) {
            const QModelIndex index = model->index(r, 0, dir);
            if (model->flags(index) & Qt::ItemIsEnabled) shown << model->fileName(index);
        }
    }
    // The sort is case-sensitive, so PHOTO.JPG comes before map.Bmp.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"PHOTO.JPG", "map.Bmp"}));
}

// Text on the clipboard is no picture, so the paste leaves the blank 17 by 25 page. A picture
// converts to the quadrant's dots, with the preview at 89 by 133 and the surface at 444 by 667.
TEST_F(ImageCommandsTest, TheClipboardsPictureIsPastedByTheMenuAndByAClickOnThePreview) {
    window->show();
    QGuiApplication::clipboard()->setText("no picture");
    window->Action("PasteImMenu")->trigger();
    EXPECT_EQ(Page(), Art(25, std::string(17, '.')));
    QGuiApplication::clipboard()->setImage(QuadrantPicture());
    window->Action("PasteImMenu")->trigger();
    EXPECT_EQ(Page(), QuadrantDots());
    EXPECT_EQ(window->Picture4->size(), QSize(89, 133));
    EXPECT_EQ(window->Picture1->size(), QSize(444, 667));

    NewPage(17, 25);
    // A left click on the preview pastes again onto the new page, and neither way of pasting
    // raises a prompt.
    QTest::mouseClick(window->Picture4, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(Page(), QuadrantDots());
    EXPECT_TRUE(prompts.asked.empty());
}

// Clearing the source leaves the page and the boxes as they were but whitens the preview.
// Converting with Command11 afterwards then gives a blank page.
TEST_F(ImageCommandsTest, ClearImageSourceLeavesThePageAndTheNextConversionIsBlank) {
    Load(Fixture("quadrant.gif"));
    window->Action("ClrImageMenu")->trigger();
    EXPECT_EQ(Page(), QuadrantDots());
    EXPECT_EQ(window->Picture4->pixmap().toImage().pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(window->Text2->text(), "16");
    window->Command11->click();
    EXPECT_EQ(Page(), Art(25, std::string(17, '.')));
}

// On a new page the aspect is 1, so the locked boxes follow each other. Text2's rule runs on each
// key and clamps 250 to 99. On focus loss Text3's 300 becomes 149, and the locked width of 149 is
// capped at 99. The rule also sets ConvWidth and ConvHeight.
TEST_F(ImageCommandsTest, TheSizeBoxesFollowTheirRulesAsTheUserTypes) {
    NewPage(100, 150);
    window->show();
    // After a new page the aspect is 1: with the lock Text3 follows Text2.
    Type(window->Text2, "250");
    EXPECT_EQ(window->Text2->text(), "99");
    EXPECT_EQ(window->Text3->text(), "99");
    Type(window->Text2, "42");
    EXPECT_EQ(window->Text3->text(), "42");
    // Typing in Text3 changes nothing in Text2 until Text3 loses the focus.
    Type(window->Text3, "300");
    EXPECT_EQ(window->Text2->text(), "42");
    LoseFocus(window->Text3);
    EXPECT_EQ(window->Text3->text(), "149");
    EXPECT_EQ(window->Text2->text(), "99");
    EXPECT_EQ(S().conversion.ConvWidth, 99);
    EXPECT_EQ(S().conversion.ConvHeight, 149);
    // Without the lock each box keeps to its own limit.
    window->Action("MaintainAspect")->trigger();
    EXPECT_FALSE(window->Action("MaintainAspect")->isChecked());
    // Without the lock, a width of 20 leaves the height at 149.
    Type(window->Text2, "20");
    EXPECT_EQ(window->Text3->text(), "149");
}

// A key on the slider moves it from 50 to 51 without converting, so the cleared page stays blank.
// A mouse release near the left end converts the pasted picture again.
TEST_F(ImageCommandsTest, AReleaseOnTheSliderConvertsAndItsKeysDoNot) {
    window->show();
    QGuiApplication::clipboard()->setImage(QuadrantPicture());
    window->Action("PasteImMenu")->trigger();
    S().page.PageDots.Fill(0);
    QTest::keyClick(window->Slider1, Qt::Key_Right);
    EXPECT_EQ(window->Slider1->value(), 51);
    EXPECT_EQ(Page(), Art(25, std::string(17, '.')));
    QTest::mouseClick(window->Slider1, Qt::LeftButton, {}, QPoint(2, window->Slider1->height() / 2));
    EXPECT_EQ(Page(), QuadrantDots());
}

// Lighten opens the Contrast dialog showing the slider's 97, all selected, with the cursor at the
// start. Every text set in the box goes through the contrast rule. Out-of-range and non-numeric
// text is rewritten in the box, while 51.5 stays as typed and moves the slider to 52.
TEST_F(ImageCommandsTest, TheContrastDialogSetsTheSliderByNumberAndConvertsNothing) {
    window->Slider1->setValue(97);
    window->Action("Lighten")->trigger();
    ContrastSet* dialog = Images().Contrast;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Contrast");
    EXPECT_EQ(dialog->Text1->text(), "97");
    EXPECT_EQ(dialog->Text1->selectedText(), "97");
    EXPECT_EQ(dialog->Text1->cursorPosition(), 0);
    struct Case {
        const char* typed;
        const char* shown;
        int slider;
    };
    for (const Case& c : {Case{"150", "100", 100}, Case{"-5", "0", 0}, Case{"abc", "0", 0}, Case{"51.5", "51.5", 52},
                          Case{"", "0", 0}}) {
        dialog->Text1->setText(c.typed);
        EXPECT_EQ(dialog->Text1->text(), c.shown) << c.typed;
        EXPECT_EQ(window->Slider1->value(), c.slider) << c.typed;
    }
    // No conversion ran, so the newest undo copy still equals the page.
    EXPECT_EQ(S().page.undo.UndoPage(1), S().page.PageDots);
    // Return hides the dialog.
    QTest::keyClick(dialog->Text1, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    // Shown again, it reads the slider afresh.
    window->Slider1->setValue(33);
    window->Action("Lighten")->trigger();
    EXPECT_EQ(dialog->Text1->text(), "33");
}

// The outline and edge-detect commands are off on a new page and on after Command8 is clicked.
// Without a selection, OutlineSelection only takes an undo snapshot.
TEST_F(ImageCommandsTest, OutlineThinsTheSelectionAndTheSelectionCarriesTheOutline) {
    NewPage(8, 6);
    EXPECT_FALSE(window->Button("Command18")->isEnabled());
    EXPECT_FALSE(window->Action("MenuEdgeDetect")->isEnabled());
    // Without a selection only the snapshot is taken.
    Images().OutlineSelection();
    EXPECT_EQ(S().page.undo.UndoCount, 1);
    S().page.PageDots = GridFromArt({"........", ".#####..", ".#####..", ".#####..", ".#####..", "........"});
    // With the 5 by 4 selection, Command18 hollows the solid rectangle on the page and in the
    // selection. The 4 at (7, 0) becomes a dot, while the undo copy keeps the 4. After edge detect
    // the undo count stands at 3.
    S().page.PageDots.At(7, 0) = 4;  // a provisional mark becomes a dot
    window->Button("Command8")->click();
    EXPECT_TRUE(window->Button("Command18")->isEnabled());
    EXPECT_TRUE(window->Action("MenuEdgeDetect")->isEnabled());
    S().selection = SelectionOf(S().page.PageDots, 1, 1, 5, 4);
    S().page.PageDots.At(7, 0) = 4;
    window->Button("Command18")->click();
    EXPECT_EQ(Page(), (Art{".......#", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}));
    EXPECT_EQ(ArtFromGrid(S().selection.SelectionDots), (Art{"#####", "#...#", "#...#", "#####"}));
    EXPECT_EQ(S().page.undo.UndoPage(1).At(7, 0), 4);
    window->Action("MenuEdgeDetect")->trigger();
    EXPECT_EQ(S().page.undo.UndoCount, 3);
}

// The fill pattern is changed first, and after the filter FillPattern must equal the view again.
// The 4 by 4 square reduces to its rim without corners, plus the two page corners, as in the core
// test. The selection takes the rim inside its box.
TEST_F(ImageCommandsTest, TheEdgeFilterReducesThePageAndPutsTheFillPatternBack) {
    NewPage(10, 8);
    window->Palettes();
    S().fill.FillPatternView[1][1] = 4;
    S().fill.FillPattern = S().fill.FillPatternView;
    S().page.PageDots = GridFromArt({"..........", "..........", "...####...", "...####...", "...####...",
                                     "...####...", "..........", ".........."});
    const DotGrid before = S().page.PageDots;
    window->Button("Command8")->click();
    S().selection = SelectionOf(S().page.PageDots, 3, 2, 4, 4);
    window->Action("MenuEdgeFilter")->trigger();
    EXPECT_EQ(Page(), (Art{"#.........", "..........", "....##....", "...#..#...", "...#..#...", "....##....",
                           "..........", ".........#"}));
    EXPECT_EQ(ArtFromGrid(S().selection.SelectionDots), (Art{".##.", "#..#", "#..#", ".##."}));
    EXPECT_EQ(S().fill.FillPattern, S().fill.FillPatternView);
    EXPECT_TRUE(window->Action("MenuEdgeFilter")->isEnabled());
    // The cancel window exists but is hidden after the run, and one undo restores the page.
    ASSERT_TRUE(Images().EdgeCancelWindow);
    EXPECT_FALSE(Images().EdgeCancelWindow->isVisible());
    EXPECT_EQ(Images().EdgeCancelWindow->windowTitle(), "Form1");
    EXPECT_EQ(Images().EdgeCancelWindow->Command1->text(), "Cancel Edge Filter");
    EXPECT_EQ(window->Picture2->cursor().shape(), Qt::WaitCursor);
    window->Undo_Click();
    EXPECT_EQ(S().page.PageDots, before);
}

// The timer fires inside the filter's run, which yields to the event loop while its cancel window
// shows. The undo click and Ctrl+Z must change nothing there. The cancel restores the page,
// leaving one undo step more than before the run.
TEST_F(ImageCommandsTest, ACancelRestoresThePageAndNothingElseTakesInputMeanwhile) {
    window->show();
    NewPage(40, 30);
    S().page.PageDots.At(5, 5) = 1;
    S().page.PageDots.At(6, 5) = 3;
    window->SaveUndoAndRecovery();
    const DotGrid before = S().page.PageDots;
    const int undos = S().page.undo.UndoCount;
    // While the filter shows its window and yields: a click on the undo
    // button and its shortcut, then the cancel button.
    bool pressed = false;
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(window->Button("UndoButton"), Qt::LeftButton);
        QTest::keyClick(window->Picture2, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(Images().EdgeCancelWindow && Images().EdgeCancelWindow->isVisible());
        QTest::mouseClick(Images().EdgeCancelWindow->Command1, Qt::LeftButton);
        pressed = true;
    });
    window->Action("MenuEdgeFilter")->trigger();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(Images().EdgeFilterCancel);
    EXPECT_EQ(S().page.PageDots, before);
    EXPECT_EQ(S().page.undo.UndoCount, undos + 1);
    EXPECT_EQ(S().page.undo.UndoPage(5), S().page.undo.UndoPage(6));
    EXPECT_FALSE(Images().EdgeCancelWindow->isVisible());
    // The next run starts afresh.
    window->Action("MenuEdgeFilter")->trigger();
    EXPECT_FALSE(Images().EdgeFilterCancel);
    EXPECT_EQ(S().page.PageDots.At(0, 0), 1);
}

// The close box and File, Exit close the window; a request to end (SIGTERM,
// the end of the session) ends the run from outside, which leaves the page
// in the recovery file.
TEST_F(ImageCommandsTest, AWindowClosedWhileTheEdgeFilterRunsStopsItAndThenShutsDownOnce) {
    constexpr const char* kRecoveryError =
        "Recovery File Error - file not being saved. Change the default folder";
    for (const bool fromOutside : {false, true}) {
        for (const bool recoveryFails : {false, true}) {
            SCOPED_TRACE(std::string(fromOutside ? "ended from outside, " : "closed, ") +
                         (recoveryFails ? "the recovery file cannot be written" : "the recovery file is written"));
            // TearDown and SetUp give each of the four combinations a fresh window and state.
            TearDown();
            SetUp();
            prompts.asked.clear();
            window->show();
            NewPage(40, 30);
            // A backup folder that does not exist makes the recovery file impossible to write.
            if (recoveryFails) S().recovery.BackupFolder = backup.File("missing");
            S().page.PageDots.At(5, 5) = 1;
            S().page.PageDots.At(6, 5) = 3;
            const Art before = Page();
            int shutDowns = 0;
            size_t askedAtShutdown = 0;
            // Records how many prompts had been shown when ShutDown fired, so the test can show
            // that none come after it.
            QObject::connect(window.get(), &WinDWmain::ShutDown, [&] {
                ++shutDowns;
                askedAtShutdown = prompts.asked.size();
            });
            QTimer::singleShot(0, [&] {
                if (fromOutside) {
                    window->EndFromOutside();
                } else {
                    window->close();
                }
            });
            window->Action("MenuEdgeFilter")->trigger();
            // close hides the window, while ending from outside leaves it shown.
            EXPECT_EQ(window->isVisible(), fromOutside);
            EXPECT_FALSE(Images().EdgeCancelWindow->isVisible());
            // Stopped as by its cancel: the page as it was before the filter.
            EXPECT_EQ(Page(), before);
            EXPECT_EQ(shutDowns, 0);
            // The end runs once the handler has returned to the event loop.
            QCoreApplication::processEvents();
            EXPECT_EQ(shutDowns, 1);
            // The recovery file holds the page's text only when the run was ended from outside and
            // the folder exists. Otherwise no file is there.
            const auto held = ReadWholeFile(RecoveryFilePath(S().recovery.BackupFolder));
            if (fromOutside && !recoveryFails) {
                EXPECT_EQ(held, BrailleGraphicFileText(S().page.PageDots, false));
            } else {
                EXPECT_FALSE(held);
            }
            // The recovery error is shown only on a close that cannot write the file; ending from
            // outside shows none.
            EXPECT_EQ(prompts.Count(kRecoveryError), recoveryFails && !fromOutside ? 1 : 0);
            EXPECT_EQ(askedAtShutdown, prompts.asked.size());
        }
    }
}

}  // namespace
}  // namespace dw::test
