#include "platform/PictureData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace dw {

namespace {

// The file's bytes in order from its start, read 64 KB at a time; the
// file's position is put back when done.
class ByteStream {
public:
    explicit ByteStream(QIODevice& file) : file_(file), before_(file.pos()), size_(file.size()) {}
    ~ByteStream() { file_.seek(before_); }
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // The next byte, -1 past the end of the file.
    int Next() {
        if (at_ == block_.size() && !Load(offset_)) return -1;
        ++offset_;
        return static_cast<uint8_t>(block_[at_++]);
    }

    // Skips `count` bytes: false when the file ends first.
    bool Skip(int64_t count) {
        const int64_t held = block_.size() - at_;
        if (count <= held) {
            at_ += count;
            offset_ += count;
            return true;
        }
        offset_ += count;
        block_.clear();
        at_ = 0;
        return offset_ <= size_;
    }

    // A little-endian number of `bytes` bytes: -1 when the file ends first.
    int64_t Le(int bytes) {
        int64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const int byte = Next();
            if (byte < 0) return -1;
            value |= int64_t{byte} << (8 * i);
        }
        return value;
    }

    // The next `count` bytes, fewer where the file ends first.
    QByteArray Read(int64_t count) {
        QByteArray read;
        for (int byte = 0; read.size() < count && (byte = Next()) >= 0;) read.append(static_cast<char>(byte));
        return read;
    }

    int64_t Size() const { return size_; }

private:
    bool Load(int64_t offset) {
        block_.resize(64 * 1024);
        const qint64 got = offset < size_ && file_.seek(offset) ? file_.read(block_.data(), block_.size()) : 0;
        block_.resize(static_cast<qsizetype>(std::max<qint64>(got, 0)));
        at_ = 0;
        return !block_.isEmpty();
    }

    QIODevice& file_;
    qint64 before_;
    int64_t size_;
    QByteArray block_;
    qsizetype at_ = 0;
    int64_t offset_ = 0;
};

// A bitmap: an uncompressed one holds every row its header declares, one of
// 8-bit or 4-bit colour runs reaches its end marker or the end of its last
// row. Headers Qt's reader refuses are left to it.
bool BitmapEndsEarly(ByteStream& bytes) {
    if (!bytes.Skip(10)) return false;
    const int64_t dataAt = bytes.Le(4);
    const int64_t length = bytes.Le(4);
    if (length < 12) return false;
    const bool small = length == 12;
    int64_t width = bytes.Le(small ? 2 : 4);
    int64_t height = bytes.Le(small ? 2 : 4);
    const int64_t sign = small ? 0x8000 : 0x80000000;
    if (width >= sign) width -= 2 * sign;
    if (height >= sign) height -= 2 * sign;
    height = std::abs(height);
    (void)bytes.Le(2);  // planes
    const int64_t depth = bytes.Le(2);
    const int64_t compression = small ? 0 : bytes.Le(4);
    if (width <= 0 || height <= 0 || depth <= 0 || compression < 0) return false;
    const int64_t start = std::max(dataAt, 14 + length);
    if (compression == 0 || compression == 3 || compression == 6) {
        // Sides within 32 bits and depth within 16: no product overflows.
        const int64_t rowBytes = (width * depth + 31) / 32 * 4;
        return rowBytes > (bytes.Size() - start) / height;
    }
    if (compression != 1 && compression != 2) return false;
    // Colour runs: a count and a colour, or 0 and an escape: 0 ends a row, 1
    // ends the picture, 2 moves by the next two bytes, more is that many
    // colours given one by one (4-bit ones two a byte), padded to 2 bytes.
    if (!bytes.Skip(start - (small ? 26 : 34)) || bytes.Size() < start) return true;
    for (int64_t row = 0; row < height;) {
        const int count = bytes.Next();
        const int value = bytes.Next();
        if (value < 0) return true;
        if (count > 0) continue;
        if (value == 0) {
            ++row;
        } else if (value == 1) {
            return false;
        } else if (value == 2) {
            const int across = bytes.Next();
            const int down = bytes.Next();
            if (down < 0) return true;
            (void)across;
            row += down;
        } else {
            const int64_t given = compression == 1 ? value : (value + 1) / 2;
            if (!bytes.Skip(given + given % 2)) return true;
        }
    }
    return false;
}

// Sub-blocks up to the empty one that ends them: false when the file ends
// first.
bool SkipSubBlocks(ByteStream& bytes) {
    for (;;) {
        const int length = bytes.Next();
        if (length < 0) return false;
        if (length == 0) return true;
        if (!bytes.Skip(length)) return false;
    }
}

// A GIF: its blocks, through the first picture's compressed data.
bool GifEndsEarly(ByteStream& bytes) {
    if (!bytes.Skip(10)) return true;
    const int flags = bytes.Next();
    if (!bytes.Skip(2)) return true;
    if ((flags & 0x80) && !bytes.Skip(3 << ((flags & 0x07) + 1))) return true;
    for (;;) {
        const int block = bytes.Next();
        if (block == 0x21) {
            if (bytes.Next() < 0 || !SkipSubBlocks(bytes)) return true;
        } else if (block == 0x2C) {
            if (!bytes.Skip(8)) return true;
            const int local = bytes.Next();
            if (local < 0) return true;
            if ((local & 0x80) && !bytes.Skip(3 << ((local & 0x07) + 1))) return true;
            return bytes.Next() < 0 || !SkipSubBlocks(bytes);
        } else {
            // The trailer, or a block Qt's reader refuses, before any picture.
            return block < 0;
        }
    }
}

