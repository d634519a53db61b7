#include "platform/PictureFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <array>
#include <cmath>
#include <optional>
#include <vector>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "SystemSupport.h"
#include "TestSupport.h"
#include "ground/core/FileIo.h"
#include "image/ui/ImageTestSupport.h"
#include "platform/PictureBytes.h"
#include "platform/PictureHeaders.h"

namespace dw::test {
namespace {

bool WriteBytes(const std::string& path, const QByteArray& bytes) {
    return WriteFileReplacing(path, std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// A file made by writing its first bytes: the rest is zeros up to `size`.
std::function<bool(const std::string&)> Bytes(QByteArray bytes, uint64_t size = 0) {
    return [=](const std::string& path) {
        if (!WriteBytes(path, bytes)) return false;
        std::error_code error;
        if (size > static_cast<uint64_t>(bytes.size())) std::filesystem::resize_file(path, size, error);
        return !error;
    };
}

QByteArray FileBytesOf(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return bytes ? QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())) : QByteArray();
}

std::function<bool(const std::string&)> Bitmap(int width, int height, BmpRows order, int rowsKept = -1,
                                               int whiteFrom = INT_MAX) {
    return [=](const std::string& path) {
        return WriteBmp24(path, width, height, CrossedQuartersRows(width, height, whiteFrom), order, rowsKept);
    };
}

// Every picture file is read twice and gives the same both times. A bitmap
// stored from the top down reads as its twin stored from the bottom up: the
// same picture, the same memory limit (6000 by 6000 opens), the same refusal past 150 megapixels.
// A picture that must be decoded whole is refused with its size past that
// limit, whatever its kind and whether or not Qt's reader reports the size;
// one decoded or drawn straight at the size that fits the bound (JPEG,
// metafiles, SVG) opens at that size whatever its own, except when there is
// no bound to fit.
TEST(PictureFiles, EachKindOfPictureIsReadAsItsSizeAndStorageAllow) {
    TempFolder folder;
    const QSize surface(444, 667);
    const QSize none;
    struct Case {
        std::string file;
        std::function<bool(const std::string& path)> write;  // none: written by an earlier case
        QSize bound;
        QSize size;  // the picture's own size, as read or named in the refusal
        bool opens;
        std::string twin = {};  // an earlier case whose picture this one gives
    };
    const auto header = [](int width, int height) {
        const QByteArray bytes = Bmp24Header(width, height);
        return Bytes(bytes);
    };
    const auto grey = [](int width, int height) {
        return [=](const std::string& path) {
            return WriteGreyJpeg(path, width, height, [=](int y, uint8_t* row) {
                for (int x = 0; x < width; ++x) row[x] = static_cast<uint8_t>((x + y) * 255 / (width + height));
            });
        };
    };
    // A WBMP holds the rows it declares, or it is none.
    const QByteArray wbmp = QByteArray(2, 0) + WbmpNumber(20000) + WbmpNumber(20000);
    const Case cases[] = {
        // Twins, whole and cut short.
        {"small.bmp", Bitmap(32, 48, BmpRows::BottomUp), surface, {32, 48}, true},
        {"small-top-down.bmp", Bitmap(32, 48, BmpRows::TopDown), surface, {32, 48}, true, "small.bmp"},
        {"white-below.bmp", Bitmap(32, 48, BmpRows::BottomUp, -1, 30), surface, {32, 48}, true},
        {"white-below-top-down.bmp", Bitmap(32, 48, BmpRows::TopDown, -1, 30), surface, {32, 48}, true,
         "white-below.bmp"},
        {"large.bmp", Bitmap(6000, 6000, BmpRows::BottomUp), surface, {6000, 6000}, true},
        {"large-top-down.bmp", Bitmap(6000, 6000, BmpRows::TopDown), surface, {6000, 6000}, true, "large.bmp"},
        // Bitmaps past the limit, those Qt's reader gives no size for too.
        {"past.bmp", header(12500, 12001), surface, {12500, 12001}, false},
        {"past-top-down.bmp", header(12500, -12001), surface, {12500, 12001}, false},
        {"30000.bmp", header(30000, 30000), surface, {30000, 30000}, false},
        {"30000-top-down.bmp", header(30000, -30000), surface, {30000, 30000}, false},
        {"100000.bmp", header(100000, 100000), surface, {100000, 100000}, false},
        {"100000-top-down.bmp", header(100000, -100000), surface, {100000, 100000}, false},
        // The other kinds read by their content, decoded whole; a GIF onto
        // its whole screen, whatever size its picture has.
        {"past.gif", Bytes(Header{}.Text("GIF89a").Le(12500, 2).Le(12001, 2).Le(0, 3).bytes), surface,
         {12500, 12001}, false},
        {"screen.gif", Bytes(FileBytesOf(Fixture("quadrant.gif")).replace(6, 4, QByteArray(4, '\xFF'))), surface,
         {65535, 65535}, false},
        {"past.png", Bytes(PngHeader(100000, 100000)), surface, {100000, 100000}, false},
        {"past.tif",
         Bytes(Header{}.Text("II*").Le(0, 1).Le(8, 4).Le(4, 2)
                   .Le(256, 2).Le(4, 2).Le(1, 4).Le(100000, 4)  // width
                   .Le(257, 2).Le(4, 2).Le(1, 4).Le(100000, 4)  // height
                   .Le(258, 2).Le(3, 2).Le(1, 4).Le(8, 4)       // bits a sample
                   .Le(262, 2).Le(3, 2).Le(1, 4).Le(1, 4)       // black is zero
                   .Le(0, 4).bytes),
         surface, {100000, 100000}, false},
        {"past.webp",
         Bytes(Header{}.Text("RIFF").Le(22, 4).Text("WEBPVP8X").Le(10, 4).Le(0, 4).Le(15999, 3).Le(15999, 3).bytes),
         surface, {16000, 16000}, false},
        {"past.pgm", Bytes(Header{}.Text("P5\n40000 40000\n255\n").bytes), surface, {40000, 40000}, false},
        {"past.pbm", Bytes(Header{}.Text("P4\n# a comment\n100000 2000\n").bytes), surface, {100000, 2000}, false},
        {"past.ppm", Bytes(Header{}.Text("P3 12500 12001 255 0 0 0").bytes), surface, {12500, 12001}, false},
        {"past.xpm", Bytes(Header{}.Text("/* XPM */\nstatic char *p[] = {\n\"40000 4000 1 1\",\n").bytes), surface,
         {40000, 4000}, false},
        {"past.xbm", Bytes(Header{}.Text("#define p_width 20000\n#define p_height 20000\n").bytes), surface,
         {20000, 20000}, false},
        {"past.mng",
         Bytes(Header{}.Raw(QByteArray("\x8aMNG\r\n\x1a\n"))
                   .PngChunk("MHDR", Header{}.Be(20000, 4).Be(20000, 4).Be(1000, 4).Raw(QByteArray(16, 0)).bytes)
                   .bytes),
         surface, {20000, 20000}, false},
        {"past.ico",
         Bytes(Header{}.Le(0, 2).Le(1, 2).Le(1, 2).Le(0, 4).Le(1, 2).Le(32, 2).Le(33, 4).Le(22, 4)
                   .Raw(PngHeader(20000, 20000)).bytes),
         surface, {20000, 20000}, false},
        {"past.wbmp", Bytes(wbmp, wbmp.size() + 20000 * 2500), surface, {20000, 20000}, false},
        {"progressive.jpg", Bytes(JpegHeader(0xC2, 13000, 12000)), surface, {13000, 12000}, false},
        // Decoded or drawn straight at the size that fits the bound.
        {"13000x12000.jpg", grey(13000, 12000), surface, {13000, 12000}, true},
        {"13000x12000.jpg", nullptr, none, {13000, 12000}, false},
        {"past.emf", Bytes(QuadrantMetafile(20000, 20000)), surface, {20000, 20000}, true},
        {"past.emf", nullptr, none, {20000, 20000}, false},
        {"past.svg",
         Bytes(Header{}.Text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"30000\">"
                             "<rect width=\"10000\" height=\"15000\"/></svg>").bytes),
         surface, {20000, 30000}, true},
        {"past.svg", nullptr, none, {20000, 30000}, false},
    };
    std::map<std::string, QImage> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.bound.isEmpty() ? " without a bound" : ""));
        const std::string path = folder.File(c.file);
        if (c.write) {
            ASSERT_TRUE(c.write(path));
        }
        const PictureRead read = ReadPictureFile(path, c.bound);
        const PictureRead again = ReadPictureFile(path, c.bound);
        EXPECT_EQ(read.size, c.size);
        EXPECT_TRUE(again.image == read.image && again.size == read.size);
        if (!c.opens) {
            EXPECT_EQ(read.Status.Error, FileError::TooLarge) << read.Status.Message();
            EXPECT_EQ(read.Status.Reason, "the picture is " + std::to_string(c.size.width()) + " by " +
                                              std::to_string(c.size.height()) +
                                              " pixels, more than the 150 megapixels that a picture can have");
            continue;
        }
        if (!read.Status.Ok()) {
            ADD_FAILURE() << read.Status.Message();
            continue;
        }
        pictures[c.file] = read.image;
        if (!c.twin.empty()) {
            EXPECT_TRUE(read.image == pictures.at(c.twin)) << "unlike " << c.twin;
        }
        if (int64_t{c.size.width()} * c.size.height() > kMostPicturePixels) {
            EXPECT_EQ(read.image.size(), c.size.scaled(c.bound, Qt::KeepAspectRatio));
        }
    }
}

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

