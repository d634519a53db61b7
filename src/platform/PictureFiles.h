// Picture files as the image sources read them: whatever Qt's image readers
// know (bitmaps, icons, GIF, JPEG and the rest, each told by its content,
// whatever the file's name says), and enhanced metafiles through libemf2svg
// drawn by Qt Svg.
#pragma once

#include <QImage>
#include <QSize>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "ground/core/FileStatus.h"

namespace dw {

// The most pixels a picture decoded whole may have: an A4 page scanned at
// 1200 dpi (9921 x 14031) fits.
inline constexpr int64_t kMostPicturePixels = 150'000'000;
// The most memory reading a picture may take, what its decoder keeps besides
// the picture counted: what a picture of kMostPicturePixels takes at 4 bytes
// a pixel (600 MB).
inline constexpr int64_t kPictureBytesPerPixel = 4;
inline constexpr int64_t kMostPictureBytes = kMostPicturePixels * kPictureBytesPerPixel;

struct PictureRead {
    // Names the file; on failure says why, in words for the user. A picture
    // that would be decoded with more than kMostPicturePixels, or whose
    // reading would take more than kMostPictureBytes, is TooLarge, and the
    // reason gives its own size in pixels (and the megapixels that memory
    // stands for, at 4 bytes a pixel).
    FileStatus Status;
    // The picture as read, null on failure: at its own size, or smaller where
    // it was decoded, drawn or reduced at about the size that fits the bound.
    QImage image;
    // The picture's own size in pixels, before any scaling (a bitmap stored
    // from the top down has its height as a positive number); also set when
    // the picture was too large.
    QSize size;
};

// Reads the picture of a file. A picture larger than `bound` (its own
// proportions kept) is decoded straight at the size that fits the bound when
// its reader can do so band by band (a JPEG whose one scan holds every
// colour, SVG, metafiles): then its own size may be anything. Otherwise it is
// decoded whole, which kMostPicturePixels limits, with the size its reader
// reports or, where the reader reports none, the size its header declares;
// and what decoding it whole holds (the picture in the format its reader
// gives, and the decoder's own buffer of a JPEG's whole picture) may not pass
// kMostPictureBytes. One needing more memory than Qt's readers allow by
// default (128 MB, counted at 4 bytes a pixel at least) is read under a limit
// raised for it alone and, where it comes whole, reduced at once to between
// one and two times the size that fits the bound, each pixel the mean of a
// block of the picture; a PNG of 16 bits a channel, which Qt's reader gives
// at 8 bytes a pixel, is then decoded at 8 bits a channel instead and scaled
// to that size. Without a bound every picture is decoded whole. A file that
// ends inside its header is damaged, refused before any reader reads it; so
// is one whose picture data ends before its picture does (within the limits
// above, which a picture past them is refused by first). A bitmap stored
// from the top down reads as its twin stored from the bottom up. A JPEG is
// read without the markers past the first kMostKeptJpegMarkers of the kinds
// libjpeg keeps for Qt's reader (comments, EXIF, ICC profiles): its reading
// takes time in proportion to its bytes. A folder, a FIFO or a device is
// never opened; a metafile may hold at most kDefaultReadLimit bytes.
PictureRead ReadPictureFile(const std::string& path, QSize bound);

// Runs `job` (a picture's read, and what is made of the picture) on a thread
// of its own and returns at once, so that a large picture never holds the
// window. Jobs run one at a time: Qt's readers share one memory limit, which
// a read raises for itself alone, and two reads of the most memory a picture
// may take are never held at once. A job started while another one runs (a
// read the user gave up on) waits for it. Nobody waits for a job but the
// program's end.
void StartPictureJob(std::function<void()> job);
// Waits up to `limit` until no picture job is left; false when one is.
bool WaitForPictureJobsToEnd(std::chrono::milliseconds limit);

}  // namespace dw
