#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>

#include "app/ui/MainWindowFixture.h"
#include "documents/ui/EmbossCommand.h"
#include "documents/ui/EmbossProgress.h"
#include "documents/ui/EmbosserDialogs.h"
#include "ground/core/FileIo.h"
#include "page/core/UndoHistory.h"
#include "platform/Settings.h"

namespace dw::test {
namespace {

// What a road was handed.
struct Sent {
    std::string road;
    std::string target;  // the port or the printer
    std::string bytes;
    std::string resolution;
    bool closed = false;  // the port was closed again
};

// How much a port of the test takes at each write, in order: a count, -1 for
// a failure of the device, or kAll for everything offered from then on. When
// the list runs out the port takes nothing more.
constexpr long kAll = 1L << 40;

// A port of the test's own that records what it took into its Sent entry.
class FakePort : public PortOutput {
public:
    FakePort(Sent& sent, std::deque<long>& takes, std::deque<long>& queue)
        : sent_(sent), takes_(takes), queue_(queue) {}
    ~FakePort() override { sent_.closed = true; }
    long Write(std::string_view bytes, std::string* error) override {
        if (takes_.empty()) return 0;
        const long take = std::min<long>(takes_.front(), static_cast<long>(bytes.size()));
        if (takes_.front() != kAll) takes_.pop_front();
        if (take < 0) {
            *error = "Writing to the embosser port COM1: (/dev/fake) failed: Input/output error";
            return -1;
        }
        sent_.bytes.append(bytes.substr(0, static_cast<size_t>(take)));
        return take;
    }
    // The queue keeps its last value once the list runs out.
    long Queued() override {
        if (queue_.empty()) return last_;
        last_ = queue_.front();
        queue_.pop_front();
        return last_;
    }
    std::string Name() const override { return "the embosser port " + sent_.target + " (/dev/fake)"; }

private:
    Sent& sent_;
    std::deque<long>& takes_;
    std::deque<long>& queue_;
    long last_ = 0;
};

// The main window with a current embosser "Model" whose control strings frame
// the text, and every road captured.
class EmbossCommandTest : public MainWindowTest {
  protected:
    void SetUp() override {
        printers = {"Office", "Embosser Queue"};
        Open();
        S().embosser.EmbossersFolder = embossers.Path() + "/";
        ASSERT_TRUE(
            WriteFileReplacing(embossers.File("Model.EDF"),
                               "[FORMAT]\r\nRESOLUTION=2\r\n[EMBOSSER CONTROL]\r\nGRAPHICS ON={\033G}\r\n"
                               "GRAPHICS OFF={\033O}\r\nRESOLUTION1={\0331}\r\nRESOLUTION2={\033B}\r\n"));
        ASSERT_TRUE(
            WriteFileReplacing(embossers.File("Other.EDF"), "[EMBOSSER CONTROL]\r\nGRAPHICS ON={other}\r\n"));
        S().embosser.EmbosserName = "Model";
        S().embosser.SetupEmbosserName = "Other";
        window->Embosser->Portrait->setChecked(true);
        // Cell 0: dots 1, 3 and 5 ("O"); cell 1: dots 4, 5 and 6 ("_").
        S().page.PageDots = GridFromArt({"#..#", ".#.#", "#..#"});
        desktopPort = Command().openPort;
        Command().openPort = [this](std::string_view port, std::string*) {
            sent.push_back({"port", std::string(port), "", ""});
            return std::make_unique<FakePort>(sent.back(), portTakes, portQueue);
        };
        Command().clock = [this] { return now; };
        Command().submitRawJob = [this](const std::string& printer, std::string_view bytes) {
            sent.push_back({"raw", printer, std::string(bytes), ""});
            return EmbossStatus::Success();
        };
        Command().printBrailleText = [this](const std::string& printer, std::string_view stream,
                                            std::string_view resolution) {
            sent.push_back({"printer", printer, std::string(stream), std::string(resolution)});
            return EmbossStatus::Success();
        };
    }
    EmbossCommand& Command() { return *window->Embossing; }
    void UsePrinter(const std::string& name, bool raw) {
        S().embosser.EmbosserPort = "WINDEV";
        S().embosser.EmbosserDevice = name;
        window->AdvancedEmbosser->Raw->setChecked(raw);
    }

    // One step of a port job, the given time after the one before.
    void Tick(std::chrono::milliseconds later) {
        now += later;
        Command().Timer1_Timer();
    }
    EmbossProgress& Progress() { return *Command().Progress; }