// A JPEG is read with at most kMostKeptJpegMarkers of the markers libjpeg
// keeps for Qt's reader (comments, EXIF, ICC), wherever they lie: one flooded
// with them before its frame or between the scans of a progressive picture
// reads at once as the same picture, from a copy without the excess (its
// reader gives each comment "N<i>: x" kept before the first scan as a text
// of the picture, empty ones as one "Description"), and a
// second walk of that copy leaves nothing more out. Markers of other kinds,
// which libjpeg passes over as they come, all stay.
TEST(PictureFiles, AJpegFloodedWithMarkersReadsAtOnceAsItsPicture) {
    const auto segment = [](char code, const QByteArray& content) {
        QByteArray bytes("\xFF");
        bytes.append(code).append(static_cast<char>((content.size() + 2) >> 8)).append(static_cast<char>(content.size() + 2));
        return bytes + content;
    };
    const auto empty = [&](int) { return segment('\xFE', {}); };
    const auto keyed = [&](int i) { return segment('\xFE', "N" + QByteArray::number(i) + ": x"); };
    const auto exif = [&](int) { return segment('\xE1', QByteArray("Exif\0\0", 6)); };
    const auto app3 = [&](int) { return segment('\xE3', {}); };
    struct Case {
        const char* name;
        const char* options;
        std::function<QByteArray(int)> marker;
        int count;
        bool betweenScans;
        int64_t leftOut;
        qsizetype texts;
    };
    const int64_t most = kMostKeptJpegMarkers;
    const Case cases[] = {
        {"200 000 empty comments", "", empty, 200'000, false, 200'000 - most, 1},
        {"20 000 comments", "", keyed, 20'000, false, 20'000 - most, most},
        {"20 000 comments between scans", "-progressive", keyed, 20'000, true, 20'000 - most, 0},
        {"80 000 EXIF markers", "", exif, 80'000, false, 80'000 - most, 0},
        {"the most comments", "", keyed, kMostKeptJpegMarkers, false, 0, most},
        {"20 000 APP3 markers", "", app3, 20'000, false, 0, 0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray plain = CjpegBytes(200, 150, c.options);
        ASSERT_FALSE(plain.isEmpty());
        const qsizetype at = c.betweenScans ? plain.indexOf("\xFF\xDA", plain.indexOf("\xFF\xDA") + 2) : 2;
        ASSERT_GE(at, 2);
        QByteArray flood;
        for (int i = 0; i < c.count; ++i) flood += c.marker(i);
        const QByteArray flooded = QByteArray(plain).insert(at, flood);
        const JpegMarkers markers = KeepFewJpegMarkers(flooded);
        EXPECT_EQ(markers.leftOut, c.leftOut);
        if (c.leftOut > 0) {
            EXPECT_LT(markers.bytes.size(), flooded.size());
            const JpegMarkers again = KeepFewJpegMarkers(markers.bytes);
            EXPECT_EQ(again.leftOut, 0);
            EXPECT_EQ(again.kept, most);
        }
        ASSERT_TRUE(WriteBytes(folder.File("plain.jpg"), plain));
        ASSERT_TRUE(WriteBytes(folder.File("flooded.jpg"), flooded));
        const PictureRead expected = ReadPictureFile(folder.File("plain.jpg"), QSize(667, 667));
        PictureRead read;
        {
            const HangGuard guard(std::chrono::seconds(60), std::string("reading a JPEG of ") + c.name);
            read = ReadPictureFile(folder.File("flooded.jpg"), QSize(667, 667));
        }
        ASSERT_TRUE(read.Status.Ok()) << read.Status.Message();
        EXPECT_EQ(read.size, QSize(200, 150));
        EXPECT_EQ(read.image, expected.image);
        EXPECT_EQ(read.image.textKeys().size(), c.texts);
    }
}

const std::string kDamaged = "its picture data is damaged or incomplete";

// An 8-bit bitmap of colour runs in a table of 256 greys: each row runs of 4
// pixels alternately black and white, ended, then the picture ended.
QByteArray Rle8Bitmap(int width, int height) {
    QByteArray runs;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 4) runs.append(static_cast<char>(std::min(4, width - x))).append(x % 8 ? '\xFF' : '\0');
        runs.append(QByteArray(2, 0));
    }
    runs.append(QByteArray("\0\1", 2));
    QByteArray table;
    for (int grey = 0; grey < 256; ++grey) table.append(QByteArray(3, static_cast<char>(grey))).append('\0');
    const uint32_t dataAt = 14 + 40 + 1024;
    return Header{}.Text("BM").Le(dataAt + static_cast<uint32_t>(runs.size()), 4).Le(0, 4).Le(dataAt, 4)
        .Le(40, 4).Le(static_cast<uint32_t>(width), 4).Le(static_cast<uint32_t>(height), 4).Le(1, 2).Le(8, 2)
        .Le(1, 4).Le(static_cast<uint32_t>(runs.size()), 4).Le(2835, 4).Le(2835, 4).Le(256, 4).Le(0, 4)
        .Raw(table).Raw(runs).bytes;
}

