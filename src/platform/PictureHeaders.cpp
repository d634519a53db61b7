#include "platform/PictureHeaders.h"

#include <QByteArray>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace dw {

namespace {

// The place of the first byte of `bytes` other than `fill`, or their size:
// eight bytes are looked at at once.
size_t FirstOther(std::string_view bytes, char fill) {
    uint64_t eight;
    std::memset(&eight, fill, sizeof eight);
    size_t at = 0;
    for (uint64_t word; at + sizeof word <= bytes.size(); at += sizeof word) {
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if (word != eight) break;
    }
    while (at < bytes.size() && bytes[at] == fill) ++at;
    return at;
}

// The bytes of a file at any offset, read a block at a time: a read within
// the block last read costs nothing, and a run of bytes is read in blocks
// growing to 64 KB. It reads at most kMostHeaderBytes in kMostHeaderReads
// reads; past them it is spent and gives no more. The file's position is put
// back when done.
class HeaderBytes {
public:
    explicit HeaderBytes(QIODevice& file) : file_(file), before_(file.pos()), size_(file.size()) {}
    ~HeaderBytes() { file_.seek(before_); }
    HeaderBytes(const HeaderBytes&) = delete;
    HeaderBytes& operator=(const HeaderBytes&) = delete;

    // Up to `length` bytes at `offset`: fewer where the file ends first or
    // the reading is spent.
    QByteArray At(int64_t offset, int64_t length) {
        const std::string_view bytes = View(offset, length);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    // The offset of the first byte from `offset` on that is not `fill`: the
    // file's size when the file ends first, -1 when the reading is spent first.
    int64_t After(int64_t offset, char fill) {
        for (int64_t block = kLeastRead;;) {
            std::string_view bytes = Held(offset);
            if (bytes.empty()) {
                bytes = View(offset, block);
                block = std::min(block * 8, kLargestRead);
                if (bytes.empty()) return spent_ ? -1 : offset;
            }
            const size_t other = FirstOther(bytes, fill);
            if (other < bytes.size()) return offset + static_cast<int64_t>(other);
            offset += static_cast<int64_t>(bytes.size());
        }
    }

    // True when `bytes`, asked for `length`, fell short because the file
    // ends: the header it belongs to is cut short.
    bool EndedBefore(const QByteArray& bytes, int64_t length) const { return bytes.size() < length && !spent_; }

    int64_t Size() const { return size_; }

private:
    static constexpr int64_t kLeastRead = 64;
    static constexpr int64_t kLargestRead = 64 * 1024;

    // What the block holds from `offset` on, without reading.
    std::string_view Held(int64_t offset) const {
        const int64_t from = offset - blockAt_;
        if (from < 0 || from >= block_.size()) return {};
        return std::string_view(block_.constData() + from, static_cast<size_t>(block_.size() - from));
    }

    std::string_view View(int64_t offset, int64_t length) {
        if (offset < 0 || length <= 0) return {};
        const int64_t end = blockAt_ + block_.size();
        const bool held = offset >= blockAt_ && offset <= end && (offset + length <= end || end >= size_);
        if (!held) Load(offset, std::max(length, kLeastRead));
        const int64_t from = offset - blockAt_;
        const int64_t count = std::clamp<int64_t>(block_.size() - from, 0, length);
        return std::string_view(block_.constData() + from, static_cast<size_t>(count));
    }

    void Load(int64_t offset, int64_t length) {
        const int64_t allowed = reads_ < kMostHeaderReads ? std::min(length, kMostHeaderBytes - read_) : 0;
        if (allowed < length && offset + allowed < size_) spent_ = true;
        // The block keeps its memory from one read to the next.
        block_.resize(static_cast<qsizetype>(allowed));
        const qint64 got = allowed > 0 && file_.seek(offset) ? file_.read(block_.data(), allowed) : 0;
        block_.resize(static_cast<qsizetype>(std::max<qint64>(got, 0)));
        blockAt_ = offset;
        ++reads_;
        read_ += block_.size();
    }

    QIODevice& file_;
    qint64 before_;
    int64_t size_;
    QByteArray block_;
    int64_t blockAt_ = 0;
    int reads_ = 0;
    int64_t read_ = 0;
    bool spent_ = false;
};

// A whole number of `size` bytes at `at`, -1 past the end of the bytes.
int64_t Number(const QByteArray& bytes, int64_t at, int size, bool bigEndian) {
    if (at < 0 || at + size > bytes.size()) return -1;
    int64_t value = 0;
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<uint8_t>(bytes[static_cast<qsizetype>(at + (bigEndian ? i : size - 1 - i))]);
        value = value << 8 | byte;
    }
    return value;
}
int64_t Le(const QByteArray& bytes, int64_t at, int size) { return Number(bytes, at, size, false); }
int64_t Be(const QByteArray& bytes, int64_t at, int size) { return Number(bytes, at, size, true); }

// The size, when both sides are positive and fit an int.
QSize SizeOf(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX) return {};
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// A PNG's size from its first chunk, the image header.
QSize PngSize(const QByteArray& bytes) {
    if (!bytes.startsWith(kPngSignature) || bytes.mid(12, 4) != "IHDR") return {};
    return SizeOf(Be(bytes, 16, 4), Be(bytes, 20, 4));
}

// The decimal number at `at`, after blanks and comments (from `comment` to
// the end of the line), `at` left after it: -1 when there is none, and one
// more than INT_MAX for one larger.
int64_t Decimal(const QByteArray& text, qsizetype& at, char comment) {
    while (at < text.size()) {
        const char c = text[at];
        if (c == comment) {
            while (at < text.size() && text[at] != '\n') ++at;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else {
            break;
        }
    }
    int64_t value = -1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min<int64_t>(std::max<int64_t>(value, 0) * 10 + (text[at] - '0'), int64_t{INT_MAX} + 1);
    }
    return value;
}

// The width and height of a text header, from `at`: nothing when it holds
// no two numbers there.
std::optional<QSize> TextSize(const QByteArray& text, qsizetype at, char comment) {
    const int64_t width = Decimal(text, at, comment);
    const int64_t height = Decimal(text, at, comment);
    if (width < 0 || height < 0) return std::nullopt;
    return SizeOf(width, height);
}

// The number after the first "#define <name><suffix>" of an XBM header.
int64_t XbmNumber(const QByteArray& head, const char* suffix) {
    for (qsizetype at = head.indexOf(suffix); at >= 0; at = head.indexOf(suffix, at + 1)) {
        const qsizetype line = head.lastIndexOf('\n', at) + 1;
        if (!head.mid(line, at - line).startsWith("#define ")) continue;
        at += qsizetype(qstrlen(suffix));
        return Decimal(head, at, '\0');
    }
    return -1;
}

// WBMP's numbers: 7 bits a byte, the first byte the highest, the top bit set
// on every byte but the last.
int64_t WbmpNumber(const QByteArray& head, qsizetype& at) {
    int64_t value = 0;
    for (int bytes = 0; at < head.size() && bytes < 4; ++bytes) {
        const auto byte = static_cast<uint8_t>(head[at++]);
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) return value;
    }
    return -1;
}

