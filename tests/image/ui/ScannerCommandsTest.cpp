// The scanner commands with the scanner roads replaced by a scanner of our
// own: Scan Image, Acquire Image, its progress window and Cancel, a device
// that gives nothing, a close during a scan, Select Source and its search
// with its Cancel, and what a failure says.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

#include "app/ui/MainWindowFixture.h"
#include "ground/core/FileIo.h"
#include "image/ui/ImageCommands.h"
#include "image/ui/ImageWindows.h"
#include "page/core/UndoHistory.h"

namespace dw::test {
namespace {

using namespace std::chrono_literals;

const std::string kFailed = "No image was acquired or transfer to the clipboard failed.";

QImage Black(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// A scanner device on the scan's own thread, and a search for the devices on
// the list's. A scan gives `given` bytes of `expected`, then, when `blocks`
// is set, gives nothing more until the test lets it go, as a device with a
// jammed feeder does; a search blocks likewise when `listBlocks` is set, as
// a network backend waiting for replies does. One that honours a cancel lets
// go when it is told to cancel. No real wait is longer than the safety
// limit, so a fault shows as a failure, not a hang.
class FakeScanner {
public:
    ScanOutcome Scan(const std::string& device, ScanLink& link) {
        scannedFrom.push_back(device);
        link.DeviceOpened("fake:0");
        link.StopWith([this] { Interrupt(); });
        link.FrameStarted(expected);
        if (given > 0) link.FrameBytes(given);
        if (blocks) Hold();
        link.DeviceClosing();
        if (link.Cancelled()) return Cancelled();
        return outcome;
    }
    ScanOutcome List(ScanLink& link, const std::vector<ScannerDevice>& devices) {
        ++searches;
        link.StopWith([this] { Interrupt(); });
        if (listBlocks) Hold();
        link.DeviceClosing();
        if (link.Cancelled()) return Cancelled();
        ScanOutcome found = listOutcome;
        found.devices = devices;
        return found;
    }
    // The command's thread waits in the device.
    bool WaitUntilBlocked() { return WaitUntil(blocked_); }
    bool Blocked() {
        std::lock_guard lock(mutex_);
        return blocked_;
    }
    // The device was told to cancel (from a thread of the command's own).
    bool WaitUntilInterrupted() { return WaitUntil(interrupted_); }
    void LetGo() {
        std::lock_guard lock(mutex_);
        letGo_ = true;
        changed_.notify_all();
    }
    // Lets the device go and waits until no command's thread is left; then
    // the device is as new.
    void End() {
        LetGo();
        EXPECT_TRUE(WaitForScansToEnd(kSafety));
        std::lock_guard lock(mutex_);
        letGo_ = false;
        interrupted_ = false;
    }

    static constexpr auto kSafety = 10s;
    ScanOutcome outcome;
    ScanOutcome listOutcome;
    long long given = 0;
    long long expected = 0;
    bool blocks = false;
    bool listBlocks = false;
    bool honoursCancel = true;
    std::vector<std::string> scannedFrom;
    std::atomic<int> searches{0};

private:
    static ScanOutcome Cancelled() {
        ScanOutcome cancelled;
        cancelled.cancelled = true;
        cancelled.error = "cancelled";
        return cancelled;
    }
    void Interrupt() {
        {
            std::lock_guard lock(mutex_);
            interrupted_ = true;
            changed_.notify_all();
        }
        if (honoursCancel) LetGo();
    }
    void Hold() {
        std::unique_lock lock(mutex_);
        blocked_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, kSafety, [this] { return letGo_; });
        blocked_ = false;
    }
    bool WaitUntil(const bool& flag) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kSafety, [&flag] { return flag; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool blocked_ = false;
    bool letGo_ = false;
    bool interrupted_ = false;
};

class ScannerCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open();
        NewPage(40, 60);
        Images().listScanners = [this](ScanLink& link) { return fake.List(link, devices); };
        Images().scanImage = [this](const std::string& device, ScanLink& link) {
            return fake.Scan(device, link);
        };
        Images().clock = [this] { return now; };
        QGuiApplication::clipboard()->setText("earlier");
    }
    void TearDown() override {
        fake.End();
        MainWindowTest::TearDown();
    }
    ImageCommands& Images() { return *window->Images; }
    int Dots() {
        int n = 0;
        for (Cell c : S().page.PageDots.Cells()) n += c > 0;
        return n;
    }
    bool ClipboardEmpty() {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return !data || data->formats().isEmpty();
    }
    // Runs `step` once the scan waits in the blocked device.
    void WhileBlocked(std::function<void()> step) {
        QTimer::singleShot(0, [this, step] {
            ASSERT_TRUE(fake.WaitUntilBlocked());
            step();
        });
    }
    // Lets the window look at the scan a few times: runs the event loop until
    // a timer of the interval of the window's looks, started after them, has
    // fired five times (however slowly a loaded machine runs it). Returns
    // false when it has not within the safety limit.
    bool LetTheWindowLook() {
        int fired = 0;
        QTimer after;
        QObject::connect(&after, &QTimer::timeout, [&fired] { ++fired; });
        after.start(static_cast<int>(Images().scanLookInterval.count()));
        return QTest::qWaitFor([&fired] { return fired >= 5; }, static_cast<int>(FakeScanner::kSafety.count() * 1000));
    }