    TempFolder embossers;
    std::deque<Sent> sent;
    std::deque<long> portTakes{kAll};
    std::deque<long> portQueue;
    PortSend::Clock::time_point now = PortSend::Clock::time_point{} + std::chrono::hours(1);
    std::function<std::unique_ptr<PortOutput>(std::string_view, std::string*)> desktopPort;
};

TEST_F(EmbossCommandTest, ThePortRoadSendsTheFramedTextWithOneMoreLineEnd) {
    S().embosser.EmbosserPort = "COM1:";
    window->AdvancedEmbosser->Raw->setChecked(true);  // only counts for a printer
    window->Action("MenuEmboss")->trigger();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].road, "port");
    EXPECT_EQ(sent[0].target, "COM1:");
    EXPECT_EQ(sent[0].bytes, "\033B\033GO_\r\n\r\n\033O");
    EXPECT_EQ(S().documents.BrailleText, "O_\r\n");
    EXPECT_EQ(S().embosser.EmbosserResolution, "2");
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(EmbossCommandTest, TheRawRoadSendsTheSameWithoutTheExtraLineEndToThePrinterOfThatName) {
    UsePrinter("Embosser Queue", true);
    S().embosser.EmbosserDeviceIndex = 0;  // the name counts, not the place
    Command().EmbossPage();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].road, "raw");
    EXPECT_EQ(sent[0].target, "Embosser Queue");
    EXPECT_EQ(sent[0].bytes, "\033B\033GO_\r\n\033O");
}

TEST_F(EmbossCommandTest, ThePrinterRoadPrintsTheStreamAtTheDefinitionsResolution) {
    UsePrinter("Office", false);
    Command().EmbossPage();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].road, "printer");
    EXPECT_EQ(sent[0].target, "Office");
    EXPECT_EQ(sent[0].bytes, "\033B\033GO_\r\n\r\n\033O");
    EXPECT_EQ(sent[0].resolution, "2");
}

TEST_F(EmbossCommandTest, AnUnknownPrinterNameGivesTheMessageAndSendsNothing) {
    for (const bool raw : {true, false}) {
        for (const char* name : {"Gone", "embosser queue", ""}) {
            UsePrinter(name, raw);
            Command().EmbossPage();
        }
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(prompts.Count("The Printer Name wasn't recognized."), 6);
}

TEST_F(EmbossCommandTest, LandscapeSendsThePageTurnedAQuarter) {
    S().embosser.EmbosserPort = "LPT1:";
    // Turned clockwise, the left column becomes the top line: (0,1) is dot 1,
    // (0,0) dot 4 of the line's first cell.
    S().page.PageDots = GridFromArt({"#..", ".#."});
    window->Embosser->Landscape->setChecked(true);
    Command().EmbossPage();
    window->Embosser->Portrait->setChecked(true);
    Command().EmbossPage();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, "\033B\033GI\r\n\r\n\033O");
    EXPECT_EQ(sent[1].bytes, "\033B\033GE \r\n\r\n\033O");
}

TEST_F(EmbossCommandTest, ProvisionalMarksEmbossAsDots) {
    S().page.PageDots = GridFromArt({"2..3", ".4.5", "6..7"});
    Command().EmbossPage();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(S().documents.BrailleText, "O_\r\n");
}

TEST_F(EmbossCommandTest, AFailedRoadIsShown) {
    Command().openPort = [](std::string_view, std::string* failure) {
        *failure = "Could not open LPT1: (/dev/usb/lp0): No such device";
        return nullptr;
    };
    Command().EmbossPage();
    EXPECT_EQ(prompts.Count("Could not open LPT1: (/dev/usb/lp0): No such device"), 1);
}

TEST_F(EmbossCommandTest, TheRealPortRoadWritesTheMappedDeviceAndNamesItWhenMissing) {
    Command().openPort = desktopPort;
    TempFolder devices;
    // A longer job was there before: nothing of it stays behind this one.
    ASSERT_TRUE(WriteFileReplacing(devices.File("lp"), std::string(100, 'x')));
    settings.Write("PORTS", "LPT2", devices.File("lp"));
    settings.Write("PORTS", "COM2", devices.File("missing"));
    S().embosser.EmbosserPort = "LPT2:";
    Command().EmbossPage();
    EXPECT_EQ(ReadWholeFile(devices.File("lp")), "\033B\033GO_\r\n\r\n\033O");
    EXPECT_TRUE(prompts.asked.empty());
    S().embosser.EmbosserPort = "COM2:";
    Command().EmbossPage();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_NE(prompts.asked[0].text.find("COM2:"), std::string::npos);
    EXPECT_NE(prompts.asked[0].text.find(devices.File("missing")), std::string::npos);
    EXPECT_FALSE(PathExists(devices.File("missing")));
}