// A byte of a segment, 0 past its end.
int SegmentByte(const QByteArray& segment, qsizetype at) {
    return at < segment.size() ? static_cast<uint8_t>(segment[at]) : 0;
}

// The blocks of 8 by 8 pixels the first scan of a Huffman-coded frame (its
// segment after the length) codes: those of its one colour at the colour's
// sampling, or every colour's in whole groups of the frame's largest
// sampling. Each takes at least one bit, the code of its first coefficient.
int64_t FirstScanBlocks(const QByteArray& frame, const QByteArray& scan) {
    const int64_t height = SegmentByte(frame, 1) << 8 | SegmentByte(frame, 2);
    const int64_t width = SegmentByte(frame, 3) << 8 | SegmentByte(frame, 4);
    int mostAcross = 1;
    int mostDown = 1;
    for (qsizetype at = 7; at < frame.size(); at += 3) {
        mostAcross = std::max(mostAcross, SegmentByte(frame, at) >> 4);
        mostDown = std::max(mostDown, SegmentByte(frame, at) & 0x0F);
    }
    const auto sampling = [&](int id) {
        for (qsizetype at = 6; at + 1 < frame.size(); at += 3) {
            if (SegmentByte(frame, at) == id) return SegmentByte(frame, at + 1);
        }
        return 0;
    };
    const int colours = SegmentByte(scan, 0);
    if (colours == 1) {
        const int factors = sampling(SegmentByte(scan, 1));
        const int64_t across = (width * (factors >> 4) + mostAcross - 1) / mostAcross;
        const int64_t down = (height * (factors & 0x0F) + mostDown - 1) / mostDown;
        return (across + 7) / 8 * ((down + 7) / 8);
    }
    int64_t perGroup = 0;
    for (int colour = 0; colour < colours; ++colour) {
        const int factors = sampling(SegmentByte(scan, 1 + 2 * colour));
        perGroup += (factors >> 4) * (factors & 0x0F);
    }
    return (width + 8 * mostAcross - 1) / (8 * mostAcross) * ((height + 8 * mostDown - 1) / (8 * mostDown)) * perGroup;
}

// A JPEG: its segments and the coded data after each scan, up to the end
// marker. In the coded data 0xFF is followed by 0 (a byte of data), a
// restart marker, or fill before the next marker. The first scan of a
// Huffman-coded frame holds at least a bit for each of its blocks: a frame
// that declares more pixels than its data holds ends early too.
bool JpegEndsEarly(ByteStream& bytes) {
    if (!bytes.Skip(2)) return true;
    bool coded = false;
    QByteArray frame;
    int scans = 0;
    int64_t firstScanBlocks = 0;
    int64_t firstScanBytes = 0;
    for (int byte = bytes.Next();; byte = bytes.Next()) {
        if (byte < 0) return true;
        if (byte != 0xFF) {
            if (!coded) return false;  // no marker where one must be: Qt's reader has the last word
            firstScanBytes += scans == 1;
            continue;
        }
        int code = bytes.Next();
        while (code == 0xFF) code = bytes.Next();
        if (code < 0) return true;
        if (code == 0x00 || (code >= 0xD0 && code <= 0xD7) || code == 0x01) {
            firstScanBytes += coded && scans == 1 && code == 0x00;
            continue;
        }
        if (coded && scans == 1 && firstScanBytes * 8 < firstScanBlocks) return true;
        if (code == 0xD9) return false;
        const int high = bytes.Next();
        const int low = bytes.Next();
        if (low < 0) return true;
        const int length = high << 8 | low;
        if (length < 2) return false;
        coded = code == 0xDA;
        const bool huffmanFrame = code >= 0xC0 && code <= 0xC2;
        if (!huffmanFrame && !coded) {
            if (!bytes.Skip(length - 2)) return true;
            continue;
        }
        const QByteArray segment = bytes.Read(length - 2);
        if (segment.size() < length - 2) return true;
        if (huffmanFrame) frame = segment;
        if (coded && ++scans == 1 && !frame.isEmpty()) firstScanBlocks = FirstScanBlocks(frame, segment);
    }
}

// An XBM: as many values between its braces as its rows take, a byte for
// each 8 pixels of a row or part of them.
bool XbmEndsEarly(ByteStream& bytes) {
    QByteArray head;
    for (int byte = bytes.Next(); byte >= 0 && byte != '{'; byte = bytes.Next()) {
        if (head.size() >= 4096) return false;
        head.append(static_cast<char>(byte));
    }
    const auto number = [&](const char* suffix) -> int64_t {
        const qsizetype at = head.indexOf(suffix);
        if (at < 0) return -1;
        return head.mid(at + qsizetype(qstrlen(suffix))).trimmed().split('\n').value(0).trimmed().toLongLong();
    };
    const int64_t width = number("_width");
    const int64_t height = number("_height");
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX || head.contains("short")) return false;
    const int64_t wanted = (width + 7) / 8 * height;
    int64_t values = 0;
    for (int byte = bytes.Next(), before = 0; values < wanted; before = byte, byte = bytes.Next()) {
        if (byte < 0 || byte == '}') return true;
        if ((byte == 'x' || byte == 'X') && before == '0') ++values;
    }
    return false;
}

}  // namespace

bool PictureDataEndsEarly(QIODevice& file, const QByteArray& format) {
    ByteStream bytes(file);
    if (format == "bmp") return BitmapEndsEarly(bytes);
    if (format == "gif") return GifEndsEarly(bytes);
    if (format == "jpeg") return JpegEndsEarly(bytes);
    if (format == "xbm") return XbmEndsEarly(bytes);
    return false;
}

}  // namespace dw