    std::vector<ScannerDevice> devices;
    FakeScanner fake;
    std::chrono::steady_clock::time_point now{};
};

TEST_F(ScannerCommandsTest, ScanImageConvertsTheScannedPictureAndNormalisesThePage) {
    fake.outcome.image = Black({200, 300});
    S().page.PageDots.At(39, 59) = 3;
    for (const char* road : {"button", "menu"}) {
        if (std::string(road) == "button") {
            window->Button("Command1")->click();
        } else {
            window->Action("ScanMenu")->trigger();
        }
        // The picture fits 39 by 59 as 39 by 58: 32 by 48 dots converted.
        EXPECT_EQ(window->Text2->text(), "39") << road;
        EXPECT_EQ(window->Text3->text(), "58") << road;
        EXPECT_EQ(Dots(), 32 * 48) << road;
        EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
        EXPECT_TRUE(prompts.asked.empty());
    }
    EXPECT_EQ(fake.scannedFrom, (std::vector<std::string>{"", ""}));
    ASSERT_TRUE(Images().ScanWindow);
    EXPECT_FALSE(Images().ScanWindow->isVisible());
}

TEST_F(ScannerCommandsTest, WhileTheDeviceBlocksTheWindowShowsProgressAndCancelEndsTheScanAtOnce) {
    window->show();
    for (const bool honoursCancel : {true, false}) {
        SCOPED_TRACE(honoursCancel ? "a device that honours a cancel" : "a device that ignores it");
        prompts.asked.clear();
        fake.outcome.image = Black({20, 30});
        fake.given = 400;
        fake.expected = 1000;
        fake.blocks = true;
        fake.honoursCancel = honoursCancel;
        const DotGrid before = S().page.PageDots;
        int shownProgress = -1;
        WhileBlocked([&] {
            LetTheWindowLook();
            ASSERT_TRUE(Images().ScanWindow && Images().ScanWindow->isVisible());
            shownProgress = Images().ScanWindow->ProgressBar1->value();
            QTest::mouseClick(window->Command11, Qt::LeftButton);  // ignored: no conversion
            QTest::mouseClick(Images().ScanWindow->CancelButton, Qt::LeftButton);
        });
        window->Button("Command1")->click();
        if (honoursCancel) {
            // Told at once, the device lets go by itself.
            EXPECT_TRUE(WaitForScansToEnd(FakeScanner::kSafety));
        } else {
            // The command is over while the device still holds its read.
            EXPECT_TRUE(fake.Blocked());
        }
        EXPECT_TRUE(fake.WaitUntilInterrupted());
        EXPECT_EQ(shownProgress, 400);
        EXPECT_EQ(prompts.Count(kFailed), 1);
        EXPECT_TRUE(ClipboardEmpty());
        EXPECT_EQ(S().page.PageDots, before);
        EXPECT_EQ(S().page.undo.UndoPage(1), before);  // no conversion shifted the history
        EXPECT_FALSE(Images().ScanWindow->isVisible());
        fake.End();
    }
}

TEST_F(ScannerCommandsTest, ADeviceThatGivesNothingForAMinuteEndsTheScanWithAMessageNamingIt) {
    fake.blocks = true;
    fake.honoursCancel = false;
    bool stillScanning[2] = {false, false};
    WhileBlocked([&] {
        // The window sees what came at the start; nothing comes since.
        LetTheWindowLook();
        now += 59s;
        LetTheWindowLook();
        stillScanning[0] = Images().ScanWindow->isVisible();
        now += 999ms;
        LetTheWindowLook();
        stillScanning[1] = Images().ScanWindow->isVisible();
        now += 1ms;
    });
    window->Action("AcqIm")->trigger();
    EXPECT_TRUE(stillScanning[0]);
    EXPECT_TRUE(stillScanning[1]);
    EXPECT_FALSE(Images().ScanWindow->isVisible());
    // One message: the failure, then why.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              std::string(kFailed) +
                  "\n\nThe scanner fake:0 sent nothing for 60 seconds, so the scan stopped. Check that the "
                  "scanner is switched on, connected and ready, then scan again.");
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompts.asked[0].title, "");
    EXPECT_TRUE(ClipboardEmpty());
    EXPECT_TRUE(fake.WaitUntilInterrupted());
}

