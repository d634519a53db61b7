// The port road against real devices that check-embossing.sh sets up: a pty
// pair standing in for a serial line as "COM1:" and an existing file as
// "LPT1:", both mapped in the settings file under DW_E2E_CONFIG_HOME. Skipped
// when the script did not set the environment up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include <QTest>

#include "TestSupport.h"
#include "app/ui/MainWindowFixture.h"
#include "documents/core/EmbossStream.h"
#include "documents/core/PortSend.h"
#include "documents/ui/EmbossCommand.h"
#include "documents/ui/EmbossProgress.h"
#include "ground/core/FileIo.h"
#include "page/core/UndoHistory.h"
#include "platform/Ports.h"
#include "platform/SettingsStore.h"

namespace dw {
namespace {

using test::GridFromArt;
using test::Env;
using test::TempFolder;

// One cell row: "O" (dots 1, 3, 5) and "/" (dots 3, 4).
const std::vector<std::string> kPage = {"#..#", ".#..", "#.#."};

// The whole job through the port, stepped as the window's timer steps it.
SendState SendWhole(SettingsStore& store, const std::string& port, const std::string& bytes) {
    std::string failure;
    std::unique_ptr<PortOutput> output = OpenPort(store, port, &failure);
    EXPECT_NE(output, nullptr) << failure;
    if (!output) return SendState::Failed;
    PortSend send(bytes, std::chrono::seconds(5), PortSend::Clock::now());
    while (send.Step(*output, PortSend::Clock::now()) == SendState::Sending) usleep(1000);
    return send.State();
}

class EmbossEndToEndPort : public ::testing::Test {
  protected:
    void SetUp() override {
        configHome = Env("DW_E2E_CONFIG_HOME");
        ptyRead = Env("DW_E2E_PTY_READ");
        lptOut = Env("DW_E2E_LPT_OUT");
        if (configHome.empty() || ptyRead.empty() || lptOut.empty()) {
            GTEST_SKIP() << "needs the devices of scripts/check-embossing.sh";
        }
        settings.EmbossersFolder = folder.Path() + "/";
        settings.EmbosserName = "Port Test";
        ASSERT_TRUE(
            WriteFileReplacing(EmbosserDefinitionPath(settings.EmbossersFolder, settings.EmbosserName),
                               "[FORMAT]\r\nRESOLUTION=2\r\n[EMBOSSER CONTROL]\r\n"
                               "GRAPHICS ON={\033G}\r\nGRAPHICS OFF={\033\xffZ}\r\n"
                               "RESOLUTION1={\033A}\r\nRESOLUTION2={\033B}\r\n"));
    }

    std::string configHome, ptyRead, lptOut;
    TempFolder folder;
    EmbosserSettings settings;
    std::string brailleText;
};

TEST_F(EmbossEndToEndPort, ASerialLineGetsResolutionGraphicsOnTextLineEndAndGraphicsOff) {
    IniSettingsStore store(configHome + "/Dotwright/Dotwright.ini");
    settings.EmbosserPort = "COM1:";
    const EmbossJob job = PrepareEmboss(GridFromArt(kPage), false, 0, settings, brailleText);
    ASSERT_EQ(job.road, EmbossRoad::Port);

    const int reader = open(ptyRead.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << ptyRead;
    ASSERT_EQ(SendWhole(store, settings.EmbosserPort, job.stream), SendState::Sent);

    const std::string expected =
        "\033B"
        "\033G"
        "O/\r\n"
        "\r\n"
        "\033\xffZ";
    std::string got;
    char buffer[256];
    pollfd p{reader, POLLIN, 0};
    while (got.size() < expected.size() && poll(&p, 1, 5000) > 0) {
        const ssize_t n = read(reader, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    close(reader);
    EXPECT_EQ(got, expected);
}

TEST_F(EmbossEndToEndPort, AParallelPortMappedToAFileGetsTheSameBytes) {
    IniSettingsStore store(configHome + "/Dotwright/Dotwright.ini");
    settings.EmbosserPort = "LPT1:";
    const EmbossJob job = PrepareEmboss(GridFromArt(kPage), false, 0, settings, brailleText);
    ASSERT_EQ(SendWhole(store, settings.EmbosserPort, job.stream), SendState::Sent);
    EXPECT_EQ(ReadWholeFile(lptOut).value_or("<unreadable>"),
              "\033B"
              "\033G"
              "O/\r\n"
              "\r\n"
              "\033\xffZ");
}

}  // namespace
}  // namespace dw

namespace dw::test {
namespace {

// File, Emboss to "COM2:", a pty pair whose far end nobody reads: it takes a
// few kilobytes and then nothing. The window must go on answering, show the
// job's progress, stop it with a message naming the port once the port has
// taken nothing for the stall limit, and close normally during a job.
class EmbossEndToEndStuckPort : public MainWindowTest {
  protected:
    void SetUp() override {
        stuck = Env("DW_E2E_PTY_STUCK");
        if (stuck.empty()) GTEST_SKIP() << "needs the stuck pty of scripts/check-embossing.sh";
        Open();
        settings.Write("PORTS", "COM2", stuck);
        S().embosser.EmbosserPort = "COM2:";
        // Far more than the pty takes, in the real stream of a large page.
        S().page.PageDots = DotGrid(1000, 1000);
        S().page.PageDots.Fill(1);
        Command().stallLimit = std::chrono::milliseconds(1500);
        Command().stepInterval = std::chrono::milliseconds(20);
    }
    EmbossCommand& Command() { return *window->Embossing; }
    // Lets the window run until the job has ended, at most 20 s.
    bool WaitForTheJobToEnd() {
        for (int i = 0; i < 1000 && Command().JobRunning(); ++i) QTest::qWait(20);
        return !Command().JobRunning();
    }

    std::string stuck;
};

TEST_F(EmbossEndToEndStuckPort, TheJobStopsWithAMessageNamingThePortWhileTheWindowAnswers) {
    window->Action("MenuEmboss")->trigger();
    ASSERT_TRUE(Command().JobRunning());
    EXPECT_TRUE(Command().Progress->isVisible());
    QTest::qWait(100);
    // The window answers meanwhile: a new page, while the job goes on.
    NewPage(40, 30);
    EXPECT_EQ(S().page.PageDots.Width(), 40);
    EXPECT_TRUE(Command().JobRunning());
    ASSERT_TRUE(WaitForTheJobToEnd());
    EXPECT_FALSE(Command().Progress->isVisible());
    ASSERT_EQ(prompts.asked.size(), 1u);
    const std::string& message = prompts.asked[0].text;
    EXPECT_NE(message.find("COM2: (\"" + stuck + "\") took no data for 1.5 seconds"), std::string::npos)
        << message;
}

TEST_F(EmbossEndToEndStuckPort, FileExitDuringTheJobEndsItAndShutsDown) {
    window->SaveUndoAndRecovery();
    window->Action("MenuEmboss")->trigger();
    ASSERT_TRUE(Command().JobRunning());
    QTest::qWait(100);
    bool shutDown = false;
    QObject::connect(window.get(), &WinDWmain::ShutDown, [&shutDown] { shutDown = true; });
    window->Action("MenuExit")->trigger();
    EXPECT_TRUE(shutDown);
    EXPECT_FALSE(Command().JobRunning());
    EXPECT_FALSE(PathExists(RecoveryFilePath(S().recovery.BackupFolder)));
    EXPECT_TRUE(prompts.asked.empty());
}

}  // namespace
}  // namespace dw::test
