// Pictures for the picture commands' tests: the committed fixtures, a
// hand-made enhanced metafile, and the dots a quadrant picture gives.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <filesystem>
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
// half a pixel around it) and the end record.
inline QByteArray QuadrantMetafile() {
    QByteArray bytes;
    auto put = [&](std::initializer_list<qint32> words) {
        for (qint32 w : words) {
            char le[4];
            qToLittleEndian(w, le);
            bytes.append(le, 4);
        }
    };
    const qint32 total = 88 + 12 + 24 + 20;
    put({1, 88, 0, 0, 320, 480, 0, 0, 10000, 15000, 0x464D4520, 0x10000, total, 4});
    bytes.append("\x01\x00\x00\x00", 4);  // one handle, no reserved bits
    put({0, 0, 0, 1024, 768, 320, 240});
    put({37, 12, static_cast<qint32>(0x80000004)});  // select the black brush
    put({43, 24, 0, 0, 149, 229});                   // the rectangle
    put({14, 20, 0, 16, 20});                        // end of file
    return bytes;
}

}  // namespace dw::test
