#include "platform/PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <emf2svg.h>
#include <memory>
#include <mutex>
#include <png.h>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ground/core/DetachedThreads.h"
#include "ground/core/FileIo.h"
#include "platform/PictureData.h"
#include "platform/PictureHeaders.h"
#include "platform/SharedLibrary.h"

namespace dw {

namespace {

QSize FitInto(QSize own, QSize bound) {
    if (bound.isEmpty() || (own.width() <= bound.width() && own.height() <= bound.height())) return own;
    QSize scaled = own.scaled(bound, Qt::KeepAspectRatio);
    return scaled.expandedTo(QSize(1, 1));
}

int64_t Pixels(QSize size) { return int64_t{size.width()} * size.height(); }

// A JPEG's header that gives no frame leaves its buffer of the whole picture
// counted at the most a frame can need: four colours at full sampling, 2
// bytes a pixel each.
constexpr int64_t kMostJpegBufferBytesPerPixel = 8;

PictureRead Failure(const std::string& path, FileError error, std::string reason, QSize size = {}) {
    return PictureRead{FileFailure(error, std::move(reason), path), QImage(), size};
}

const std::string kMostPixelsText = std::to_string(kMostPicturePixels / 1'000'000) + " megapixels";

std::string SizeText(QSize size) {
    return "the picture is " + std::to_string(size.width()) + " by " + std::to_string(size.height()) + " pixels";
}

PictureRead TooLarge(const std::string& path, QSize size) {
    return Failure(path, FileError::TooLarge,
                   SizeText(size) + ", more than the " + kMostPixelsText + " that a picture can have", size);
}

// A picture within kMostPicturePixels whose reading would take more memory
// than kMostPictureBytes: the reason gives the pixels that memory stands for.
PictureRead TooLargeToRead(const std::string& path, QSize size, int64_t bytes) {
    const int64_t megapixels = (bytes + kPictureBytesPerPixel * 1'000'000 - 1) / (kPictureBytesPerPixel * 1'000'000);
    return Failure(path, FileError::TooLarge,
                   SizeText(size) + ", stored so that reading it takes the memory of " + std::to_string(megapixels) +
                       " megapixels, more than the " + kMostPixelsText + " that a picture can have",
                   size);
}

// While it lives, Qt's readers may take the given number of bytes for a
// picture, when that is more than their limit allows; afterwards the limit
// is back as it was. The number is never above kMostPictureBytes.
class AllocationLimitFor {
public:
    explicit AllocationLimitFor(int64_t bytes) : before_(QImageReader::allocationLimit()) {
        const int64_t megabytes = (bytes >> 20) + 1;
        if (before_ > 0 && megabytes > before_) QImageReader::setAllocationLimit(static_cast<int>(megabytes));
    }
    ~AllocationLimitFor() { QImageReader::setAllocationLimit(before_); }
    AllocationLimitFor(const AllocationLimitFor&) = delete;
    AllocationLimitFor& operator=(const AllocationLimitFor&) = delete;