TEST_F(ScannerCommandsTest, ClosingTheWindowDuringAScanEndsItAndThenShutsDownOnce) {
    window->show();
    fake.blocks = true;
    fake.honoursCancel = false;
    fake.outcome.image = Black({20, 30});
    S().selection.SelectToolOn = true;  // a conversion would ask a question
    window->SaveUndoAndRecovery();
    const std::string recovery = RecoveryFilePath(S().recovery.BackupFolder);
    ASSERT_TRUE(PathExists(recovery));
    int shutDowns = 0;
    QObject::connect(window.get(), &WinDWmain::ShutDown, [&] { ++shutDowns; });
    WhileBlocked([&] { window->close(); });
    window->Button("Command1")->click();
    EXPECT_TRUE(fake.Blocked());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(Images().ScanWindow->isVisible());
    EXPECT_TRUE(prompts.asked.empty());
    // The shutdown runs once the command has returned to the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(shutDowns, 1);
    EXPECT_FALSE(PathExists(recovery));
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(ScannerCommandsTest, SelectSourceRecordsTheChoiceForLaterScans) {
    window->Action("SelectSrc")->trigger();
    ASSERT_TRUE(Images().SourceWindow);
    SelectSource& window1 = *Images().SourceWindow;
    EXPECT_EQ(window1.List1->count(), 0);
    EXPECT_EQ(window1.Label1->text(), "No scanner was found.");
    EXPECT_FALSE(window1.OKButton->isEnabled());
    window1.CancelButton->click();

    devices = {{"test:0", "Noname", "frontend-tester", "virtual device"},
               {"test:1", "Noname", "frontend-tester", "virtual device"}};
    window->Action("SelectSrc")->trigger();
    ASSERT_EQ(window1.List1->count(), 2);
    EXPECT_EQ(window1.List1->item(1)->text(), "Noname frontend-tester (test:1)");
    window1.List1->setCurrentRow(1);
    window1.OKButton->click();
    EXPECT_FALSE(window1.isVisible());
    EXPECT_EQ(Images().ScannerSource, "test:1");
    fake.outcome.image = Black({20, 30});
    window->Action("AcqIm")->trigger();
    EXPECT_EQ(fake.scannedFrom, (std::vector<std::string>{"test:1"}));
    // Shown again, the list marks the choice.
    window->Action("SelectSrc")->trigger();
    EXPECT_EQ(window1.List1->currentRow(), 1);
    // Esc is its Cancel: the window goes and the choice stays.
    window1.List1->setCurrentRow(0);
    QTest::keyClick(window1.List1, Qt::Key_Escape);
    EXPECT_FALSE(window1.isVisible());
    EXPECT_EQ(Images().ScannerSource, "test:1");
}

TEST_F(ScannerCommandsTest, SelectSourceSearchesWhileTheWindowAnswersAndCancelOrACloseEndsTheSearchAtOnce) {
    window->show();
    devices = {{"test:0", "Noname", "frontend-tester", "virtual device"}};
    // A backend that hangs and pays no heed to a cancel.
    fake.listBlocks = true;
    fake.honoursCancel = false;
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    ticking.start(5);
    int shutDowns = 0;
    QObject::connect(window.get(), &WinDWmain::ShutDown, [&] { ++shutDowns; });
    enum class End { DevicesCome, Cancel, Close };
    for (const End end : {End::DevicesCome, End::Cancel, End::Close}) {
        SCOPED_TRACE(end == End::DevicesCome ? "the devices come" : end == End::Cancel ? "Cancel" : "a close");
        const int searches = fake.searches;
        bool searchShown = false, busyPointer = false;
        int ticksWhileSearching = 0;
        WhileBlocked([&] {
            const int before = ticks;
            EXPECT_TRUE(LetTheWindowLook());
            ticksWhileSearching = ticks - before;
            searchShown = Images().SearchWindow && Images().SearchWindow->isVisible();
            busyPointer = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            QTest::mouseClick(window->Command11, Qt::LeftButton);  // ignored: no conversion
            switch (end) {
                case End::DevicesCome: fake.LetGo(); break;
                case End::Cancel: QTest::mouseClick(Images().SearchWindow->CancelButton, Qt::LeftButton); break;
                case End::Close: window->close(); break;
            }
        });
        window->Action("SelectSrc")->trigger();
        EXPECT_EQ(fake.searches, searches + 1);
        // The window answered and showed the search while the list was made.
        EXPECT_GT(ticksWhileSearching, 0);
        EXPECT_TRUE(searchShown);
        EXPECT_TRUE(busyPointer);
        EXPECT_FALSE(Images().SearchWindow->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_FALSE(Images().ConvertWindow);  // the conversion button did nothing
        if (end == End::DevicesCome) {
            ASSERT_TRUE(Images().SourceWindow);
            EXPECT_TRUE(Images().SourceWindow->isVisible());
            EXPECT_EQ(Images().SourceWindow->List1->count(), 1);
            Images().SourceWindow->CancelButton->click();
        } else {
            // Ended at once, though the backend still holds its search; it
            // was told to stop.
            EXPECT_TRUE(fake.Blocked());
            EXPECT_TRUE(fake.WaitUntilInterrupted());
            EXPECT_TRUE(!Images().SourceWindow || !Images().SourceWindow->isVisible());
        }
        fake.End();
    }
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(shutDowns, 1);
}

TEST_F(ScannerCommandsTest, AFailureSaysWhatTheUserCanDoWhenTheScannerProgramCannotRun) {
    const std::string missing =
        "the scanner program could not be started: /opt/dw/libexec/dotwright/dotwright-scanner: No such file or "
        "directory";
    struct Case {
        const char* name;
        std::string error;
        bool unusable;
        std::string said;  // what follows the command's own message
    };
    const Case cases[] = {
        {"a device that is busy", "the scanner could not be opened: Device busy", false, ""},
        {"a scanner program that crashed", "the scanner program ended unexpectedly (signal 11)", false, ""},
        {"no scanner program", missing, true,
         "\n\nThe scanner program could not be started: /opt/dw/libexec/dotwright/dotwright-scanner: No such file "
         "or directory. Installing Dotwright again puts it back."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.asked.clear();
        fake.outcome.error = fake.listOutcome.error = c.error;
        fake.outcome.programUnusable = fake.listOutcome.programUnusable = c.unusable;
        window->Action("AcqIm")->trigger();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, kFailed + c.said);
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Information);
        EXPECT_EQ(prompts.asked[0].title, "");
        window->Action("SelectSrc")->trigger();
        ASSERT_TRUE(Images().SourceWindow);
        EXPECT_EQ(Images().SourceWindow->Label1->text().toStdString(), "No scanner was found." + c.said);
        EXPECT_FALSE(Images().SourceWindow->OKButton->isEnabled());
    }
}

TEST_F(ScannerCommandsTest, SelectSourceWaitsForNoDeviceThatStillHoldsAStoppedScan) {
    devices = {{"test:0", "Noname", "frontend-tester", "virtual device"}};
    fake.blocks = true;
    fake.honoursCancel = false;
    WhileBlocked([&] { Images().ScanWindow->CancelButton->click(); });
    window->Action("AcqIm")->trigger();
    window->Action("SelectSrc")->trigger();
    SelectSource& sources = *Images().SourceWindow;
    EXPECT_EQ(sources.List1->count(), 0);
    EXPECT_EQ(sources.Label1->text(),
              "The scanner has not yet let go of the scan that was stopped. Try again when it has.");
    EXPECT_FALSE(sources.OKButton->isEnabled());
    fake.End();
    window->Action("SelectSrc")->trigger();
    EXPECT_EQ(sources.List1->count(), 1);
    EXPECT_TRUE(sources.OKButton->isEnabled());
}

}  // namespace
}  // namespace dw::test
