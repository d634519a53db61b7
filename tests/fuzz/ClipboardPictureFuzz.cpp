// The clipboard's picture, pasted: a picture of any size, proportions and
// pixel format goes through the fit and the conversion (PictureFitCheck.h
// says what is checked). The input is the page's size in dots across and
// down (two bytes each), a byte of switches (Maintain Aspect; the pixels
// from the input, all black, all white, or all naming colours past their
// colour table, as a damaged bitmap's may; the pixel format), the slider,
// the picture's width and height (two bytes each), then its pixel bytes,
// repeated to fill the picture; an indexed picture takes its colour count
// and colours from the front of them. A picture of colours past its table
// shows the white beneath: no dots. A picture holds at most kMostFuzzPixels:
// beyond, its height is cut.
#include <QImage>
#include <algorithm>
#include <cstring>

#include "FuzzSupport.h"
#include "PictureFitCheck.h"

namespace {

// 16 megapixels: a photo of a camera, in a few tenths of a second a run.
constexpr int64_t kMostFuzzPixels = int64_t{1} << 24;

// Formats a picture can come in from the clipboard's readers.
constexpr QImage::Format kFormats[] = {
    QImage::Format_RGB32,     QImage::Format_ARGB32,     QImage::Format_ARGB32_Premultiplied,
    QImage::Format_RGB888,    QImage::Format_RGB16,      QImage::Format_Grayscale8,
    QImage::Format_Grayscale16, QImage::Format_Indexed8, QImage::Format_Mono,
    QImage::Format_MonoLSB,   QImage::Format_RGBA8888,   QImage::Format_RGBA64,
};

QImage PictureFrom(QImage::Format format, int width, int height, const uint8_t* bytes, size_t count) {
    QImage picture(width, height, format);
    if (picture.isNull()) return picture;
    size_t at = 0;
    auto next = [&]() -> uint8_t { return at < count ? bytes[at++] : 0; };
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        const int colours = format == QImage::Format_Indexed8 ? next() + 1 : 2;
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i) table.append(qRgba(next(), next(), next(), next()));
        picture.setColorTable(table);
    }
    // The rest of the bytes over and over, indexes past the colour table
    // included: a damaged bitmap gives them.
    uchar* bits = picture.bits();
    const qsizetype total = picture.sizeInBytes();
    if (at == count) {
        std::memset(bits, 0, static_cast<size_t>(total));
        return picture;
    }
    for (qsizetype filled = 0; filled < total;) {
        const qsizetype piece = std::min<qsizetype>(total - filled, static_cast<qsizetype>(count - at));
        std::memcpy(bits + filled, bytes + at, static_cast<size_t>(piece));
        filled += piece;
    }
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dw;
    if (size < 10) return 0;
    auto word = [&](size_t at) { return data[at] << 8 | data[at + 1]; };
    fuzz::FitSetting setting;
    setting.across = word(0) % kMaxPageDots + 1;
    setting.down = word(2) % kMaxPageDots + 1;
    setting.maintainAspect = data[4] & 1;
    const int pixels = data[4] >> 1 & 3;
    const QImage::Format format = kFormats[(data[4] >> 3) % std::size(kFormats)];
    setting.slider = data[5] % 101;
    const int width = std::max(1, word(6));
    const int height = static_cast<int>(std::clamp<int64_t>(word(8), 1, kMostFuzzPixels / width));

    QImage picture;
    fuzz::PictureShade shade = fuzz::PictureShade::Mixed;
    if (pixels == 0) {
        picture = PictureFrom(format, width, height, data + 10, size - 10);
    } else if (pixels == 3) {
        picture = PictureFrom(QImage::Format_Indexed8, width, height, data + 10, size - 10);
        const int colours = picture.colorCount();
        if (colours == 256) return 0;
        for (int y = 0; y < height; ++y) {
            uchar* line = picture.scanLine(y);
            for (int x = 0; x < width; ++x) line[x] = static_cast<uchar>(colours + line[x] % (256 - colours));
        }
        shade = fuzz::PictureShade::White;
    } else {
        shade = pixels == 1 ? fuzz::PictureShade::Black : fuzz::PictureShade::White;
        picture = QImage(width, height, QImage::Format_RGB32);
        picture.fill(shade == fuzz::PictureShade::Black ? Qt::black : Qt::white);
        picture = picture.convertToFormat(format);
    }
    DW_FUZZ_CHECK(!picture.isNull());
    fuzz::CheckPictureFit(picture, picture.size(), setting, shade);
    return 0;
}
