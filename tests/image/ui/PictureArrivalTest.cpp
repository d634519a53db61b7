// A picture brought in from a file or the clipboard is read and fitted off
// the window's thread: the window answers and shows that it is busy, a long
// read shows the conversion's window with its Cancel, and a cancel or a close
// leaves the page as it was.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "app/ui/MainWindowFixture.h"
#include "ground/core/FileIo.h"
#include "image/ui/ImageCommands.h"
#include "image/ui/ImageTestSupport.h"
#include "image/ui/PictureWindowFixture.h"
#include "image/ui/ImageWindows.h"

namespace dw::test {
namespace {

using namespace std::chrono_literals;

class PictureArrivalTest : public PictureWindowTest {
protected:
    void TearDown() override {
        // A read given up on ends before what its road holds goes.
        release = true;
        EXPECT_TRUE(WaitForPictureJobsToEnd(30s));
        MainWindowTest::TearDown();
    }
    // Waits, off the window's thread, until the condition holds or the limit
    // (a guard against a hang only) has passed.
    static bool WaitHere(const std::atomic<bool>& condition) {
        for (int i = 0; i < 2000 && !condition; ++i) std::this_thread::sleep_for(5ms);
        return condition;
    }
    std::atomic<bool> release{false};
};

// While a picture is read the window's timers run, the pointer is busy over
// the program's windows and the page is as it was, and past a second the
// conversion's window shows; then the picture is converted, or its message
// is the one it always was and that window is gone.
TEST_F(PictureArrivalTest, TheWindowAnswersWhileAPictureIsReadAndTheResultIsAsBefore) {
    TempFolder folder;
    ASSERT_TRUE(WriteBmp24(folder.File("cut.bmp"), 32, 48, CrossedQuartersRows(32, 48), BmpRows::TopDown, 30));
    const QByteArray past = Bmp24Header(12500, 12001);
    ASSERT_TRUE(WriteFileReplacing(folder.File("past.bmp"), std::string(past.constData(), past.size())));
    // 16 bits a channel, as a scanner's or a camera's picture may come.
    ASSERT_TRUE(QuadrantPicture()
                    .scaled(320, 480)
                    .convertToFormat(QImage::Format_RGBA64)
                    .save(QString::fromStdString(folder.File("deep.png")), "PNG"));
    struct Case {
        std::string path;
        std::string reason;  // "" when the picture converts
    };
    const Case cases[] = {
        {Fixture("quadrant.bmp"), ""},
        {Fixture("quadrant.gif"), ""},
        {Fixture("quadrant.jpg"), ""},
        {folder.File("deep.png"), ""},
        {LargeQuadrantBmp(), ""},
        {folder.File("cut.bmp"), "its picture data is damaged or incomplete"},
        {folder.File("past.bmp"),
         "the picture is 12500 by 12001 pixels, more than the 150 megapixels that a picture can have"},
    };
    std::chrono::steady_clock::time_point now{};
    Images().clock = [&] { return now; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        S().page.PageDots.Fill(0);
        S().page.PageDots.At(16, 24) = 1;
        const DotGrid before = S().page.PageDots;
        prompts.asked.clear();
        // The read starts once the window's thread has been seen to run
        // while it was under way.
        std::atomic<bool> reading{false}, answered{false};
        int ticks = 0, busyTicks = 0, pageKeptTicks = 0;
        Images().readPicture = [&](const std::string& path, QSize bound) {
            reading = true;
            WaitHere(answered);
            return ReadPictureFile(path, bound);
        };
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!reading) return;
            ++ticks;
            const QCursor* pointer = QApplication::overrideCursor();
            busyTicks += pointer && pointer->shape() == Qt::BusyCursor;
            pageKeptTicks += S().page.PageDots == before;
            now += 1s;
            if (Images().ConvertWindow && Images().ConvertWindow->isVisible()) answered = true;
        });
        tick.start(5);
        Load(c.path);
        tick.stop();
        EXPECT_TRUE(answered);
        EXPECT_GT(ticks, 0);
        EXPECT_EQ(busyTicks, ticks);
        EXPECT_EQ(pageKeptTicks, ticks);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(Images().ConvertWindow->isVisible());
        if (c.reason.empty()) {
            EXPECT_EQ(ArtFromGrid(S().page.PageDots), QuadrantDots());
            EXPECT_EQ(window->Text2->text(), "16");
            EXPECT_EQ(window->Text3->text(), "24");
            EXPECT_EQ(prompts.asked.size(), 1u);
        } else {
            EXPECT_EQ(S().page.PageDots, before);
            ASSERT_EQ(prompts.asked.size(), 2u);
            EXPECT_EQ(prompts.asked[1].text, "The file \"" + c.path + "\" could not be read: " + c.reason);
        }
    }
}