// Each kind whose reader gives a picture cut short as a good read opens
// whole, and cut at 30, 70, 95 and 99 % of its length is damaged or
// incomplete: a bitmap (plain, of colour runs, stored from the top down), a
// GIF, a JPEG (baseline and progressive), an XBM. So are a bitmap of a few
// bytes whose header declares 30000 by 5000 pixels and a JPEG of 200 by 150
// whose frame declares 65500 by 65500.
TEST(PictureFiles, APictureWhoseDataEndsEarlyIsDamagedOrIncompleteWhateverItsKind) {
    TempFolder folder;
    const std::string topDown = folder.File("top-down.bmp");
    ASSERT_TRUE(WriteBmp24(topDown, 32, 48, CrossedQuartersRows(32, 48), BmpRows::TopDown));
    QImage bits(100, 75, QImage::Format_Mono);
    bits.fill(1);
    for (int y = 0; y < 75; ++y) bits.setPixel(y, y, 0);
    QByteArray xbm;
    QBuffer buffer(&xbm);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && bits.save(&buffer, "XBM"));
    struct Case {
        const char* kind;
        QByteArray bytes;
        QSize size;
    };
    const Case cases[] = {
        {"bitmap", FileBytesOf(Fixture("quadrant.bmp")), {32, 48}},
        {"bitmap of colour runs", Rle8Bitmap(200, 150), {200, 150}},
        {"bitmap stored from the top down", FileBytesOf(topDown), {32, 48}},
        {"gif", FileBytesOf(Fixture("quadrant.gif")), {32, 48}},
        {"baseline jpeg", CjpegBytes(200, 150, ""), {200, 150}},
        {"progressive jpeg", CjpegBytes(200, 150, "-progressive"), {200, 150}},
        {"xbm", xbm, {100, 75}},
    };
    const std::string path = folder.File("picture");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_GT(c.bytes.size(), 100);
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        const PictureRead whole = ReadPictureFile(path, QSize(444, 667));
        ASSERT_TRUE(whole.Status.Ok()) << whole.Status.Message();
        EXPECT_EQ(whole.size, c.size);
        for (const int percent : {30, 70, 95, 99}) {
            SCOPED_TRACE(std::to_string(percent) + " %");
            ASSERT_TRUE(WriteBytes(path, c.bytes.left(c.bytes.size() * percent / 100)));
            const PictureRead cut = ReadPictureFile(path, QSize(444, 667));
            EXPECT_EQ(cut.Status.Error, FileError::BadContent) << cut.Status.Message();
            EXPECT_EQ(cut.Status.Reason, kDamaged);
            EXPECT_TRUE(cut.image.isNull());
        }
    }
    // Whole files whose headers declare far more pixels than their data.
    QByteArray declaredJpeg = CjpegBytes(200, 150, "");
    const qsizetype frame = declaredJpeg.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    declaredJpeg.replace(frame + 5, 4, QByteArray("\xFF\xDC\xFF\xDC", 4));
    for (const QByteArray& declared : {Bmp24Header(30000, 5000) + QByteArray(32, '\0'), declaredJpeg}) {
        ASSERT_TRUE(WriteBytes(path, declared));
        const PictureRead blank = ReadPictureFile(path, QSize(444, 667));
        EXPECT_EQ(blank.Status.Reason, kDamaged) << blank.Status.Message();
    }
}

