#include "platform/PictureFiles.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdlib>
#include <emf2svg.h>
#include <string>
#include <utility>

#include "app/core/FileIo.h"
#include "platform/SharedLibrary.h"

namespace dw {

namespace {

// A metafile's size may not exceed this in a direction when drawn.
constexpr int kMostMetafilePixels = 20000;

QSize FitInto(QSize own, QSize bound) {
    if (bound.isEmpty() || (own.width() <= bound.width() && own.height() <= bound.height())) return own;
    QSize scaled = own.scaled(bound, Qt::KeepAspectRatio);
    return scaled.expandedTo(QSize(1, 1));
}

// The metafile converter, loaded on the first metafile read.
struct Emf2Svg {
    SharedLibrary library{"libemf2svg.so.1"};
    DW_LIBRARY_FUNCTION(emf2svg);
};

// True when the bytes begin like an enhanced metafile.
bool LooksLikeMetafile(const QByteArray& bytes) {
    // The header record (type 1) with the signature " EMF" at offset 40.
    return bytes.size() >= 88 && qFromLittleEndian<quint32>(bytes.constData()) == 1 &&
           bytes.mid(40, 4) == QByteArray(" EMF");
}

// Takes the bytes by value: the converter asks for a buffer it may write in.
std::optional<PictureFile> ReadMetafile(std::string bytes, QSize bound) {
    static const Emf2Svg converter;
    if (!converter.library.Usable()) return std::nullopt;
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.emfplus = true;
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t length = 0;
    const int ok = converter.emf2svg(bytes.data(), bytes.size(), &svg, &length, &options);
    const QByteArray document = svg ? QByteArray(svg, static_cast<qsizetype>(length)) : QByteArray();
    std::free(svg);
    if (!ok || document.isEmpty()) return std::nullopt;
    QSvgRenderer renderer(document);
    const QSize own = renderer.defaultSize();
    if (!renderer.isValid() || own.isEmpty() || own.width() > kMostMetafilePixels ||
        own.height() > kMostMetafilePixels) {
        return std::nullopt;
    }
    const QSize size = FitInto(own, bound);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return PictureFile{image, own};
}

}  // namespace

std::optional<PictureFile> ReadPictureFile(const std::string& path, QSize bound) {
    // A folder, a FIFO or a device is never opened: opening a FIFO waits for
    // a writer, and a device may never end.
    if (!IsRegularFile(path)) return std::nullopt;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (LooksLikeMetafile(file.peek(88))) {
        file.close();
        std::optional<std::string> bytes = ReadWholeFile(path);
        if (!bytes) return std::nullopt;
        return ReadMetafile(std::move(*bytes), bound);
    }

    QImageReader reader(&file);
    const QSize own = reader.size();
    if (own.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize size = FitInto(own, bound);
        if (size != own) reader.setScaledSize(size);
    }
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return PictureFile{image, own.isValid() ? own : image.size()};
}

}  // namespace dw