    // True when a picture of this many bytes needed more than the limit the
    // readers had before.
    bool AboveLimitBefore(qsizetype bytes) const { return before_ > 0 && bytes > (qsizetype{before_} << 20); }

private:
    int before_;
};

// The picture reduced by the largest whole factor that leaves it covering
// the size that fits the bound: each pixel is the mean of a block of factor
// by factor pixels (fewer at the right and bottom edges), opacity included.
// The picture is taken a row at a time, converted to colour where it is not,
// so this needs little more than the result. Null when memory runs out.
QImage ReduceByBlocks(const QImage& picture, QSize bound) {
    if (bound.isEmpty()) return picture;
    const int64_t width = picture.width();
    const int64_t height = picture.height();
    const auto factor = static_cast<int64_t>(
        std::max(static_cast<double>(width) / bound.width(), static_cast<double>(height) / bound.height()));
    if (factor < 2) return picture;
    const auto across = static_cast<int>((width + factor - 1) / factor);
    QImage reduced(across, static_cast<int>((height + factor - 1) / factor), QImage::Format_ARGB32_Premultiplied);
    if (reduced.isNull()) return {};
    const bool colour =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
    // Alpha, red, green and blue summed over the blocks of the current row
    // of blocks.
    std::vector<uint64_t> sums(static_cast<size_t>(across) * 4, 0);
    QImage row;
    for (int y = 0; y < height; ++y) {
        if (!colour) {
            row = picture.copy(0, y, static_cast<int>(width), 1).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (row.isNull()) return {};
        }
        const auto* line = reinterpret_cast<const QRgb*>(colour ? picture.constScanLine(y) : row.constScanLine(0));
        for (int64_t x = 0; x < width; ++x) {
            uint64_t* sum = &sums[static_cast<size_t>(x / factor) * 4];
            sum[0] += qAlpha(line[x]);
            sum[1] += qRed(line[x]);
            sum[2] += qGreen(line[x]);
            sum[3] += qBlue(line[x]);
        }
        if ((y + 1) % factor != 0 && y + 1 != height) continue;
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(static_cast<int>(y / factor)));
        for (int bx = 0; bx < across; ++bx) {
            uint64_t* sum = &sums[static_cast<size_t>(bx) * 4];
            const uint64_t count = static_cast<uint64_t>(y % factor + 1) * std::min(factor, width - bx * factor);
            auto mean = [&](int k) { return static_cast<int>((sum[k] + count / 2) / count); };
            out[bx] = qRgba(mean(1), mean(2), mean(3), mean(0));
            std::fill(sum, sum + 4, 0);
        }
    }
    return reduced;
}

const char* const kDamagedPicture = "its picture data is damaged or incomplete";

// Why Qt's reader gave no picture, in words for the user.
PictureRead ReaderFailure(const std::string& path, QImageReader::ImageReaderError error, QSize size) {
    switch (error) {
        case QImageReader::UnsupportedFormatError:
            return Failure(path, FileError::BadContent, "it is not a picture of a kind that can be read", size);
        case QImageReader::FileNotFoundError:
        case QImageReader::DeviceError:
            return Failure(path, FileError::CannotRead, "it cannot be read from its disk", size);
        default: return Failure(path, FileError::BadContent, kDamagedPicture, size);
    }
}

// The metafile converter, loaded on the first metafile read.
struct Emf2Svg {
    SharedLibrary library{"libemf2svg.so.1"};
    DW_LIBRARY_FUNCTION(emf2svg);
};

// Zero bytes the metafile converter is given past the end of the file.
constexpr size_t kMetafileSpareBytes = 64;

// True when the bytes begin like an enhanced metafile.
bool LooksLikeMetafile(const QByteArray& bytes) {
    // The header record (type 1) with the signature " EMF" at offset 40.
    return bytes.size() >= 88 && qFromLittleEndian<quint32>(bytes.constData()) == 1 &&
           bytes.mid(40, 4) == QByteArray(" EMF");
}

PictureRead ReadMetafile(const std::string& path, QSize bound) {
    FileBytes bytes = ReadRegularFile(path, kDefaultReadLimit);
    if (!bytes.Ok()) {
        PictureRead read{ReadFailureStatus(bytes.Failure, kDefaultReadLimit), QImage(), QSize()};
        read.Status.Path = path;
        return read;
    }
    static const Emf2Svg converter;
    if (!converter.library.Usable()) {
        return Failure(path, FileError::CannotRead,
                       "enhanced metafiles cannot be read without their converter (" + converter.library.Error() + ")");
    }
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.emfplus = true;
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t length = 0;
    // The converter asks for a buffer it may write in, and may read a few
    // bytes past the end of the last record: zeros of ours follow the file.
    const size_t fileLength = bytes.Bytes.size();
    bytes.Bytes.append(kMetafileSpareBytes, '\0');
    const int ok = converter.emf2svg(bytes.Bytes.data(), fileLength, &svg, &length, &options);
    const QByteArray document = svg ? QByteArray(svg, static_cast<qsizetype>(length)) : QByteArray();
    std::free(svg);
    const char* kDamaged = "its metafile records are damaged or incomplete";
    if (!ok || document.isEmpty()) return Failure(path, FileError::BadContent, kDamaged);
    QSvgRenderer renderer(document);
    const QSize own = renderer.defaultSize();
    if (!renderer.isValid() || own.isEmpty()) return Failure(path, FileError::BadContent, kDamaged);
    // Drawn at the size that fits the bound, whatever its own; without a
    // bound it would be drawn whole.
    const QSize size = FitInto(own, bound);
    if (Pixels(size) > kMostPicturePixels) return TooLarge(path, own);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return Failure(path, FileError::CannotRead, "there is not enough memory to draw it", own);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return PictureRead{FileFailure(FileError::None, {}, path), image, own};
}

// The picture's own size: what its reader reports (a bitmap stored from the
// top down has a negative height there), or what its header declares where
// the reader reports none (Qt's readers refuse some headers past limits of
// their own) or reports the directory entry of an icon holding a PNG. A
// GIF is decoded onto its whole screen, which its reader reports as the size
// of its first picture: its size is the larger of the two.
QSize OwnSize(const QImageReader& reader, const QByteArray& format, const PictureHeader& header) {
    QSize told = reader.size();
    if (told.width() > 0 && told.height() < 0 && told.height() != INT_MIN) told.setHeight(-told.height());
    if (format == "gif" && told.isValid() && header.size.isValid()) return told.expandedTo(header.size);
    return told.isValid() && !header.iconHoldingPng ? told : header.size;
}

// True when the picture's reader decodes it straight at the size asked for,
// never holding much more of it than that: a JPEG decoded a band at a time
// (libjpeg scales it down by eighths as it goes) and SVG, drawn at that size.
// Every other reader holds the whole picture, even where it scales it after.
bool ReadsAtFitSize(const QImageReader& reader, const QByteArray& format, const PictureHeader& header) {
    if (!reader.supportsOption(QImageIOHandler::ScaledSize)) return false;
    return (format == "jpeg" && !header.jpegBufferedWhole) || format == "svg" || format == "svgz";
}

// The size libjpeg decodes a picture at when Qt's reader asks it for a
// smaller one: the least number of eighths of its sides (1 to 8) that covers
// the size asked for, each side rounded up; Qt's reader then scales that.
QSize EighthsCovering(QSize own, QSize size) {
    for (int64_t eighths = 1; eighths < 8; ++eighths) {
        const auto side = [&](int whole) { return static_cast<int>((whole * eighths + 7) / 8); };
        if (own.width() * eighths >= 8 * int64_t{size.width()} &&
            own.height() * eighths >= 8 * int64_t{size.height()}) {
            return QSize(side(own.width()), side(own.height()));
        }
    }
    return own;
}

// What decoding a picture whole holds at once: the picture at the size its
// reader decodes it, in the format it gives, and what the decoder keeps
// besides (a JPEG's buffer of the whole picture).
struct WholeDecoding {
    int64_t pictureBytes = 0;
    // The picture's bytes as Qt's readers count them against their limit: 4
    // bytes a pixel at least, whatever the format.
    int64_t readerBytes = 0;
    int64_t decoderBytes = 0;
    // A PNG of 16 bits a channel in colour, which Qt's reader gives at 8
    // bytes a pixel: past the readers' usual memory it is decoded here at 8
    // bits a channel (PngAt8BitsAChannel), 4 bytes a pixel.
    bool pngAt8Bits = false;

