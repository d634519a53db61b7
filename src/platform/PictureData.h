// Whether a picture file holds all of its picture: Qt's readers give a
// bitmap, GIF, JPEG or XBM whose picture data ends early as a good read, the
// part they lack blank or black.
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace dw {

// True when the file, read by Qt's reader of `format` ("bmp", "gif", "jpeg",
// "xbm"), ends before its picture data does: an uncompressed bitmap shorter
// than the rows its header declares, a bitmap of colour runs that ends before
// its end marker or its last row, a GIF that ends inside its first picture's
// blocks, a JPEG that ends before the end marker after its scans
// or whose first scan holds fewer bits than it has blocks, an XBM with
// fewer values than its rows need. Other kinds are never told here. The file
// is read once from its start, a block at a time; the device must allow
// seeking, and its position is left as it was.
bool PictureDataEndsEarly(QIODevice& file, const QByteArray& format);

}  // namespace dw
