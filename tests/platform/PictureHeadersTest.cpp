#include "platform/PictureHeaders.h"

#include <gtest/gtest.h>

#include "fuzz/CountedReads.h"
#include "platform/PictureBytes.h"

namespace dw::test {
namespace {

QByteArray Repeated(const QByteArray& piece, int times) {
    QByteArray bytes;
    bytes.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) bytes.append(piece);
    return bytes;
}

const QByteArray kStart("\xFF\xD8", 2);

// Reading a header costs reads and bytes in proportion to what the header
// needs, and never more than kMostHeaderBytes in kMostHeaderReads reads
// whatever the file holds: a JPEG's fill bytes are read a block at a time,
// a file that ends in them is cut short, and one whose fill runs on past
// what a header reads gives no frame (Qt's reader has the last word). The
// device is left where it was.
TEST(PictureHeaders, AHeaderReadCostsWhatTheHeaderNeedsWithinABound) {
    const QByteArray comment = Header{}.JpegSegment(0xFE, QByteArray(1020, 'x')).bytes;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool incomplete;
        int mostReads;
        int64_t mostBytes;
    };
    const Case cases[] = {
        {"a whole JPEG", JpegFile(0xC0, 640, 480, {0x22, 0x11, 0x11}), false, 1, 4096},
        {"a JPEG ending in 60 KB of fill", kStart + QByteArray(60'000, '\xFF'), true, 8, 64 * 1024 + 4096},
        {"a JPEG ending in 1 MB of fill", kStart + QByteArray((1 << 20) + 10, '\xFF'), false, kMostHeaderReads,
         kMostHeaderBytes},
        {"a JPEG ending in 10 MB of fill", kStart + QByteArray(10 << 20, '\xFF'), false, kMostHeaderReads,
         kMostHeaderBytes},
        {"3000 markers a kilobyte apart", kStart + Repeated(comment, 3000), true, 3001, 3000 * 128 + 4096},
        {"10 000 markers side by side", kStart + Repeated(QByteArray("\xFF\xFE\x00\x02", 4), 10'000), false, 400,
         64 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountedReads file(c.bytes);
        ASSERT_TRUE(file.seek(1));
        const PictureHeader header = ReadPictureHeader(file);
        EXPECT_EQ(file.pos(), 1);
        EXPECT_LE(file.reads, c.mostReads);
        EXPECT_LE(file.bytes, c.mostBytes);
        EXPECT_LE(file.reads, kMostHeaderReads);
        EXPECT_LE(file.bytes, kMostHeaderBytes);
        EXPECT_EQ(header.incomplete, c.incomplete);
        EXPECT_EQ(header.size.isEmpty(), c.bytes.size() > 10'000) << "only the whole JPEG has a frame";
    }
}

}  // namespace
}  // namespace dw::test