    int64_t Bytes() const { return pictureBytes + decoderBytes; }
};

// The bits a pixel of the picture its reader gives: its format's, or 4
// bytes' where the reader tells none (or one past Qt's formats, as its JPEG
// reader tells for a frame whose colours it cannot give).
int64_t BitsPerPixel(const QImageReader& reader) {
    const int format = static_cast<int>(reader.imageFormat());
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats) return 8 * kPictureBytesPerPixel;
    return QImage::toPixelFormat(static_cast<QImage::Format>(format)).bitsPerPixel();
}

// `fit` is the size that fits the bound, `format` the reader's.
WholeDecoding DecodingWhole(const QImageReader& reader, const QByteArray& format, const PictureHeader& header,
                            QSize own, QSize fit) {
    WholeDecoding decoding;
    const QSize decoded = format == "jpeg" && fit != own ? EighthsCovering(own, fit) : own;
    const int64_t bits = BitsPerPixel(reader);
    decoding.pictureBytes = (Pixels(decoded) * bits + 7) / 8;
    decoding.readerBytes = Pixels(decoded) * std::max(bits, 8 * kPictureBytesPerPixel) / 8;
    const int usualLimit = QImageReader::allocationLimit();
    if (format == "png" && bits > 8 * kPictureBytesPerPixel && usualLimit > 0 &&
        decoding.readerBytes > int64_t{usualLimit} << 20) {
        decoding.pngAt8Bits = true;
        decoding.pictureBytes = decoding.readerBytes = Pixels(own) * kPictureBytesPerPixel;
    }
    decoding.decoderBytes = header.decoderBytes >= 0 ? header.decoderBytes : kMostJpegBufferBytesPerPixel * Pixels(own);
    return decoding;
}

