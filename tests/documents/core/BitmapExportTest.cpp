/*
 * Checks that BitmapFileBytes turns a PageOfDots into a one-bit BMP. The helpers build a page
 * through MakeNewPage, fetch its bytes (failing the test when none come back) and decode them with
 * Qt's BMP reader. Each test can then check both the raw header and the pixels a standard reader
 * sees. U32 reads the little-endian header fields. Set cells must come out black and all others
 * white, with rows padded and stored bottom-up, and the page's bounds rather than its dot array
 * setting the image size.
 */
#include "documents/core/BitmapExport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>

#include "TestSupport.h"

namespace dw {
namespace {

uint32_t U32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // Walks from byte at+3 down to byte at, so the first byte ends up lowest: bytes 3E 00 00 00
    // give 62.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

PageOfDots Page(int width, int height) {
    PageOfDots page;
    MakeNewPage(page, width, height);
    return page;
}

std::string Bytes(const PageOfDots& page) {
    const std::optional<std::string> bytes = BitmapFileBytes(page);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

QImage Image(const std::string& bytes) {
    QImage image;
    EXPECT_TRUE(image.loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP"));
    return image;
}

TEST(BitmapExport, FullPageHeaderSizeAndBlackDots) {
    PageOfDots page = Page(640, 480);
    page.PageDots.At(0, 0) = 1;
    page.PageDots.At(639, 479) = 1;
    page.PageDots.At(100, 50) = 3;  // a provisional mark counts as a dot
    const std::string bytes = Bytes(page);
    // 640 dots make 80 bytes a row, already a multiple of four, so there are 80 × 480 = 38400
    // pixel bytes after a 62-byte start: 14 bytes of file header, 40 of info header and 8 of
    // palette.
    ASSERT_EQ(bytes.size(), 38462u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(U32(bytes, 2), 38462u);
    EXPECT_EQ(U32(bytes, 10), 62u);
    EXPECT_EQ(U32(bytes, 18), 640u);
    EXPECT_EQ(U32(bytes, 22), 480u);
    EXPECT_EQ(U32(bytes, 26), 1u | 1u << 16);  // one plane, one bit per pixel
    // Offset 46 is the count of palette colours; the palette at 54 puts white in entry 0 and black
    // in entry 1, so a set bit is a dot.
    EXPECT_EQ(U32(bytes, 46), 2u);
    EXPECT_EQ(bytes.substr(54, 8), std::string("\xff\xff\xff\0\0\0\0\0", 8));

    const QImage image = Image(bytes);
    ASSERT_EQ(image.size(), QSize(640, 480));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(639, 479), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 479), QColor(Qt::white));
}

TEST(BitmapExport, OddSizesRoundTripThroughAnImageReader) {
    for (auto [w, h] : {std::pair{101, 100}, {1, 1}, {9, 7}, {33, 2}}) {
        PageOfDots page = Page(w, h);
        for (int x = 0; x < w; ++x) {
            // Every fourth value of x*7+y*3 is a dot, so the pattern changes inside each byte and
            // at the padded row ends.
            for (int y = 0; y < h; ++y) page.PageDots.At(x, y) = (x * 7 + y * 3) % 4 == 0;
        }
        const QImage image = Image(Bytes(page));
        ASSERT_EQ(image.size(), QSize(w, h));
        int wrong = 0;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                // Adds 1 for each pixel whose blackness disagrees with IsDot.
                wrong += (image.pixelColor(x, y) == QColor(Qt::black)) != page.PageDots.IsDot(x, y);
            }
        }
        EXPECT_EQ(wrong, 0) << w << " x " << h;
    }
}

TEST(BitmapExport, RowsArePaddedAndStoredBottomUp) {
    // 100 dots across: 13 bytes and 3 zero bytes a row.
    PageOfDots page = Page(100, 3);
    page.PageDots.At(0, 0) = 1;   // top-left: the last row in the file
    page.PageDots.At(0, 2) = 1;   // bottom-left: the first row
    // 99 / 8 = 12 and 99 % 8 = 3, so the bit is 0x80 >> 3 = 0x10, counting from the high bit.
    page.PageDots.At(99, 2) = 1;  // column 99: bit 16 of byte 12
    page.PageDots.At(8, 1) = 1;
    const std::string bytes = Bytes(page);
    ASSERT_EQ(bytes.size(), 62u + 3 * 16);
    std::string bottom(16, '\0'), middle(16, '\0'), top(16, '\0');
    bottom[0] = static_cast<char>(0x80);
    bottom[12] = 0x10;
    middle[1] = static_cast<char>(0x80);
    top[0] = static_cast<char>(0x80);
    // The file holds page row 2, then row 1, then row 0, each 16 bytes, starting at offset 62.
    EXPECT_EQ(bytes.substr(62), bottom + middle + top);
}

TEST(BitmapExport, PageArrayOtherThanItsBounds) {
    // A narrower array than the bounds: the missing columns are white.
    PageOfDots narrow = Page(20, 2);
    narrow.PageDots = test::GridFromArt({"#.", ".#"});
    const QImage image = Image(Bytes(narrow));
    ASSERT_EQ(image.size(), QSize(20, 2));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
    // Column 19 lies outside the 2-wide array but inside the 20-wide bounds.
    EXPECT_EQ(image.pixelColor(19, 1), QColor(Qt::white));
    // A wider one is exported to the bounds; a taller one cannot be.
    PageOfDots wide = Page(8, 2);
    wide.PageDots = DotGrid(30, 2);
    // 8 dots need one byte, padded to four, for each of the 2 rows.
    EXPECT_EQ(Bytes(wide).size(), 62u + 2 * 4);
    PageOfDots tall = Page(8, 2);
    tall.PageDots = DotGrid(8, 3);
    // An array taller than the bounds, and a default page with no size, give no bytes at all.
    EXPECT_FALSE(BitmapFileBytes(tall));
    EXPECT_FALSE(BitmapFileBytes(PageOfDots{}));
}

}  // namespace
}  // namespace dw
