// What a picture file's header declares, read before Qt's readers read it:
// some of them give no size for a picture past limits of their own (a
// bitmap over about 268 megapixels, a PGM or XPM over 32 767 pixels a side,
// any MNG, an XBM they cannot read whole), an icon holding a PNG reports
// the size of its directory entry, not the PNG's, and none of them says what
// a JPEG's decoder holds besides the picture.
#pragma once

#include <QIODevice>
#include <QSize>
#include <cstdint>

namespace dw {

// A header read reads at most this many bytes of the file, in at most
// kMostHeaderReads reads, whatever the file holds: a header needs a few
// hundred bytes, and a file made to need more (a JPEG's run of fill bytes of
// any length, markers by the thousand) costs no more than this.
inline constexpr int64_t kMostHeaderBytes = int64_t{1} << 20;
inline constexpr int kMostHeaderReads = 8192;

struct PictureHeader {
    // The picture's size as its header declares it (a bitmap stored from the
    // top down has the height as a positive number); invalid when the file
    // is of no kind known here or its header is cut short.
    QSize size;
    // An icon whose first picture is a PNG: its size is the PNG's.
    bool iconHoldingPng = false;
    // A JPEG that is decoded through a buffer of the whole picture's
    // coefficients (progressive, or its first scan lacks some of the
    // colours), or whose header ends before its first scan: its memory
    // grows with its own size, whatever size it is decoded at.
    bool jpegBufferedWhole = false;
    // The file ends inside its header (a field the header must hold lies
    // past the end of the file, or a JPEG ends before its first scan): no
    // reader can read a picture from it.
    bool incomplete = false;
    // What the decoder holds besides the picture it gives: for a JPEG
    // buffered whole, its coefficients (64 of 2 bytes for each block of 8 by
    // 8 pixels of each colour, at the colour's own sampling); -1 when the
    // header gave no frame to count them from.
    int64_t decoderBytes = 0;
};

// Reads the header of a picture file of one of the kinds that Qt's readers
// tell by their content: BMP, GIF, PNG, MNG, JPEG, icons and cursors, PBM,
// PGM, PPM, XBM, XPM, TIFF, WBMP and WebP. The device must allow seeking; its
// position is left as it was.
PictureHeader ReadPictureHeader(QIODevice& file);

// The most markers of the kinds Qt's JPEG reader has libjpeg keep (comments,
// APP1 for EXIF, APP2 for ICC profiles) that a JPEG is read with: libjpeg's
// work in keeping them grows with the square of their number.
inline constexpr int64_t kMostKeptJpegMarkers = 256;

struct JpegMarkers {
    // The JPEG without the kept kinds' markers past the first
    // kMostKeptJpegMarkers, every other byte as it was; empty when none was
    // left out.
    QByteArray bytes;
    int64_t kept = 0;
    int64_t leftOut = 0;
};

// Walks the markers of the JPEG whose bytes are given, those between its
// scans too, in time proportional to its bytes, and leaves out the kept
// kinds' markers past the most. Nothing is left out of bytes that are no
// JPEG, nor past the end of the picture or a marker cut short.
JpegMarkers KeepFewJpegMarkers(QByteArrayView jpeg);

}  // namespace dw