// libpng's calls back: the file's bytes (a file that ends early ends the
// decoding), and its errors and warnings, which go nowhere: the message the
// user sees says what failed.
void ReadPngBytes(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (file->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length)) {
        png_error(png, "the file ends inside its picture");
    }
}
void EndPngDecoding(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnorePngWarning(png_structp, png_const_charp) {}

// A PNG of 16 bits a channel, read from the start of the file, at 8 bits a
// channel: each channel rounded to the nearest 8-bit value, as Qt converts
// its own 16-bit pictures, in colour, with its opacity where it has one.
// Null when the file is damaged, or memory runs out.
QImage PngAt8BitsAChannel(QIODevice& file) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, EndPngDecoding, IgnorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    QImage picture;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    if (!file.seek(0)) png_error(png, "");
    png_set_read_fn(png, &file, ReadPngBytes);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // As Qt's reader: pictures whose compressed data reaches a little too far
    // back still read.
    png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    const bool opacity =
        (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_scale_16(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    // QImage's colours are one 32-bit word: blue, green, red, alpha in memory
    // on a little-endian machine.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        if (!opacity) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        if (!opacity) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width > INT_MAX || height > INT_MAX || png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "");
    picture = QImage(static_cast<int>(width), static_cast<int>(height),
                     opacity ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull()) png_error(png, "");
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < picture.height(); ++y) png_read_row(png, picture.scanLine(y), nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

// The picture jobs under way, one at a time. Never destroyed: a job may
// still run when the program's end no longer waits for it.
DetachedThreads& PictureJobs() {
    static auto* jobs = new DetachedThreads;
    return *jobs;
}
std::mutex& OnePictureJobAtATime() {
    static auto* one = new std::mutex;
    return *one;
}

}  // namespace

void StartPictureJob(std::function<void()> job) {
    auto shared = std::make_shared<std::function<void()>>(std::move(job));
    auto run = [shared] {
        std::lock_guard one(OnePictureJobAtATime());
        // What the job holds is gone before it counts as ended.
        const std::function<void()> done = std::move(*shared);
        done();
    };
    try {
        PictureJobs().Start(run);
    } catch (const std::system_error&) {
        // No thread to be had: the job runs here, holding its caller.
        run();
    }
}

bool WaitForPictureJobsToEnd(std::chrono::milliseconds limit) { return PictureJobs().WaitForNone(limit); }

PictureRead ReadPictureFile(const std::string& path, QSize bound) {
    // A folder, a FIFO or a device is never opened: opening a FIFO waits for
    // a writer, and a device may never end.
    if (!IsRegularFile(path)) {
        PictureRead read{ReadFailureStatus(PathExists(path) ? ReadFailure::NotARegularFile : ReadFailure::CannotOpen, 0),
                         QImage(), QSize()};
        read.Status.Path = path;
        return read;
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return Failure(path, FileError::CannotRead, "it cannot be opened");
    if (LooksLikeMetafile(file.peek(88))) {
        file.close();
        return ReadMetafile(path, bound);
    }

    // A JPEG with more markers than its picture needs, of the kinds libjpeg
    // keeps for Qt's reader, is read from a copy without the excess.
    QBuffer fewMarkers;
    QIODevice* device = &file;
    if (file.peek(2) == "\xFF\xD8") {
        uchar* mapped = file.map(0, file.size());
        const QByteArray whole = mapped ? QByteArray() : file.readAll();
        const JpegMarkers markers =
            KeepFewJpegMarkers(mapped ? QByteArrayView(mapped, file.size()) : QByteArrayView(whole));
        if (mapped) file.unmap(mapped);
        if (!mapped && !file.seek(0)) return Failure(path, FileError::CannotRead, "it cannot be read from its disk");
        if (markers.leftOut > 0) {
            fewMarkers.setData(markers.bytes);
            fewMarkers.open(QIODevice::ReadOnly);
            device = &fewMarkers;
        }
    }

    // The content decides the reader, never the name: a file named .gif is
    // no GIF unless its bytes say so. A file that ends inside its header
    // holds no picture any reader could give.
    const PictureHeader header = ReadPictureHeader(*device);
    if (header.incomplete) return Failure(path, FileError::BadContent, kDamagedPicture, header.size);
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const QSize own = OwnSize(reader, format, header);
    const QSize fit = FitInto(own, bound);
    // The most pixels a picture may have count as it is decoded: at the size
    // that fits the bound where its reader decodes it so, otherwise whole,
    // and then the memory its decoding holds counts too.
    const bool atFitSize = !bound.isEmpty() && !own.isEmpty() && ReadsAtFitSize(reader, format, header);
    const QSize decoded = atFitSize ? fit : own;
    if (own.isValid() && Pixels(decoded) > kMostPicturePixels) return TooLarge(path, own);
    const WholeDecoding whole =
        atFitSize || !own.isValid() ? WholeDecoding{} : DecodingWhole(reader, format, header, own, fit);
    if (whole.Bytes() > kMostPictureBytes) return TooLargeToRead(path, own, whole.Bytes());
    // Qt's readers give a bitmap, GIF, JPEG or XBM whose picture data ends
    // early as a good read, the part they lack blank or black.
    if (PictureDataEndsEarly(file, format)) return Failure(path, FileError::BadContent, kDamagedPicture, own);
    QImage image;
    bool reduce = false;
    {
        // A JPEG decoded by eighths holds at most an eighth of its sides more
        // than the size that fits the bound: under 80 megapixels for the
        // largest, within what kMostPicturePixels may take.
        const AllocationLimitFor limit(atFitSize ? kMostPictureBytes : whole.readerBytes);
        if (whole.pngAt8Bits) {
            // Given at the size that fits the bound, as Qt's reader gives a
            // PNG asked for a smaller size: smoothly scaled to it, from its
            // colours premultiplied in place (scaling would otherwise make a
            // premultiplied copy of the whole picture first).
            image = PngAt8BitsAChannel(*device);
            if (!image.isNull() && fit != own) {
                if (image.hasAlphaChannel()) image.convertTo(QImage::Format_ARGB32_Premultiplied);
                image = image.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        } else {
            if (own.isValid() && fit != own && reader.supportsOption(QImageIOHandler::ScaledSize)) {
                reader.setScaledSize(fit);
            }
            // The bitmap reader fills the picture it is given, and leaves the
            // pixels a bitmap of colour runs skips as they were: white (or the
            // first colour of its table), never whatever the memory held
            // before.
            if (own.isValid() && format == "bmp") {
                image = QImage(own, reader.imageFormat());
                image.fill(image.depth() == 32 ? qRgb(255, 255, 255) : 0);
            }
            if (!reader.read(&image)) image = QImage();
        }
        // A picture the readers took only under the raised limit: pictures
        // within the usual limit come as they always did.
        reduce = limit.AboveLimitBefore(image.sizeInBytes());
    }
    if (image.isNull() && whole.pngAt8Bits) return Failure(path, FileError::BadContent, kDamagedPicture, own);
    if (image.isNull()) return ReaderFailure(path, reader.error(), own);
    const QSize size = own.isEmpty() ? image.size() : own;
    if (!atFitSize && Pixels(size) > kMostPicturePixels) return TooLarge(path, size);
    if (reduce) image = ReduceByBlocks(image, bound);
    if (image.isNull()) return Failure(path, FileError::CannotRead, "there is not enough memory to read it", size);
    return PictureRead{FileFailure(FileError::None, {}, path), image, size};
}

}  // namespace dw