// The header of each kind whole, and cut short anywhere after its signature:
// whole, it declares a picture past 150 megapixels; cut short, the file is
// damaged or incomplete, refused at once whatever Qt's reader would make of
// the bytes, and never given a size its header does not hold (a side read
// past the end of the file is no side).
TEST(PictureFiles, AHeaderCutShortIsDamagedOrIncompleteWhateverItsKind) {
    TempFolder folder;
    const auto webp = [](const char* chunk, const QByteArray& fields) {
        return Header{}.Text("RIFF").Le(static_cast<uint32_t>(8 + fields.size()), 4).Text("WEBP").Text(chunk)
            .Le(static_cast<uint32_t>(fields.size()), 4).Raw(fields).bytes;
    };
    struct Case {
        const char* kind;
        QByteArray header;
        int signature;  // the bytes that tell the kind
        QSize size;
    };
    const Case cases[] = {
        {"bmp", Bmp24Header(20000, 20000), 2, {20000, 20000}},
        {"gif", Header{}.Text("GIF89a").Le(12500, 2).Le(12001, 2).Le(0, 3).bytes, 6, {12500, 12001}},
        {"png", PngHeader(100000, 100000), 8, {100000, 100000}},
        {"mng",
         Header{}.Raw(QByteArray("\x8aMNG\r\n\x1a\n"))
             .PngChunk("MHDR", Header{}.Be(20000, 4).Be(20000, 4).Raw(QByteArray(20, 0)).bytes).bytes,
         8, {20000, 20000}},
        {"tif",
         Header{}.Text("II*").Le(0, 1).Le(8, 4).Le(2, 2)
             .Le(256, 2).Le(4, 2).Le(1, 4).Le(100000, 4)
             .Le(257, 2).Le(4, 2).Le(1, 4).Le(100000, 4).bytes,
         4, {100000, 100000}},
        {"webp extended", webp("VP8X", Header{}.Le(0, 4).Le(15999, 3).Le(15999, 3).bytes), 12, {16000, 16000}},
        {"webp lossy",
         webp("VP8 ", Header{}.Le(0x50, 3).Raw(QByteArray("\x9d\x01\x2a")).Le(16000, 2).Le(16000, 2).bytes), 12,
         {16000, 16000}},
        {"webp lossless", webp("VP8L", Header{}.Le(0x2F, 1).Le(15999 | 15999u << 14, 4).bytes), 12, {16000, 16000}},
        {"jpeg", JpegHeader(0xC2, 13000, 12000), 2, {13000, 12000}},
    };
    for (const Case& c : cases) {
        for (int length = c.signature; length <= c.header.size(); ++length) {
            SCOPED_TRACE(std::string(c.kind) + " cut to " + std::to_string(length) + " bytes");
            const std::string path = folder.File("cut");
            ASSERT_TRUE(WriteBytes(path, c.header.left(length)));
            const PictureRead read = ReadPictureFile(path, QSize(444, 667));
            if (length == c.header.size()) {
                EXPECT_EQ(read.Status.Error, FileError::TooLarge) << read.Status.Message();
                EXPECT_EQ(read.size, c.size);
                continue;
            }
            EXPECT_EQ(read.Status.Error, FileError::BadContent) << read.Status.Message();
            EXPECT_EQ(read.Status.Reason, kDamaged);
            EXPECT_TRUE(read.size.isEmpty() || read.size == c.size)
                << read.size.width() << " by " << read.size.height();
        }
    }
}

