// Picture files as the image sources read them: bitmaps, icons, GIF and JPEG
// through Qt's image readers, enhanced metafiles through libemf2svg drawn by
// Qt Svg.
#pragma once

#include <QImage>
#include <QSize>
#include <optional>
#include <string>

namespace dw {

struct PictureFile {
    // The picture as read: at its own size, or smaller where the reader
    // scales while it decodes (JPEG) or draws (metafiles).
    QImage image;
    // The picture's own size in pixels, before any scaling.
    QSize size;
};

// Reads the picture of a file. A picture larger than `bound` (its own
// proportions kept) is decoded straight at the size that fits the bound when
// its reader can do so, so a large photo never needs a full-size copy in
// memory; otherwise it comes at its own size. Nothing when the file cannot be
// read as a picture, when it is no regular file (a folder, a FIFO, a device),
// or when a metafile holds more than kDefaultReadLimit bytes.
std::optional<PictureFile> ReadPictureFile(const std::string& path, QSize bound);

}  // namespace dw