PictureHeader Sized(QSize size) { return PictureHeader{size}; }

// A header that the file ends inside of.
PictureHeader CutShort() {
    PictureHeader header;
    header.incomplete = true;
    return header;
}

// The first bytes of a file that every kind is told by.
constexpr int64_t kHeadBytes = 4096;

// A header of `length` bytes at the start of the file: the size its fields
// give, or a header cut short when the file ends before the header does.
PictureHeader Whole(const QByteArray& head, int64_t length, QSize size) {
    return head.size() < std::min(length, kHeadBytes) ? CutShort() : Sized(size);
}

// One kind of picture: nothing when the bytes are not of this kind.
using KindReader = std::optional<PictureHeader> (*)(const QByteArray& head, HeaderBytes& file);

std::optional<PictureHeader> Bitmap(const QByteArray& head, HeaderBytes&) {
    if (!head.startsWith("BM")) return std::nullopt;
    // The file header of 14 bytes, then the picture's header of the length
    // it begins with. The header of 12 bytes has 16-bit sides; the longer
    // ones 32-bit sides, the height negative for rows stored from the top
    // down.
    const int64_t length = Le(head, 14, 4);
    if (length < 0) return CutShort();
    const bool small = length == 12;
    int64_t width = Le(head, 18, small ? 2 : 4);
    int64_t height = Le(head, small ? 20 : 22, small ? 2 : 4);
    const int64_t sign = small ? 0x8000 : 0x80000000;
    if (width >= sign) width -= 2 * sign;
    if (height >= sign) height -= 2 * sign;
    return Whole(head, 14 + std::max<int64_t>(length, 12), SizeOf(width, height < 0 ? -height : height));
}