// What a picture decoded whole takes counts what its decoder holds besides
// the picture: a progressive JPEG's buffer of every colour's coefficients
// (at full sampling 2 bytes a pixel a colour; the picture itself is decoded
// at an eighth of its sides). Past what 150 megapixels take at 4 bytes a
// pixel it is refused before anything is decoded, with its size and the
// memory its reading would take; within it, it opens. A JPEG whose picture
// ends before its first scan holds none.
TEST(PictureFiles, APictureIsRefusedAtOnceWhenItsReadingTakesMoreMemoryThanTheMost) {
    TempFolder folder;
    const std::vector<uint8_t> cmyk = {0x11, 0x11, 0x11, 0x11};
    const std::vector<uint8_t> colour = {0x11, 0x11, 0x11};
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
        FileError error;
        std::string reason;
    };
    const auto memory = [](int megapixels) {
        return "the picture is 12247 by 12247 pixels, stored so that reading it takes the memory of " +
               std::to_string(megapixels) + " megapixels, more than the 150 megapixels that a picture can have";
    };
    const Case cases[] = {
        // 4 colours of 1531 by 1531 blocks of 128 bytes, and 1531 by 1531
        // pixels of 4 bytes: 1 209 483 008 bytes, 303 megapixels' worth.
        {"progressive CMYK", JpegFile(0xC2, 12247, 12247, cmyk), {12247, 12247}, FileError::TooLarge, memory(303)},
        {"progressive colour", JpegFile(0xC2, 12247, 12247, colour), {12247, 12247}, FileError::TooLarge, memory(228)},
        {"a real progressive photo", CjpegBytes(1200, 900, "-progressive -sample 1x1"), {1200, 900}, FileError::None,
         ""},
        {"a picture ending before its first scan",
         Header{}.Raw(JpegHeader(0xC2, 12247, 12247, cmyk).left(2 + 69 + 22)).Be(0xFFD9, 2).bytes, {12247, 12247},
         FileError::BadContent, kDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("picture.jpg");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        const PictureRead read = ReadPictureFile(path, QSize(444, 667));
        EXPECT_EQ(read.Status.Error, c.error) << read.Status.Message();
        EXPECT_EQ(read.Status.Reason, c.reason);
        EXPECT_EQ(read.size, c.size);
        EXPECT_EQ(read.image.isNull(), c.error != FileError::None);
    }
}

