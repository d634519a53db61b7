#include <gtest/gtest.h>

#include "app/core/FileIo.h"
#include "app/core/Settings.h"
#include "app/ui/MainWindowFixture.h"
#include "documents/ui/EmbossCommand.h"
#include "documents/ui/EmbosserDialogs.h"

namespace dw::test {
namespace {

// What a road was handed.
struct Sent {
    std::string road;
    std::string target;  // the port or the printer
    std::string bytes;
    std::string resolution;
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
        desktopPort = Command().writeToPort;
        Command().writeToPort = [this](std::string_view port, std::string_view bytes) {
            sent.push_back({"port", std::string(port), std::string(bytes), ""});
            return EmbossStatus::Success();
        };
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

    TempFolder embossers;
    std::vector<Sent> sent;
    std::function<EmbossStatus(std::string_view, std::string_view)> desktopPort;
};

TEST_F(EmbossCommandTest, ThePortRoadSendsTheFramedTextWithOneMoreLineEnd) {
    S().embosser.EmbosserPort = "COM1:";
    window->AdvancedEmbosser->Raw->setChecked(true);  // only counts for a printer
    window->Action("MenuEmboss")->trigger();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].road, "port");
    EXPECT_EQ(sent[0].target, "COM1:");
    EXPECT_EQ(sent[0].bytes, "\033B\033GO_\r\n\r\n\033O");
    EXPECT_EQ(S().BrailleText, "O_\r\n");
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
    EXPECT_EQ(S().BrailleText, "O_\r\n");
}

TEST_F(EmbossCommandTest, AFailedRoadIsShown) {
    Command().writeToPort = [](std::string_view, std::string_view) {
        return EmbossStatus::Failure("Could not open LPT1: (/dev/usb/lp0): No such device");
    };
    Command().EmbossPage();
    EXPECT_EQ(prompts.Count("Could not open LPT1: (/dev/usb/lp0): No such device"), 1);
}

TEST_F(EmbossCommandTest, TheRealPortRoadWritesTheMappedDeviceAndNamesItWhenMissing) {
    Command().writeToPort = desktopPort;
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

}  // namespace
}  // namespace dw::test
