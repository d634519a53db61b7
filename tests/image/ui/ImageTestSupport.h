// Pictures for the picture commands' tests: the committed fixtures, a
// hand-made enhanced metafile, the dots a quadrant picture gives, and large
// bitmaps and JPEGs written row by row.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace dw::test {

// tests/image/fixtures/<name>.
inline std::string Fixture(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / name).string();
}

// The fixtures' picture: 32 by 48 pixels, white, with a black block over
// columns 0 to 14 and rows 0 to 22, so on a page whose highest column and
// row are 16 and 24 (a target of 16 by 24 dots) its edges fall in the middle
// of dot column 7 and dot row 11.
inline QImage QuadrantPicture() {
    QImage image(32, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 23; ++y) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// The dots it gives: columns 0 to 7 of rows 0 to 11 of a 17 by 25 page.
inline std::vector<std::string> QuadrantDots() {
    std::vector<std::string> rows(25, std::string(17, '.'));
    for (int y = 0; y < 12; ++y) rows[y].replace(0, 8, "########");
    return rows;
}

// An enhanced metafile 320 by 480 pixels with the same proportions of black:
// a header, the black stock brush selected, a rectangle (its outline adds
// half a pixel around it) and the end record. With other bounds the picture
// is of their size, the rectangle where it was.
inline QByteArray QuadrantMetafile(qint32 across = 320, qint32 down = 480) {
    QByteArray bytes;
    auto put = [&](std::initializer_list<qint32> words) {
        for (qint32 w : words) {
            char le[4];
            qToLittleEndian(w, le);
            bytes.append(le, 4);
        }
    };
    const qint32 total = 88 + 12 + 24 + 20;
    put({1, 88, 0, 0, across, down, 0, 0, 10000, 15000, 0x464D4520, 0x10000, total, 4});
    bytes.append("\x01\x00\x00\x00", 4);  // one handle, no reserved bits
    put({0, 0, 0, 1024, 768, 320, 240});
    put({37, 12, static_cast<qint32>(0x80000004)});  // select the black brush
    put({43, 24, 0, 0, 149, 229});                   // the rectangle
    put({14, 20, 0, 16, 20});                        // end of file
    return bytes;
}

// The headers of a 24-bit BMP of the given size, 600 dots per inch; the rows
// follow them, each padded to a multiple of 4 bytes: from the bottom up, or
// from the top down when the height is negative (as such a header says).
inline QByteArray Bmp24Header(int width, int height) {
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = stride * static_cast<uint32_t>(std::abs(int64_t{height}));
    QByteArray header("BM");
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) header.append(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    for (uint32_t v : {54 + pixelBytes, 0u, 54u, 40u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
        put(v, 4);
    put(1, 2);
    put(24, 2);
    for (uint32_t v : {0u, pixelBytes, 23622u, 23622u, 0u, 0u}) put(v, 4);
    return header;
}

// Writes a 24-bit BMP row by row, so a picture of any size costs one row of
// memory: `row(y, bgr)` fills the blue, green and red bytes of each pixel of
// row y, counted from the top. The rows are stored from the bottom up, or
// from the top down; only the first `rowsKept` of them (all when negative)
// are written, as in a file cut short.
enum class BmpRows { BottomUp, TopDown };
inline bool WriteBmp24(const std::string& path, int width, int height,
                       const std::function<void(int y, uint8_t* bgr)>& row, BmpRows order = BmpRows::BottomUp,
                       int rowsKept = -1) {
    const bool topDown = order == BmpRows::TopDown;
    const QByteArray header = Bmp24Header(width, topDown ? -height : height);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(header.constData(), header.size());
    std::vector<uint8_t> line((static_cast<size_t>(width) * 3 + 3) / 4 * 4, 0);
    const int rows = rowsKept < 0 ? height : std::min(rowsKept, height);
    for (int i = 0; i < rows && out; ++i) {
        row(topDown ? i : height - 1 - i, line.data());
        out.write(reinterpret_cast<const char*>(line.data()), static_cast<std::streamsize>(line.size()));
    }
    return static_cast<bool>(out.flush());
}

// The rows of a picture black in its top-left and bottom-right quarters and
// white elsewhere, for WriteBmp24; the rows from `whiteFrom` on are white.
inline std::function<void(int y, uint8_t* bgr)> CrossedQuartersRows(int width, int height, int whiteFrom = INT_MAX) {
    return [=](int y, uint8_t* bgr) {
        const bool top = y < height / 2;
        const size_t half = static_cast<size_t>(width / 2) * 3;
        const size_t whole = static_cast<size_t>(width) * 3;
        std::fill(bgr, bgr + whole, 255);
        if (y >= whiteFrom) return;
        if (top) std::fill(bgr, bgr + half, 0);
        else std::fill(bgr + half, bgr + whole, 0);
    };
}

// Writes a JPEG of any size through cjpeg (libjpeg-turbo-progs) with the
// given options, `row(y, values)` filling row y from the top (`channels`
// values a pixel: 1 grey, 3 colour); cjpeg takes the rows as a PGM or PPM on
// its standard input one at a time. Qt's writer needs the whole picture in
// memory, and ImageMagick refuses pictures this large.
inline bool WriteJpeg(const std::string& path, int width, int height, int channels, const std::string& options,
                      const std::function<void(int y, uint8_t* values)>& row) {
    const std::string command = "cjpeg " + options + " -outfile '" + path + "'";
    FILE* pipe = ::popen(command.c_str(), "w");
    if (!pipe) return false;
    std::fprintf(pipe, "P%d\n%d %d\n255\n", channels == 1 ? 5 : 6, width, height);
    std::vector<uint8_t> line(static_cast<size_t>(width) * channels);
    bool written = true;
    for (int y = 0; y < height && written; ++y) {
        row(y, line.data());
        written = std::fwrite(line.data(), 1, line.size(), pipe) == line.size();
    }
    return ::pclose(pipe) == 0 && written;
}

// A grey JPEG of any size, at quality 85.
inline bool WriteGreyJpeg(const std::string& path, int width, int height,
                          const std::function<void(int y, uint8_t* grey)>& row) {
    return WriteJpeg(path, width, height, 1, "-quality 85", row);
}

// The quadrant picture 150 times as large, 4800 by 7200 pixels, as a 24-bit
// BMP (104 MB), with a black line one pixel wide down column 4000: in colour
// it needs 138 MB, more than Qt's readers allow by default. Written once, in
// a folder removed when the tests end.
inline const std::string& LargeQuadrantBmp() {
    static const QTemporaryDir folder(QDir::tempPath() + "/dotwright-large-XXXXXX");
    static const std::string path = [] {
        const std::string file = folder.path().toStdString() + "/quadrant.bmp";
        WriteBmp24(file, 4800, 7200, [](int y, uint8_t* bgr) {
            for (int x = 0; x < 4800; ++x) std::fill_n(bgr + 3 * x, 3, (x < 2250 && y < 3450) || x == 4000 ? 0 : 255);
        });
        return file;
    }();
    return path;
}

}  // namespace dw::test