// Rows of 16-bit values for WritePng16: black in the top-left and
// bottom-right quarters, white elsewhere; with an opacity, the top-right
// quarter half clear.
std::function<void(int y, uint16_t* values)> Quarters16(int width, int height, int channels) {
    return [=](int y, uint16_t* values) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            const bool top = y < height / 2;
            const uint16_t level = left == top ? 0 : 0xFFFF;
            uint16_t* pixel = values + static_cast<ptrdiff_t>(x) * channels;
            std::fill(pixel, pixel + channels, level);
            if (channels % 2 == 0) pixel[channels - 1] = !left && top ? 0x8000 : 0xFFFF;
        }
    };
}

// A PNG of 16 bits a channel opens like any other picture within 150
// megapixels (a camera's 6000 by 4000 in colour, 4500 by 4500 with an
// opacity, which Qt's reader would give at 8 bytes a pixel; 6000 by 4000 in
// grey), at the size that fits the bound as Qt's reader gives a PNG: black
// and white where they were, the half-clear quarter half clear.
TEST(PictureFiles, APictureOfSixteenBitsAChannelOpensWithinTheMostPixels) {
    TempFolder folder;
    const QSize bound(444, 667);
    struct Case {
        int width, height, channels;
    };
    for (const Case& c : {Case{6000, 4000, 3}, Case{4500, 4500, 4}, Case{6000, 4000, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height) + ", " + std::to_string(c.channels) +
                     " channels");
        const std::string path = folder.File("sixteen.png");
        ASSERT_TRUE(WritePng16(path, {c.width, c.height, c.channels, Quarters16(c.width, c.height, c.channels)}));
        const PictureRead read = ReadPictureFile(path, bound);
        ASSERT_TRUE(read.Status.Ok()) << read.Status.Message();
        EXPECT_EQ(read.size, QSize(c.width, c.height));
        ASSERT_EQ(read.image.size(), read.size.scaled(bound, Qt::KeepAspectRatio));
        const QImage image = read.image.convertToFormat(QImage::Format_ARGB32);
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(right, bottom), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(0, bottom), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(right, 0), c.channels == 4 ? qRgba(255, 255, 255, 128) : qRgb(255, 255, 255));
    }
}

// While it lives, Qt's readers take at most the given megabytes for a
// picture without a raised limit.
class UsualLimit {
public:
    explicit UsualLimit(int megabytes) : before_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~UsualLimit() { QImageReader::setAllocationLimit(before_); }
    UsualLimit(const UsualLimit&) = delete;
    UsualLimit& operator=(const UsualLimit&) = delete;

private:
    int before_;
};

