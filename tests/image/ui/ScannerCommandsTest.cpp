// The scanner commands with the scanner road replaced: Scan Image, Acquire
// Image, its progress window and Select Source.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ui/MainWindowFixture.h"
#include "image/ui/ImageCommands.h"
#include "image/ui/ImageWindows.h"

namespace dw::test {
namespace {

constexpr const char* kFailed = "No image was acquired or transfer to the clipboard failed.";

QImage Black(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

class ScannerCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        Open();
        NewPage(40, 60);
        Images().listScanners = [this] { return devices; };
        Images().scanImage = [this](const std::string& device, const ScanProgress& progress) {
            scannedFrom.push_back(device);
            for (int i = 0; i < steps; ++i) {
                if (!progress(i * 100, steps * 100)) return ScanOutcome{QImage(), true, "cancelled"};
                QTest::qWait(20);
            }
            return outcome;
        };
        QGuiApplication::clipboard()->setText("earlier");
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

    std::vector<ScannerDevice> devices;
    ScanOutcome outcome;
    int steps = 0;
    std::vector<std::string> scannedFrom;
};

TEST_F(ScannerCommandsTest, ScanImageConvertsTheScannedPictureAndNormalisesThePage) {
    outcome.image = Black({200, 300});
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
    EXPECT_EQ(scannedFrom, (std::vector<std::string>{"", ""}));
    ASSERT_TRUE(Images().ScanWindow);
    EXPECT_FALSE(Images().ScanWindow->isVisible());
}

TEST_F(ScannerCommandsTest, CancelStopsTheScanAndTheOtherWindowsWaitMeanwhile) {
    window->show();
    outcome.image = Black({20, 30});
    steps = 1000;
    const DotGrid before = S().page.PageDots;
    QTimer::singleShot(60, [&] {
        ASSERT_TRUE(Images().ScanWindow && Images().ScanWindow->isVisible());
        QTest::mouseClick(window->Command11, Qt::LeftButton);  // ignored: no conversion
        QTest::mouseClick(Images().ScanWindow->CancelButton, Qt::LeftButton);
    });
    window->Button("Command1")->click();
    EXPECT_EQ(prompts.Count(kFailed), 1);
    EXPECT_TRUE(ClipboardEmpty());
    EXPECT_EQ(S().page.PageDots, before);
    EXPECT_EQ(S().page.undo.UndoPage(1), before);  // no conversion shifted the history
    EXPECT_FALSE(Images().ScanWindow->isVisible());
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
    outcome.image = Black({20, 30});
    window->Action("AcqIm")->trigger();
    EXPECT_EQ(scannedFrom, (std::vector<std::string>{"test:1"}));
    // Shown again, the list marks the choice.
    window->Action("SelectSrc")->trigger();
    EXPECT_EQ(window1.List1->currentRow(), 1);
}

}  // namespace
}  // namespace dw::test
