// Picture files as the image sources read them: whatever Qt's image readers
// know (bitmaps, icons, GIF, JPEG and the rest, each told by its content,
// whatever the file's name says), and enhanced metafiles through libemf2svg
// drawn by Qt Svg.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <string>

#include "documents/core/SaveFlow.h"

namespace dw {

// The most pixels a picture may have: an A4 page scanned at 1200 dpi
// (9921 x 14031) fits.
inline constexpr int64_t kMostPicturePixels = 150'000'000;

struct PictureRead {
    // Names the file; on failure says why, in words for the user. A picture
    // of more than kMostPicturePixels is TooLarge, and the reason gives its
    // size in pixels.
    FileStatus Status;
    // The picture as read, null on failure: at its own size, or smaller where
    // it was decoded, drawn or reduced at about the size that fits the bound.
    QImage image;
    // The picture's own size in pixels, before any scaling; also set when the
    // picture was too large.
    QSize size;
};

// Reads the picture of a file. A picture larger than `bound` (its own
// proportions kept) is decoded straight at the size that fits the bound when
// its reader can do so (JPEG, metafiles); otherwise it comes at its own size,
// except that one needing more memory than Qt's readers allow by default
// (about 32 megapixels of colour) is read under a limit raised for it alone
// and reduced at once to between one and two times the size that fits the
// bound, each pixel the mean of a block of the picture. A folder, a FIFO or a
// device is never opened; a metafile may hold at most kDefaultReadLimit
// bytes.
PictureRead ReadPictureFile(const std::string& path, QSize bound);

}  // namespace dw
