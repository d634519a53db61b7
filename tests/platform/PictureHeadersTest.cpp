#include "platform/PictureHeaders.h"

#include <gtest/gtest.h>

#include "fuzz/CountedReads.h"
#include "ground/core/FileIo.h"
#include "platform/PictureBytes.h"

namespace dw::test {
namespace {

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
        {"3000 markers a kilobyte apart", kStart + comment.repeated(3000), true, 3001, 3000 * 128 + 4096},
        {"10 000 markers side by side", kStart + QByteArray("\xFF\xFE\x00\x02", 4).repeated(10'000), false, 400,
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
        if (header.size.isEmpty()) {
            EXPECT_EQ(header.decoderBytes, -1) << "no frame to count from";
        }
    }
}

// A JPEG decoded through a buffer of its whole picture (progressive, or a
// first scan without every colour) counts what libjpeg's buffer takes: each
// colour's blocks of 8 by 8 pixels at its own sampling, in whole groups of
// its sampling, 128 bytes a block; one whose first scan holds every colour of
// a sequential frame counts nothing. The cases are worked by hand: 100 by 60
// pixels are 13 by 8 blocks at full sampling, 14 by 8 for a colour sampled 2
// by 2 (rounded to its group), 7 by 4 for one sampled at half of that.
TEST(PictureHeaders, AJpegBufferedWholeCountsItsCoefficientsAtEachColoursSampling) {
    TempFolder folder;
    const std::string scans = folder.File("scans.txt");
    ASSERT_TRUE(WriteFileReplacing(scans, "0;\n1;\n2;\n"));
    const int64_t halfSampled = (14 * 8 + 2 * 7 * 4) * 128;
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
        bool bufferedWhole;
        int64_t decoderBytes;
    };
    const Case cases[] = {
        {"baseline, colours at half", CjpegBytes(100, 60, ""), {100, 60}, false, 0},
        {"progressive, colours at half", CjpegBytes(100, 60, "-progressive"), {100, 60}, true, halfSampled},
        {"progressive, colours whole", CjpegBytes(100, 60, "-progressive -sample 1x1"), {100, 60}, true,
         3 * 13 * 8 * 128},
        {"progressive grey", CjpegBytes(100, 60, "-progressive -grayscale"), {100, 60}, true, 13 * 8 * 128},
        {"a colour a scan", CjpegBytes(100, 60, "-scans " + scans), {100, 60}, true, halfSampled},
        {"a first scan of two colours of three", JpegHeader(0xC0, 13, 11, {0x22, 0x11, 0x11}, 2), {13, 11}, true,
         (4 + 1 + 1) * 128},
        {"grey sampled 4 across", JpegHeader(0xC2, 13, 11, {0x41}), {13, 11}, true, 4 * 2 * 128},
        {"progressive CMYK of 12247 square", JpegHeader(0xC2, 12247, 12247, {0x11, 0x11, 0x11, 0x11}),
         {12247, 12247}, true, int64_t{4} * 1531 * 1531 * 128},
        {"progressive colour of 12247 square", JpegHeader(0xC2, 12247, 12247, {0x11, 0x11, 0x11}), {12247, 12247},
         true, int64_t{3} * 1531 * 1531 * 128},
        {"a sampling libjpeg refuses", JpegHeader(0xC2, 100, 60, {0x51, 0x11, 0x11}), {100, 60}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty()) << "cjpeg made no picture";
        CountedReads file(c.bytes);
        const PictureHeader header = ReadPictureHeader(file);
        EXPECT_EQ(header.size, c.size);
        EXPECT_FALSE(header.incomplete);
        EXPECT_EQ(header.jpegBufferedWhole, c.bufferedWhole);
        EXPECT_EQ(header.decoderBytes, c.decoderBytes);
    }
}

}  // namespace
}  // namespace dw::test