std::optional<PictureHeader> Gif(const QByteArray& head, HeaderBytes&) {
    if (!head.startsWith("GIF87a") && !head.startsWith("GIF89a")) return std::nullopt;
    // The signature, then the screen's size, flags, background and aspect.
    return Whole(head, 13, SizeOf(Le(head, 6, 2), Le(head, 8, 2)));
}

// A PNG, or an MNG, whose first chunk is its header of `length` bytes (the
// chunk's own length, type and check besides): its size.
std::optional<PictureHeader> Chunked(const QByteArray& head, const QByteArray& signature, const char* first,
                                     int64_t length) {
    if (!head.startsWith(signature)) return std::nullopt;
    if (head.size() >= 16 && head.mid(12, 4) != first) return Sized({});
    return Whole(head, 8 + 8 + length + 4, SizeOf(Be(head, 16, 4), Be(head, 20, 4)));
}

std::optional<PictureHeader> Png(const QByteArray& head, HeaderBytes&) {
    return Chunked(head, kPngSignature, "IHDR", 13);
}

std::optional<PictureHeader> Mng(const QByteArray& head, HeaderBytes&) {
    return Chunked(head, QByteArray("\x8aMNG\r\n\x1a\n", 8), "MHDR", 28);
}

// An icon or a cursor: the first picture of its directory, a bitmap of the
// entry's size (0 standing for 256) or a PNG of its own size.
std::optional<PictureHeader> Icon(const QByteArray& head, HeaderBytes& file) {
    const int64_t type = Le(head, 2, 2);
    if (Le(head, 0, 2) != 0 || (type != 1 && type != 2) || Le(head, 4, 2) < 1) return std::nullopt;
    const QByteArray picture = file.At(Le(head, 18, 4), 24);
    if (picture.startsWith(kPngSignature)) {
        PictureHeader header = Sized(PngSize(picture));
        header.iconHoldingPng = true;
        return header;
    }
    const auto side = [&](int at) { return head.size() > at ? (static_cast<uint8_t>(head[at]) + 255) % 256 + 1 : -1; };
    return Sized(SizeOf(side(6), side(7)));
}

// PBM, PGM and PPM, in text or in bytes.
std::optional<PictureHeader> Netpbm(const QByteArray& head, HeaderBytes&) {
    if (head.size() < 3 || head[0] != 'P' || head[1] < '1' || head[1] > '6') return std::nullopt;
    const std::optional<QSize> size = TextSize(head, 2, '#');
    if (!size) return std::nullopt;
    return Sized(*size);
}

std::optional<PictureHeader> Xpm(const QByteArray& head, HeaderBytes&) {
    if (!head.startsWith("/* XPM */")) return std::nullopt;
    const qsizetype quote = head.indexOf('"');
    const std::optional<QSize> size = quote < 0 ? std::nullopt : TextSize(head, quote + 1, '\0');
    return Sized(size ? *size : QSize());
}

std::optional<PictureHeader> Xbm(const QByteArray& head, HeaderBytes&) {
    if (!head.trimmed().startsWith("#define ")) return std::nullopt;
    return Sized(SizeOf(XbmNumber(head, "_width"), XbmNumber(head, "_height")));
}

// TIFF: the width and length tags of the first directory.
std::optional<PictureHeader> Tiff(const QByteArray& head, HeaderBytes& file) {
    const bool big = head.startsWith(QByteArray("MM\0*", 4));
    if (!big && !head.startsWith(QByteArray("II*\0", 4))) return std::nullopt;
    if (head.size() < 8) return CutShort();
    const int64_t directory = Number(head, 4, 4, big);
    const QByteArray count = file.At(directory, 2);
    if (file.EndedBefore(count, 2)) return CutShort();
    const int64_t entries = Number(count, 0, 2, big);
    if (entries <= 0) return Sized({});
    const QByteArray tags = file.At(directory + 2, 12 * entries);
    if (file.EndedBefore(tags, 12 * entries)) return CutShort();
    int64_t sides[2] = {-1, -1};
    for (int64_t at = 0; at + 12 <= tags.size(); at += 12) {
        const int64_t tag = Number(tags, at, 2, big);
        const int64_t type = Number(tags, at + 2, 2, big);
        if (tag != 256 && tag != 257) continue;
        sides[tag - 256] = type == 3 ? Number(tags, at + 8, 2, big) : type == 4 ? Number(tags, at + 8, 4, big) : -1;
    }
    return Sized(SizeOf(sides[0], sides[1]));
}