// A read that takes past a second shows the conversion's window with its
// Cancel; a cancel, a close of the main window or an end asked from outside
// stop the wait. The page, the undo steps, the size boxes and the
// conversion's record stay as they were, nothing is said, and the read that
// ends later changes nothing. The next picture comes as it always did.
TEST_F(PictureArrivalTest, ACancelledOrClosedReadLeavesThePageAsItWas) {
    enum class Stop { Cancel, Esc, Close, EndFromOutside };
    for (const Stop stop : {Stop::Cancel, Stop::Esc, Stop::Close, Stop::EndFromOutside}) {
        SCOPED_TRACE(static_cast<int>(stop));
        TearDown();
        release = false;
        SetUp();
        window->show();
        Load(Fixture("quadrant.gif"));
        window->Text2->setText("12");
        window->Text3->setText("13");
        S().page.PageDots.At(16, 24) = 1;
        const DotGrid before = S().page.PageDots;
        const int undos = S().page.undo.UndoCount;
        const ImageConversion conversion = S().conversion;
        prompts.asked.clear();
        int shutDowns = 0;
        QObject::connect(window.get(), &WinDWmain::ShutDown, [&] { ++shutDowns; });

        std::chrono::steady_clock::time_point now{};
        Images().clock = [&] { return now; };
        std::atomic<bool> reading{false};
        Images().readPicture = [this, &reading](const std::string& path, QSize bound) {
            reading = true;
            WaitHere(release);
            return ReadPictureFile(path, bound);
        };
        bool shownLate = false, stopped = false;
        QTimer::singleShot(0, window.get(), [&] {
            ASSERT_TRUE(WaitFor([&] { return reading.load(); }));
            Convert* progress = Images().ConvertWindow;
            ASSERT_NE(progress, nullptr);
            // Not before a second has passed.
            EXPECT_FALSE(progress->isVisible());
            now += 1s;
            shownLate = WaitFor([&] { return progress->isVisible() && progress->CancelButton->isVisible(); });
            ASSERT_TRUE(shownLate);
            EXPECT_EQ(progress->windowTitle(), "Converting");
            switch (stop) {
                case Stop::Cancel: QTest::mouseClick(progress->CancelButton, Qt::LeftButton); break;
                case Stop::Esc: QTest::keyClick(progress, Qt::Key_Escape); break;
                case Stop::Close: window->close(); break;
                case Stop::EndFromOutside: window->EndFromOutside(); break;
            }
            stopped = true;
        });
        Load(Fixture("quadrant.bmp"));
        EXPECT_TRUE(stopped);
        EXPECT_TRUE(shownLate);
        EXPECT_FALSE(Images().ConvertWindow->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        auto unchanged = [&] {
            EXPECT_EQ(S().page.PageDots, before);
            EXPECT_EQ(S().page.undo.UndoCount, undos);
            EXPECT_EQ(window->Text2->text(), "12");
            EXPECT_EQ(window->Text3->text(), "13");
            EXPECT_EQ(S().conversion.ConvWidth, conversion.ConvWidth);
            EXPECT_EQ(S().conversion.ImageAspect, conversion.ImageAspect);
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].kind, "open");
        };
        unchanged();
        // The read ends after the wait: nothing of it arrives.
        release = true;
        ASSERT_TRUE(WaitForPictureJobsToEnd(30s));
        QCoreApplication::processEvents();
        unchanged();
        // A close or an end from outside runs its shutdown once the command
        // has returned.
        const bool cancelled = stop == Stop::Cancel || stop == Stop::Esc;
        EXPECT_EQ(shutDowns, cancelled ? 0 : 1);
        if (!cancelled) continue;
        Load(Fixture("quadrant.bmp"));
        EXPECT_EQ(ArtFromGrid(S().page.PageDots), QuadrantDots());
        EXPECT_EQ(Images().ConvertWindow->size(), Images().ConvertWindow->minimumSize());
        EXPECT_FALSE(Images().ConvertWindow->CancelButton->isVisible());
    }
}

// The clipboard's picture is fitted off the window's thread too.
TEST_F(PictureArrivalTest, APastedPictureIsFittedWhileTheWindowAnswers) {
    window->show();
    const QImage large = QuadrantPicture().scaled(3200, 4800);
    QGuiApplication::clipboard()->setImage(large);
    bool busy = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const QCursor* pointer = QApplication::overrideCursor();
        busy = busy || (pointer && pointer->shape() == Qt::BusyCursor);
    });
    tick.start(0);
    window->Action("PasteImMenu")->trigger();
    tick.stop();
    EXPECT_TRUE(busy);
    EXPECT_EQ(ArtFromGrid(S().page.PageDots), QuadrantDots());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace dw::test
