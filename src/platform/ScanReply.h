// The reply of the scanner program (dotwright-scanner) on its standard
// output, how its records are written, and the reader of it. The scanner
// program talks to SANE in a process of its own, one command a process, and
// sends what came as records:
//
//   "DWS1"                       the start, once
//   'D' name vendor model type   a device found (a list)
//   'O' name                     the device of that name is open (a scan)
//   'F' format last bytesPerLine pixelsPerLine lines depth
//                                a frame begins
//   'B' data                     bytes of the frame begun last
//   'E' how text                 the end: how 0 done, 1 failed (the text
//                                says why), 2 cancelled; nothing follows
//
// A text or data is its length in bytes, then the bytes; format (0 grey,
// 1 RGB, 2 red, 3 green, 4 blue), last (0 or 1) and how are a byte each; the
// other numbers are 4 bytes, signed, little-endian. Plain C++, so that the
// scanner program builds without Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScanFrame.h"

namespace dw {

struct ScannerDevice {
    std::string name;  // what the device is opened by ("test:0")
    std::string vendor;
    std::string model;
    std::string type;

    bool operator==(const ScannerDevice&) const = default;
};

// The longest text of a reply, the most devices of a list and the largest
// piece of a frame's bytes in one record.
inline constexpr size_t kMostReplyText = 4096;
inline constexpr size_t kMostReplyDevices = 1024;
inline constexpr size_t kMostReplyPiece = size_t{1} << 20;

enum class ScanReplyEnd { None, Done, Failed, Cancelled };

// What a reply said so far.
struct ScanReply {
    std::vector<ScannerDevice> devices;
    std::string device;  // the device opened, "" until then
    std::vector<ScanFrame> frames;
    ScanReplyEnd end = ScanReplyEnd::None;
    std::string endText;  // why it failed or was cancelled

    bool operator==(const ScanReply&) const = default;
};

// The records, each as the bytes that carry it. A text longer than
// kMostReplyText is cut there; bytes past kMostReplyPiece go in as many
// records as they need.
std::string ReplyStart();
std::string ReplyDevice(const ScannerDevice& device);
std::string ReplyOpened(const std::string& name);
std::string ReplyFrame(const ScanFrameParameters& parameters);
std::string ReplyBytes(const uint8_t* data, size_t size);
std::string ReplyEnd(ScanReplyEnd how, const std::string& text);

// Reads a reply as it comes, in pieces of any size, for a picture of at most
// `mostPixels` pixels. Refuses it, and every byte after, when it breaks the
// format above; when it has more than kMostFrames frames ("the scanner sent
// too many frames"); when a frame begins that ScanFrameRefusal refuses after
// the ones before it ("the scanned picture could not be read: " and why), so
// that no picture the decoder would refuse is read in; and when a frame's
// bytes go past what it declared ("the scanner program sent a damaged reply:
// more bytes than its frame declares") or, where it declared no line count,
// past MostScanFrameBytes or the frames' bytes past MostScanBytes ("the
// scanned picture is too large"). So a reply makes this process hold no more
// than the frames of the largest picture a scan may give.
class ScanReplyReader {
public:
    explicit ScanReplyReader(int64_t mostPixels) : mostPixels_(mostPixels) {}

    // Takes the next bytes; false once the reply is refused.
    bool Take(const uint8_t* data, size_t size);
    const ScanReply& Reply() const { return reply_; }
    bool Ended() const { return reply_.end != ScanReplyEnd::None; }
    // Why the reply was refused, in words for the user; "" while it is not.
    const std::string& Refusal() const { return refusal_; }

private:
    class Cursor;
    // Reads the record at the front of the bytes at hand: the bytes it took,
    // 0 when they hold only a part of it or it was refused.
    size_t Record(const uint8_t* data, size_t size);
    // The records after their tag; each returns the bytes it used, 0 when
    // they are not all at hand yet.
    size_t DeviceRecord(Cursor& c);
    size_t OpenedRecord(Cursor& c);
    size_t FrameRecord(Cursor& c);
    size_t BytesRecord(Cursor& c);
    size_t EndRecord(Cursor& c);
    // A text, pointing into the bytes at hand.
    bool Text(Cursor& cursor, std::string_view& text);
    // Refuses the reply: 0, the bytes a refused record takes.
    size_t Damaged(const std::string& what);
    size_t Refuse(const std::string& why);

    int64_t mostPixels_;
    // The most bytes the frame begun last may hold in all.
    int64_t frameBound_ = 0;
    bool started_ = false;
    ScanReply reply_;
    std::string refusal_;
    std::vector<uint8_t> pending_;  // the start of a record not yet whole
};

}  // namespace dw