// WebP: its extended, lossy or lossless header. A file that ends before its
// sides gives no size, never one made of the bits of a read past its end.
std::optional<PictureHeader> WebP(const QByteArray& head, HeaderBytes&) {
    if (!head.startsWith("RIFF") || head.mid(8, 4) != "WEBP") return std::nullopt;
    if (head.size() < 16) return CutShort();
    const QByteArray chunk = head.mid(12, 4);
    if (chunk == "VP8X") return Whole(head, 30, SizeOf(Le(head, 24, 3) + 1, Le(head, 27, 3) + 1));
    if (chunk == "VP8 ") return Whole(head, 30, SizeOf(Le(head, 26, 2) & 0x3FFF, Le(head, 28, 2) & 0x3FFF));
    if (chunk == "VP8L") {
        const int64_t bits = Le(head, 21, 4);
        return Whole(head, 25, SizeOf((bits & 0x3FFF) + 1, (bits >> 14 & 0x3FFF) + 1));
    }
    return Sized({});
}

// The bytes of libjpeg's buffer of a whole picture's coefficients for a
// frame (its segment after the length: precision, height, width, the number
// of colours, then each colour's id, sampling and table): for each colour,
// its blocks of 8 by 8 pixels at its sampling, in whole groups of its
// sampling, each block 64 coefficients of 2 bytes. 0 for a frame libjpeg
// refuses before it makes the buffer (no height, a sampling outside 1 to 4).
int64_t CoefficientBytes(const QByteArray& frame) {
    const int64_t height = Be(frame, 1, 2);
    const int64_t width = Be(frame, 3, 2);
    const int64_t colours = Be(frame, 5, 1);
    if (height <= 0 || width <= 0 || colours <= 0 || frame.size() < 6 + 3 * colours) return 0;
    std::vector<std::pair<int64_t, int64_t>> sampling;
    int64_t mostAcross = 1;
    int64_t mostDown = 1;
    for (int64_t colour = 0; colour < colours; ++colour) {
        const int64_t factors = Be(frame, 7 + 3 * colour, 1);
        const int64_t across = factors >> 4;
        const int64_t down = factors & 0x0F;
        if (across < 1 || across > 4 || down < 1 || down > 4) return 0;
        sampling.emplace_back(across, down);
        mostAcross = std::max(mostAcross, across);
        mostDown = std::max(mostDown, down);
    }
    const auto blocks = [](int64_t side, int64_t factor, int64_t most) {
        const int64_t count = (side * factor + 8 * most - 1) / (8 * most);
        return (count + factor - 1) / factor * factor;
    };
    int64_t bytes = 0;
    for (const auto& [across, down] : sampling) {
        bytes += blocks(width, across, mostAcross) * blocks(height, down, mostDown) * 64 * 2;
    }
    return bytes;
}