// A picture beyond the readers' usual memory at more than 4 bytes a pixel,
// or at fewer counted as 4 (made so here with the usual limit lowered to 1
// MB), opens whole: a 16-bit PNG in colour or grey, with an opacity (a
// channel or a transparent colour) or without, interlaced or not, a 16-bit
// TIFF. Each channel is the nearest 8-bit value to its 16-bit one, and a
// pixel of the transparent colour is clear. Every 16-bit value appears. A PNG
// cut short in its picture data is damaged.
TEST(PictureFiles, APictureOfMoreThanFourBytesAPixelBeyondTheUsualMemoryOpensWhole) {
    TempFolder folder;
    constexpr int kSide = 600;
    const auto level = [](int x, int y, int k) { return static_cast<uint16_t>((y * kSide + x) * (k + 1) + k * 4099); };
    const auto eight = [](uint16_t value) { return static_cast<int>(std::lround(value / 257.0)); };
    struct Case {
        const char* name;
        int channels;  // as for WritePng16; a TIFF is in colour
        bool interlaced = false;
        std::optional<std::array<uint16_t, 3>> clear = {};
        bool tiff = false;
    };
    const Case cases[] = {
        {"colour", 3},
        {"colour and opacity", 4},
        {"grey and opacity", 2},
        {"grey", 1},
        {"colour interlaced", 3, true},
        {"colour with a transparent colour", 3, false,
         std::array<uint16_t, 3>{level(5, 1, 0), level(5, 1, 1), level(5, 1, 2)}},
        {"grey with a transparent grey", 1, false, std::array<uint16_t, 3>{level(7, 2, 0), 0, 0}},
        {"colour tiff", 3, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("picture");
        if (c.tiff) {
            QImage tiff(kSide, kSide, QImage::Format_RGBX64);
            for (int y = 0; y < kSide; ++y) {
                auto* line = reinterpret_cast<QRgba64*>(tiff.scanLine(y));
                for (int x = 0; x < kSide; ++x) {
                    line[x] = QRgba64::fromRgba64(level(x, y, 0), level(x, y, 1), level(x, y, 2), 0xFFFF);
                }
            }
            ASSERT_TRUE(tiff.save(QString::fromStdString(path), "TIFF"));
        } else {
            const int channels = c.channels;
            const auto row = [&](int y, uint16_t* values) {
                for (int x = 0; x < kSide; ++x) {
                    for (int k = 0; k < channels; ++k) values[x * channels + k] = level(x, y, k);
                }
            };
            ASSERT_TRUE(WritePng16(path, {kSide, kSide, channels, row, c.interlaced, c.clear}));
        }
        const UsualLimit lowered(1);
        const PictureRead read = ReadPictureFile(path, QSize());
        ASSERT_TRUE(read.Status.Ok()) << read.Status.Message();
        EXPECT_EQ(read.size, QSize(kSide, kSide));
        const QImage image = read.image.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(kSide, kSide));
        int unlike = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const bool grey = c.channels < 3;
                const int red = eight(level(x, y, 0));
                const int green = grey ? red : eight(level(x, y, 1));
                const int blue = grey ? red : eight(level(x, y, 2));
                int alpha = c.channels % 2 == 0 ? eight(level(x, y, c.channels - 1)) : 255;
                if (c.clear && level(x, y, 0) == (*c.clear)[0] &&
                    (grey || (level(x, y, 1) == (*c.clear)[1] && level(x, y, 2) == (*c.clear)[2]))) {
                    alpha = 0;
                }
                if (image.pixel(x, y) != qRgba(red, green, blue, alpha) && ++unlike <= 3) {
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << image.pixel(x, y) << " for "
                                  << qRgba(red, green, blue, alpha);
                }
            }
        }
        EXPECT_EQ(unlike, 0);
        if (c.tiff) continue;
        // Cut short in its picture data, it is damaged.
        const auto bytes = ReadWholeFile(path);
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(WriteFileReplacing(path, bytes->substr(0, bytes->size() / 2)));
        const PictureRead cut = ReadPictureFile(path, QSize());
        EXPECT_EQ(cut.Status.Error, FileError::BadContent) << cut.Status.Message();
        EXPECT_EQ(cut.Status.Reason, kDamaged);
    }
}

}  // namespace
}  // namespace dw::test
