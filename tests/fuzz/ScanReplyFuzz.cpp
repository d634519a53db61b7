// The reader of the scanner program's reply. The input is a limit on a
// frame's bytes (4 bytes, little-endian; 0 for the reader's own), then a
// reply as the scanner program could send it. The reader takes it whole and
// again in small pieces (a byte at a time, 61 bytes past 64 KB), and must
// come to the same reply, refusal and end both ways. A reply holds no more than kMostReplyDevices devices and
// kMostFrames frames, no text longer than kMostReplyText and no frame longer
// than the limit; once refused it takes nothing more. A reply read whole and
// not refused, written again by the writer and read back, is the same reply;
// one that ended well is decoded as the scan road decodes it.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/ScanFrames.h"
#include "platform/ScanReply.h"

namespace {

using namespace dw;

std::string Written(const ScanReply& reply) {
    std::string out = ReplyStart();
    for (const ScannerDevice& d : reply.devices) out += ReplyDevice(d);
    if (!reply.device.empty()) out += ReplyOpened(reply.device);
    for (const ScanFrame& frame : reply.frames) {
        out += ReplyFrame(frame.parameters);
        out += ReplyBytes(frame.bytes.data(), frame.bytes.size());
    }
    if (reply.end != ScanReplyEnd::None) out += ReplyEnd(reply.end, reply.endText);
    return out;
}

bool TextsFit(const ScanReply& reply) {
    for (const ScannerDevice& d : reply.devices) {
        for (const std::string* text : {&d.name, &d.vendor, &d.model, &d.type}) {
            if (text->size() > kMostReplyText) return false;
        }
    }
    return reply.device.size() <= kMostReplyText && reply.endText.size() <= kMostReplyText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint32_t limit = data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24;
    const size_t mostFrameBytes = limit == 0 ? kMostFrameBytes : limit;
    data += 4;
    size -= 4;

    ScanReplyReader whole(mostFrameBytes);
    const bool good = whole.Take(data, size);
    ScanReplyReader pieces(mostFrameBytes);
    const size_t piece = size <= 65536 ? 1 : 61;
    for (size_t at = 0; at < size; at += piece) pieces.Take(data + at, std::min(piece, size - at));
    DW_FUZZ_CHECK(good == whole.Refusal().empty());
    DW_FUZZ_CHECK(pieces.Refusal() == whole.Refusal());
    DW_FUZZ_CHECK(pieces.Ended() == whole.Ended());
    DW_FUZZ_CHECK(pieces.Reply() == whole.Reply());

    const ScanReply& reply = whole.Reply();
    DW_FUZZ_CHECK(reply.devices.size() <= kMostReplyDevices);
    DW_FUZZ_CHECK(reply.frames.size() <= static_cast<size_t>(kMostFrames));
    DW_FUZZ_CHECK(TextsFit(reply));
    for (const ScanFrame& frame : reply.frames) DW_FUZZ_CHECK(frame.bytes.size() <= mostFrameBytes);
    const uint8_t more = 'E';
    if (!good) {
        DW_FUZZ_CHECK(!whole.Take(&more, 1));
        return 0;
    }

    const std::string again = Written(reply);
    ScanReplyReader reread(mostFrameBytes);
    DW_FUZZ_CHECK(reread.Take(reinterpret_cast<const uint8_t*>(again.data()), again.size()));
    DW_FUZZ_CHECK(reread.Reply() == reply);
    if (reply.end == ScanReplyEnd::Done && !reply.frames.empty()) {
        const ScanDecodeResult decoded = DecodeScanFrames(reply.frames);
        DW_FUZZ_CHECK(decoded.image.isNull() != decoded.error.empty());
    }
    return 0;
}