// A port job as the port allows it: at once, in pieces, not at all after a
// while, with a queue of its own that drains or does not, or failing. The
// 12 bytes of the page's stream go out step by step while the window shows
// how many have gone; 10 seconds without progress stop the job with a
// message that names the port.
TEST_F(EmbossCommandTest, APortJobGoesOutAsThePortTakesItAndStopsWhenItTakesNothing) {
    using std::chrono::milliseconds;
    const std::string stream = "\033B\033GO_\r\n\r\n\033O";
    const struct {
        const char* what;
        std::deque<long> takes;
        std::deque<long> queue;
        std::vector<milliseconds> ticks;
        std::vector<std::string> shown;  // the progress text after the start and each tick
        std::string message;             // a part of it; "" for none
        size_t taken;
    } cases[] = {
        {"at once", {kAll}, {}, {}, {}, "", 12},
        {"in pieces", {5, 0, 5, 0, kAll}, {}, {milliseconds(50), milliseconds(50)},
         {"5 of 12 bytes sent", "10 of 12 bytes sent"}, "", 12},
        {"stuck after 5 bytes", {5}, {}, {milliseconds(5000), milliseconds(4999), milliseconds(1)},
         {"5 of 12 bytes sent", "5 of 12 bytes sent", "5 of 12 bytes sent"},
         "The embosser port COM1: (/dev/fake) took no data for 10 seconds, so embossing stopped after 5 of 12 bytes",
         5},
        {"a queue that drains", {kAll}, {12, 6, 0}, {milliseconds(50), milliseconds(50)},
         {"0 of 12 bytes sent", "6 of 12 bytes sent"}, "", 12},
        {"a queue that stops draining", {kAll}, {12, 6}, {milliseconds(5000), milliseconds(5000), milliseconds(5000)},
         {"0 of 12 bytes sent", "6 of 12 bytes sent", "6 of 12 bytes sent"}, "after 6 of 12 bytes", 12},
        {"a failing device", {5, -1}, {}, {}, {}, "failed: Input/output error", 5},
    };
    S().embosser.EmbosserPort = "COM1:";
    for (const auto& c : cases) {
        sent.clear();
        prompts.asked.clear();
        portTakes = c.takes;
        portQueue = c.queue;
        Command().EmbossPage();
        ASSERT_EQ(sent.size(), 1u) << c.what;
        std::vector<std::string> shown;
        if (Command().JobRunning()) {
            EXPECT_TRUE(Progress().isVisible()) << c.what;
            shown.push_back(Progress().Label2->text().toStdString());
        }
        for (const milliseconds later : c.ticks) {
            ASSERT_TRUE(Command().JobRunning()) << c.what;
            Tick(later);
            if (Command().JobRunning()) shown.push_back(Progress().Label2->text().toStdString());
        }
        EXPECT_EQ(shown, std::vector<std::string>(c.shown.begin(), c.shown.begin() + shown.size())) << c.what;
        EXPECT_FALSE(Command().JobRunning()) << c.what;
        EXPECT_FALSE(Progress().isVisible()) << c.what;
        EXPECT_TRUE(sent[0].closed) << c.what;
        EXPECT_EQ(sent[0].bytes, stream.substr(0, c.taken)) << c.what;
        if (c.message.empty()) {
            EXPECT_TRUE(prompts.asked.empty()) << c.what << ": " << prompts.asked[0].text;
        } else {
            ASSERT_EQ(prompts.asked.size(), 1u) << c.what;
            EXPECT_NE(prompts.asked[0].text.find(c.message), std::string::npos) << prompts.asked[0].text;
        }
    }
}

// While a job runs the window goes on answering: Emboss only shows the job's
// window, Cancel ends the job at once, and File, Exit ends the job and then
// the program by its ordinary shutdown.
TEST_F(EmbossCommandTest, WhileAPortJobRunsEmbossShowsItCancelEndsItAndExitStillWorks) {
    S().embosser.EmbosserPort = "COM1:";
    portTakes = {5};
    Command().EmbossPage();
    ASSERT_TRUE(Command().JobRunning());
    EXPECT_EQ(Progress().Label1->text().toStdString(), "Sending the page to the embosser port COM1: (/dev/fake).");
    Progress().hide();
    window->Action("MenuEmboss")->trigger();
    EXPECT_EQ(sent.size(), 1u) << "a second job started";
    EXPECT_TRUE(Progress().isVisible());
    Progress().Command1->click();
    EXPECT_FALSE(Command().JobRunning());
    EXPECT_FALSE(Progress().isVisible());
    EXPECT_TRUE(sent[0].closed);
    EXPECT_TRUE(prompts.asked.empty());

    portTakes = {5};
    window->Action("MenuEmboss")->trigger();
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_TRUE(Command().JobRunning());
    window->SaveUndoAndRecovery();
    ASSERT_TRUE(PathExists(RecoveryFilePath(S().recovery.BackupFolder)));
    bool shutDown = false;
    QObject::connect(window.get(), &WinDWmain::ShutDown, [&shutDown] { shutDown = true; });
    window->Action("MenuExit")->trigger();
    EXPECT_TRUE(shutDown);
    EXPECT_TRUE(sent[1].closed);
    EXPECT_FALSE(Command().JobRunning());
    EXPECT_FALSE(PathExists(RecoveryFilePath(S().recovery.BackupFolder)));
    EXPECT_TRUE(prompts.asked.empty());
}

}  // namespace
}  // namespace dw::test
