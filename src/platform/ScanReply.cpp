/*
 * Writes and reads the reply a scanner program sends back: a four-byte start mark followed by
 * records, each a one-byte tag and its fields. Numbers take four bytes, least significant first; a
 * text or byte run is its length as a number, then that many bytes. The Reply functions build each
 * record as a string. ScanReplyReader takes the reply through Take in chunks of any size, keeps
 * unparsed bytes in pending_ and parses whole records with a Cursor, so a record split across
 * chunks waits for the rest. Once refusal_ is set, all further input is turned away.
 */
#include "platform/ScanReply.h"

#include <algorithm>
#include <cstring>

namespace dw {

namespace {

constexpr char kStart[4] = {'D', 'W', 'S', '1'};
constexpr uint8_t kDevice = 'D', kOpened = 'O', kFrame = 'F', kBytes = 'B', kEnd = 'E';

void PutNumber(std::string& out, uint32_t value) {
    // Least significant byte first: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> 8 * i & 0xff);
}

void PutRun(std::string& out, const void* data, size_t size) {
    PutNumber(out, static_cast<uint32_t>(size));
    out.append(static_cast<const char*>(data), size);
}

void PutText(std::string& out, const std::string& text) {
    // Longer texts are cut to kMostReplyText, the most the reader accepts.
    PutRun(out, text.data(), std::min(text.size(), kMostReplyText));
}

std::string Tagged(uint8_t tag) { return std::string(1, static_cast<char>(tag)); }

}  // namespace

std::string ReplyStart() { return std::string(kStart, sizeof kStart); }

std::string ReplyDevice(const ScannerDevice& device) {
    std::string out = Tagged(kDevice);
    // The reader takes the four texts in this order: name, vendor, model, type.
    for (const std::string* text : {&device.name, &device.vendor, &device.model, &device.type}) PutText(out, *text);
    return out;
}

std::string ReplyOpened(const std::string& name) {
    std::string out = Tagged(kOpened);
    PutText(out, name);
    return out;
}

std::string ReplyFrame(const ScanFrameParameters& p) {
    std::string out = Tagged(kFrame);
    // The format goes as its enum value, Gray 0 to Blue 4; the reader refuses anything above Blue.
    out += static_cast<char>(p.format);
    out += static_cast<char>(p.lastFrame ? 1 : 0);
    for (const int number : {p.bytesPerLine, p.pixelsPerLine, p.lines, p.depth}) {
        // An unknown count of -1 is written as 0xFFFFFFFF, which the reader's signed cast turns
        // back into -1.
        PutNumber(out, static_cast<uint32_t>(number));
    }
    return out;
}

std::string ReplyBytes(const uint8_t* data, size_t size) {
    std::string out;
    // Pieces of at most kMostReplyPiece bytes each become their own tagged record; zero bytes give
    // no record.
    for (size_t at = 0; at < size; at += kMostReplyPiece) {
        out += Tagged(kBytes);
        PutRun(out, data + at, std::min(size - at, kMostReplyPiece));
    }
    return out;
}

std::string ReplyEnd(ScanReplyEnd how, const std::string& text) {
    std::string out = Tagged(kEnd);
    // Done is 0, Failed 1, Cancelled 2, as EndRecord reads them.
    out += static_cast<char>(how == ScanReplyEnd::Failed ? 1 : how == ScanReplyEnd::Cancelled ? 2 : 0);
    PutText(out, text);
    return out;
}

// The bytes at hand, read from the front; each read is false when they end
// before what it reads.
class ScanReplyReader::Cursor {
public:
    // Every read checks the remaining length first and leaves the position unmoved when it fails.
    Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Byte(uint8_t& value) {
        if (size_ - at_ < 1) return false;
        value = data_[at_++];
        return true;
    }
    bool Number(int64_t& value) {
        if (size_ - at_ < 4) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t{data_[at_ + i]} << 8 * i;
        at_ += 4;
        // Read as a signed 32-bit value, so lengths and counts can come out negative and are
        // checked by the callers.
        value = static_cast<int32_t>(v);
        return true;
    }
    bool Run(size_t size, const uint8_t*& run) {
        if (size_ - at_ < size) return false;
        run = data_ + at_;
        at_ += size;
        return true;
    }
    size_t Used() const { return at_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Records are parsed until one returns 0, either because it is incomplete or because it was
// refused; only the consumed bytes are erased, and the tail is parsed again from its tag with the
// next chunk.
bool ScanReplyReader::Take(const uint8_t* data, size_t size) {
    if (!refusal_.empty()) return false;
    pending_.insert(pending_.end(), data, data + size);
    size_t at = 0;
    while (at < pending_.size()) {
        const size_t used = Record(pending_.data() + at, pending_.size() - at);
        if (used == 0) break;
        at += used;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    return refusal_.empty();
}

size_t ScanReplyReader::Record(const uint8_t* data, size_t size) {
    // Compares only the bytes at hand, so a wrong first byte is refused at once while a correct
    // prefix such as "DW" waits for the rest.
    if (!started_) {
        const size_t have = std::min(size, sizeof kStart);
        if (std::memcmp(data, kStart, have) != 0) return Damaged("it does not begin as one");
        if (have < sizeof kStart) return 0;
        started_ = true;
        return sizeof kStart;
    }
    // Once the end record has been read, any further record is damaged.
    if (Ended()) return Damaged("something follows its end");
    Cursor c(data, size);
    uint8_t tag = 0;
    // Take calls Record only with at least one byte, so the tag read cannot fail.
    c.Byte(tag);
    switch (tag) {
        case kDevice: return DeviceRecord(c);
        case kOpened: return OpenedRecord(c);
        case kFrame: return FrameRecord(c);
        case kBytes: return BytesRecord(c);
        case kEnd: return EndRecord(c);
        default: return Damaged("a record of unknown kind " + std::to_string(tag));
    }
}

// A device the search found: four texts.
size_t ScanReplyReader::DeviceRecord(Cursor& c) {
    // Checked before the texts are read, so the limit holds even while the record is incomplete.
    if (reply_.devices.size() == kMostReplyDevices) {
        return Damaged("more than " + std::to_string(kMostReplyDevices) + " devices");
    }
    std::string_view texts[4];
    for (std::string_view& text : texts) {
        // A false result means either incomplete or damaged; both return 0, and refusal_ tells
        // them apart.
        if (!Text(c, text)) return 0;
    }
    reply_.devices.push_back({std::string(texts[0]), std::string(texts[1]), std::string(texts[2]),
                              std::string(texts[3])});
    return c.Used();
}

// The device opened: its name.
size_t ScanReplyReader::OpenedRecord(Cursor& c) {
    std::string_view name;
    if (!Text(c, name)) return 0;
    reply_.device = name;
    return c.Used();
}

// A frame begun: its format, its last mark and four numbers, refused past the frames and the picture size the reader allows.
size_t ScanReplyReader::FrameRecord(Cursor& c) {
    // At kMostFrames frames, any further frame record is refused before its fields are read.
    if (reply_.frames.size() == kMostFrames) return Refuse("the scanner sent too many frames");
    uint8_t format = 0, last = 0;
    int64_t numbers[4] = {};
    if (!c.Byte(format) || !c.Byte(last)) return 0;
    if (format > static_cast<uint8_t>(ScanFrameFormat::Blue)) return Damaged("a frame of unknown format");
    if (last > 1) return Damaged("a frame whose last mark is " + std::to_string(last));
    for (int64_t& number : numbers) {
        if (!c.Number(number)) return 0;
    }
    ScanFrame frame;
    frame.parameters = {static_cast<ScanFrameFormat>(format), last == 1, static_cast<int>(numbers[0]),
                        static_cast<int>(numbers[1]), static_cast<int>(numbers[2]),
                        static_cast<int>(numbers[3])};
    // Checked against the frames already received, by the same rule the decoder applies.
    if (std::string why = ScanFrameRefusal(frame.parameters, reply_.frames, mostPixels_); !why.empty()) {
        return Refuse("the scanned picture could not be read: " + why);
    }
    int64_t earlier = 0;
    for (const ScanFrame& f : reply_.frames) earlier += static_cast<int64_t>(f.bytes.size());
    // The bound is the frame's own limit or what the picture's allowance leaves, whichever is
    // smaller; a limit of 1,000,000 pixels allows 6,000,000 bytes, and with 2,000,000 already
    // received a new frame may bring 4,000,000.
    frameBound_ =
        std::min(MostScanFrameBytes(frame.parameters, mostPixels_), MostScanBytes(mostPixels_) - earlier);
    reply_.frames.push_back(std::move(frame));
    return c.Used();
}

// A piece of the newest frame's bytes, within what its frame may hold.
size_t ScanReplyReader::BytesRecord(Cursor& c) {
    int64_t length = 0;
    const uint8_t* run = nullptr;
    if (!c.Number(length)) return 0;
    if (reply_.frames.empty()) return Damaged("bytes before any frame");
    if (length < 0 || static_cast<size_t>(length) > kMostReplyPiece) {
        return Damaged("a piece of " + std::to_string(length) + " bytes");
    }
    ScanFrame& frame = reply_.frames.back();
    std::vector<uint8_t>& bytes = frame.bytes;
    const int64_t total = static_cast<int64_t>(bytes.size()) + length;
    // Checked before the piece's bytes are read, so an oversized piece is refused without waiting
    // for them.
    if (total > frameBound_) {
        // A frame of known lines may hold them all (ScanFrameRefusal).
        if (frame.parameters.lines >= 0) return Damaged("more bytes than its frame declares");
        return Refuse("the scanned picture is too large");
    }
    if (!c.Run(static_cast<size_t>(length), run)) return 0;
    // Grown by doubling, as far as the frame may go and no further.
    if (static_cast<size_t>(total) > bytes.capacity()) {
        // Capacity at least doubles but never passes the bound; at capacity 1000, total 1200 and
        // bound 1500, 1500 is reserved.
        bytes.reserve(static_cast<size_t>(
            std::min<int64_t>(frameBound_, std::max<int64_t>(total, 2 * static_cast<int64_t>(bytes.capacity())))));
    }
    bytes.insert(bytes.end(), run, run + length);
    return c.Used();
}

// The end of the reply: how it ended and a text.
size_t ScanReplyReader::EndRecord(Cursor& c) {
    uint8_t how = 0;
    std::string_view text;
    if (!c.Byte(how)) return 0;
    if (how > 2) return Damaged("an end of unknown kind");
    if (!Text(c, text)) return 0;
    reply_.end = how == 0 ? ScanReplyEnd::Done : how == 1 ? ScanReplyEnd::Failed : ScanReplyEnd::Cancelled;
    reply_.endText = text;
    return c.Used();
}

bool ScanReplyReader::Text(Cursor& c, std::string_view& text) {
    int64_t length = 0;
    const uint8_t* run = nullptr;
    if (!c.Number(length)) return false;
    // A negative length comes from a high bit in the number and is damaged too.
    if (length < 0 || static_cast<size_t>(length) > kMostReplyText) {
        // Damaged sets refusal_, so the caller's 0 ends Take's loop with a refusal rather than a
        // wait for more bytes.
        Damaged("a text of " + std::to_string(length) + " bytes");
        return false;
    }
    if (!c.Run(static_cast<size_t>(length), run)) return false;
    text = {reinterpret_cast<const char*>(run), static_cast<size_t>(length)};
    return true;
}

size_t ScanReplyReader::Damaged(const std::string& what) {
    return Refuse("the scanner program sent a damaged reply: " + what);
}

// Returns 0, so a record can return Refuse directly and Take's loop stops.
size_t ScanReplyReader::Refuse(const std::string& why) {
    refusal_ = why;
    return 0;
}

}  // namespace dw