// A JPEG's frame, whether its first scan holds every colour of a sequential
// frame (then libjpeg decodes it a band at a time) and, where it does not,
// what libjpeg's buffer of the whole picture takes.
std::optional<PictureHeader> Jpeg(const QByteArray& head, HeaderBytes& file) {
    if (!head.startsWith("\xFF\xD8")) return std::nullopt;
    PictureHeader header;
    header.jpegBufferedWhole = true;
    QByteArray frame;
    bool progressive = false;
    // Each marker is 0xFF (or a run of them: fill), then its code; all but
    // the few that stand alone carry their length. The end of the picture
    // before its first scan, like the end of the file, leaves no picture.
    int64_t at = 2;
    for (int markers = 0; markers < 4096; ++markers) {
        const QByteArray first = file.At(at, 1);
        if (first != "\xFF") {
            header.incomplete = file.EndedBefore(first, 1);
            break;
        }
        const int64_t code = file.After(at, '\xFF');
        if (code < 0) break;
        const QByteArray marker = file.At(code, 3);
        const int64_t type = Be(marker, 0, 1);
        if (type == 0x01 || (type >= 0xD0 && type <= 0xD7)) {
            at = code + 1;
            continue;
        }
        if (type == 0xD9 || file.EndedBefore(marker, 3)) {
            header.incomplete = true;
            break;
        }
        const int64_t length = Be(marker, 1, 2);
        if (type <= 0 || length < 2) break;
        if (type >= 0xC0 && type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC) {
            const int64_t wanted = std::min<int64_t>(length - 2, 6 + 3 * 255);
            frame = file.At(code + 3, wanted);
            if (file.EndedBefore(frame, wanted)) {
                header.incomplete = true;
                break;
            }
            header.size = SizeOf(Be(frame, 3, 2), Be(frame, 1, 2));
            progressive = (type & 0x03) == 0x02;
        } else if (type == 0xDA) {
            const QByteArray scan = file.At(code + 3, length - 2);
            header.incomplete = file.EndedBefore(scan, length - 2);
            header.jpegBufferedWhole = frame.isEmpty() || progressive || Be(scan, 0, 1) < Be(frame, 5, 1);
            break;
        }
        at = code + 1 + length;
    }
    if (header.jpegBufferedWhole) header.decoderBytes = frame.isEmpty() ? -1 : CoefficientBytes(frame);
    return header;
}

// WBMP, whose header is little more than two zero bytes, counts only when
// the file holds exactly the rows its header declares, as Qt's reader asks.
std::optional<PictureHeader> Wbmp(const QByteArray& head, HeaderBytes& file) {
    if (head.size() < 4 || head[0] != 0 || head[1] != 0) return std::nullopt;
    qsizetype at = 2;
    const int64_t width = WbmpNumber(head, at);
    const int64_t height = WbmpNumber(head, at);
    if (width <= 0 || height <= 0 || at + height * ((width + 7) / 8) != file.Size()) return std::nullopt;
    return Sized(SizeOf(width, height));
}

// Tried in turn: the first kind whose signature the bytes carry.
constexpr KindReader kKinds[] = {Bitmap, Gif, Png, Mng, Jpeg, Tiff, WebP, Netpbm, Xpm, Xbm, Icon, Wbmp};

}  // namespace

PictureHeader ReadPictureHeader(QIODevice& file) {
    HeaderBytes bytes(file);
    const QByteArray head = bytes.At(0, kHeadBytes);
    for (const KindReader kind : kKinds) {
        if (const std::optional<PictureHeader> header = kind(head, bytes)) return *header;
    }
    return {};
}

JpegMarkers KeepFewJpegMarkers(QByteArrayView jpeg) {
    JpegMarkers markers;
    if (!jpeg.startsWith("\xFF\xD8")) return markers;
    const auto byte = [&](qsizetype at) { return static_cast<uint8_t>(jpeg[at]); };
    const qsizetype size = jpeg.size();
    // The bytes before `copied` are in markers.bytes once a marker is left
    // out.
    qsizetype copied = 0;
    qsizetype at = 2;
    while (at < size) {
        // Entropy-coded data runs to the next 0xFF.
        if (byte(at) != 0xFF) {
            const qsizetype next = jpeg.sliced(at).indexOf('\xFF');
            if (next < 0) break;
            at += next;
        }
        qsizetype code = at;
        while (code < size && byte(code) == 0xFF) ++code;
        if (code >= size) break;
        const uint8_t type = byte(code);
        // A zero stuffed in the data, a restart or TEM stand alone.
        if (type == 0x00 || type == 0x01 || (type >= 0xD0 && type <= 0xD7)) {
            at = code + 1;
            continue;
        }
        if (type == 0xD9 || code + 2 >= size) break;
        const qsizetype length = qsizetype{byte(code + 1)} << 8 | byte(code + 2);
        const qsizetype end = code + 1 + length;
        if (length < 2 || end > size) break;
        if (type == 0xFE || type == 0xE1 || type == 0xE2) {
            if (markers.kept < kMostKeptJpegMarkers) {
                ++markers.kept;
            } else {
                if (markers.leftOut++ == 0) markers.bytes.reserve(size);
                markers.bytes.append(jpeg.sliced(copied, at - copied));
                copied = end;
            }
        }
        at = end;
    }
    if (markers.leftOut > 0) markers.bytes.append(jpeg.sliced(copied));
    return markers;
}

}  // namespace dw
