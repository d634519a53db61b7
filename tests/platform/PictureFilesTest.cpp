#include "platform/PictureFiles.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/core/FileIo.h"
#include "image/ui/ImageTestSupport.h"

namespace dw::test {
namespace {

// Read for a surface of 444 by 667 pixels, the picture beyond the readers'
// usual memory comes reduced ten times, each pixel the mean of its block: the
// black quadrant stays black to its edge and the line one pixel wide stays as
// a grey a tenth dark.
TEST(PictureFiles, APictureBeyondTheReadersUsualMemoryComesReducedByBlocks) {
    const PictureRead read = ReadPictureFile(LargeQuadrantBmp(), QSize(444, 667));
    ASSERT_TRUE(read.Status.Ok()) << read.Status.Message();
    EXPECT_EQ(read.size, QSize(4800, 7200));
    ASSERT_EQ(read.image.size(), QSize(480, 720));
    struct Case {
        int x, y;
        int grey;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{224, 344, 0}, Case{225, 344, 255}, Case{224, 345, 255},
                          Case{399, 10, 255}, Case{400, 10, 230}, Case{400, 719, 230}, Case{401, 10, 255}}) {
        const QRgb pixel = read.image.pixel(c.x, c.y);
        EXPECT_EQ(pixel, qRgb(c.grey, c.grey, c.grey)) << c.x << "," << c.y;
    }
}

// A bitmap cut short gives the rows it holds (stored from the bottom up) and
// white for the rows it lacks, the same at every read.
TEST(PictureFiles, ABitmapCutShortGivesWhiteWhereItsRowsAreMissing) {
    TempFolder folder;
    const auto bytes = ReadWholeFile(Fixture("quadrant.bmp"));
    ASSERT_TRUE(bytes);
    // The headers and the bottom 30 of the 48 rows of 96 bytes.
    ASSERT_TRUE(WriteFileReplacing(folder.File("cut.bmp"), bytes->substr(0, 54 + 30 * 96)));
    for (int read = 0; read < 3; ++read) {
        const PictureRead cut = ReadPictureFile(folder.File("cut.bmp"), QSize(667, 667));
        ASSERT_TRUE(cut.Status.Ok()) << cut.Status.Message();
        ASSERT_EQ(cut.image.size(), QSize(32, 48));
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool black = x < 15 && y >= 18 && y < 23;
                ASSERT_EQ(cut.image.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace dw::test
