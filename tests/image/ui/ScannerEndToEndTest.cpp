// The scanner road, through the scanner program, against SANE's test backend,
// which check-scanner.sh makes reachable: SANE_CONFIG_DIR names a folder of
// our own (DW_E2E_SANE_DIR) and each case writes the backend's settings there
// before it scans. Skipped when the script did not set the environment up.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>
#include <thread>

#include "app/ui/MainWindowFixture.h"
#include "ground/core/FileIo.h"
#include "image/ui/ImageCommands.h"
#include "platform/Scanner.h"

namespace dw::test {
namespace {

class ScannerEndToEnd : public MainWindowTest {
protected:
    void SetUp() override {
        folder = Env("DW_E2E_SANE_DIR");
        if (folder.empty() || Env("SANE_CONFIG_DIR") != folder) {
            GTEST_SKIP() << "needs the SANE set-up of scripts/check-scanner.sh";
        }
    }
    // The backends SANE loads, and the test backend's settings. Every scan
    // starts SANE afresh, so the files alone decide; every setting a case
    // changes is written here too, from its usual value (a later line
    // overrides it).
    void Configure(const std::string& backends, const std::string& settings) {
        ASSERT_TRUE(WriteFileReplacing(folder + "/dll.conf", backends));
        ASSERT_TRUE(WriteFileReplacing(folder + "/test.conf",
                                       "resolution 25\nthree-pass false\nhand-scanner false\nppl-loss 0\n"
                                       "read-delay false\n" +
                                           settings));
    }
    static std::string Settings(const char* mode, int depth, const char* picture) {
        return std::string("mode ") + mode + "\ndepth " + std::to_string(depth) + "\ntest-picture \"" + picture +
               "\"\n";
    }
    QImage Scan() {
        ScanLink link;
        const ScanOutcome out = ScanOneImage("", link);
        EXPECT_EQ(out.error, "");
        // The scanner program ended well after its reply (in the sanitizer
        // build: with no leak of its own).
        EXPECT_EQ(out.afterReply, "");
        return out.image;
    }
    int Dots() {
        int n = 0;
        for (Cell c : S().page.PageDots.Cells()) n += c > 0;
        return n;
    }
    std::string folder;
};

TEST_F(ScannerEndToEnd, SolidBlackFillsTheConvertedAreaAndSolidWhiteSetsNothing) {
    Open();
    NewPage(60, 80);
    for (const auto& [picture, dark] : {std::pair{"Solid black", true}, std::pair{"Solid white", false}}) {
        Configure("test\n", Settings("Gray", 8, picture));
        window->Button("Command1")->click();
        EXPECT_TRUE(prompts.asked.empty()) << picture;
        ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage()) << picture;
        const int across = static_cast<int>(window->Text2->text().toInt() / 8 * 8);
        const int down = static_cast<int>(window->Text3->text().toInt() / 12 * 12);
        EXPECT_GT(across * down, 0);
        EXPECT_EQ(Dots(), dark ? across * down : 0) << picture;
        for (int x = 0; x < across; ++x)
            for (int y = 0; y < down; ++y) ASSERT_EQ(S().page.PageDots.At(x, y), dark ? 1 : 0) << x << "," << y;
    }
}

TEST_F(ScannerEndToEnd, EveryDepthAndFrameLayoutGivesTheSamePicture) {
    Configure("test\n", Settings("Gray", 8, "Grid"));
    const QImage grey = Scan();
    ASSERT_FALSE(grey.isNull());
    // The grid is black and white, so a 1-bit and a 16-bit scan match it.
    for (const int depth : {1, 16}) {
        Configure("test\n", Settings("Gray", depth, "Grid"));
        EXPECT_EQ(Scan(), grey) << depth;
    }
    Configure("test\n", Settings("Color", 8, "Color pattern"));
    const QImage colour = Scan();
    ASSERT_FALSE(colour.isNull());
    // Three frames and padded lines give it again, at either depth.
    Configure("test\n", Settings("Color", 8, "Color pattern") + "three-pass true\n");
    EXPECT_EQ(Scan(), colour);
    Configure("test\n", Settings("Color", 16, "Color pattern"));
    const QImage deep = Scan();
    ASSERT_FALSE(deep.isNull());
    Configure("test\n", Settings("Color", 16, "Color pattern") + "three-pass true\n");
    EXPECT_EQ(Scan(), deep);
    // A hand scanner does not say how many lines come: all are read.
    Configure("test\n", Settings("Gray", 8, "Solid black") + "hand-scanner true\n");
    const QImage hand = Scan();
    ASSERT_FALSE(hand.isNull());
    EXPECT_GT(hand.height(), 1);
    EXPECT_EQ(hand.pixel(hand.width() - 1, hand.height() - 1), qRgb(0, 0, 0));
    Configure("test\n", Settings("Color", 8, "Color pattern") + "ppl-loss 3\n");
    const QImage padded = Scan();
    ASSERT_EQ(padded.width(), colour.width() - 3);
    EXPECT_EQ(padded, colour.copy(0, 0, padded.width(), padded.height()));
}

TEST_F(ScannerEndToEnd, ACancelledScanLetsTheDeviceGoAndTheNextScanWorks) {
    // A slow device: a large picture whose every buffer comes after 0.2 s.
    const std::string slow = "resolution 300\nread-delay true\nread-delay-duration 200000\n";
    Configure("test\n", Settings("Gray", 8, "Solid black") + slow);
    for (int run = 0; run < 3; ++run) {
        const std::shared_ptr<ScanLink> scan = StartScan(ScanOneImage, "");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (scan->Now().bytesRead == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GT(scan->Now().bytesRead, 0) << run;
        EXPECT_EQ(scan->Now().device, "test:0");
        scan->Cancel();
        ASSERT_TRUE(WaitForScansToEnd(std::chrono::seconds(20))) << run;
        ASSERT_TRUE(scan->Now().finished);
        EXPECT_TRUE(scan->Outcome().cancelled) << run;
        EXPECT_TRUE(scan->Outcome().image.isNull());
    }
    Configure("test\n", Settings("Gray", 8, "Solid black"));
    const QImage whole = Scan();
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(whole.pixel(0, 0), qRgb(0, 0, 0));
    // SANE and its backends ran in the scanner program, never in this process.
    const std::optional<std::string> maps = ReadWholeFile("/proc/self/maps");
    ASSERT_TRUE(maps);
    EXPECT_EQ(maps->find("/libsane"), std::string::npos);
}

TEST_F(ScannerEndToEnd, WithoutADeviceTheFailureIsShownAndTheClipboardIsEmpty) {
    Configure("", Settings("Gray", 8, "Solid black"));
    ScanLink link;
    const ScanOutcome list = ListScanners(link);
    EXPECT_TRUE(list.devices.empty());
    EXPECT_EQ(list.error, "");
    EXPECT_EQ(list.afterReply, "");
    Open();
    NewPage(30, 30);
    QGuiApplication::clipboard()->setText("earlier");
    window->Action("AcqIm")->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "No image was acquired or transfer to the clipboard failed.");
    EXPECT_EQ(prompts.asked[0].title, "");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(!data || data->formats().isEmpty());
    EXPECT_EQ(Dots(), 0);
}

}  // namespace
}  // namespace dw::test
