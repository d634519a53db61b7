// The port road against real devices that check-embossing.sh sets up: a pty
// pair standing in for a serial line as "COM1:" and an existing file as
// "LPT1:", both mapped in the settings file under DW_E2E_CONFIG_HOME. Skipped
// when the script did not set the environment up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>

#include "TestSupport.h"
#include "app/core/FileIo.h"
#include "documents/core/EmbossStream.h"
#include "platform/Ports.h"
#include "platform/SettingsStore.h"

namespace dw {
namespace {

using test::GridFromArt;
using test::Env;
using test::TempFolder;

// One cell row: "O" (dots 1, 3, 5) and "/" (dots 3, 4).
const std::vector<std::string> kPage = {"#..#", ".#..", "#.#."};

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
    const EmbossStatus status = WriteToPort(store, settings.EmbosserPort, job.stream);
    ASSERT_TRUE(status.ok) << status.message;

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
    const EmbossStatus status = WriteToPort(store, settings.EmbosserPort, job.stream);
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_EQ(ReadWholeFile(lptOut).value_or("<unreadable>"),
              "\033B"
              "\033G"
              "O/\r\n"
              "\r\n"
              "\033\xffZ");
}

}  // namespace
}  // namespace dw
