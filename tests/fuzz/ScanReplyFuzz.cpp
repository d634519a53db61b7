// The reader of the scanner program's reply. The input is the most pixels a
// picture may have (4 bytes, little-endian; 0 for the program's own,
// kMostPicturePixels), then a reply as the scanner program could send it.
// The reader takes it whole and again in small pieces (a byte at a time, 61
// bytes past 64 KB), and must come to the same reply, refusal and end both
// ways. A reply holds no more than kMostReplyDevices devices and kMostFrames
// frames and no text longer than kMostReplyText; every frame it holds is one
// the frame rules accept after the frames before it, and holds, and keeps
// memory for, no more bytes than MostScanFrameBytes, all frames together no
// more than MostScanBytes: what a reply makes the program hold is bounded by
// the largest picture a scan may give. Once refused it takes nothing more. A
// reply read whole and not refused, written again by the writer and read
// back, is the same reply; one that ended well is decoded as the scan road
// decodes it, and the decoder refuses it only for what no frame could say as
// it began: a colour missing, or no whole line.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/PictureFiles.h"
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
    const int64_t mostPixels = limit == 0 ? kMostPicturePixels : limit;
    data += 4;
    size -= 4;

    ScanReplyReader whole(mostPixels);
    const bool good = whole.Take(data, size);
    ScanReplyReader pieces(mostPixels);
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
    int64_t held = 0;
    for (size_t i = 0; i < reply.frames.size(); ++i) {
        const ScanFrame& frame = reply.frames[i];
        DW_FUZZ_CHECK(ScanFrameRefusal(frame.parameters, std::span(reply.frames.data(), i), mostPixels).empty());
        const int64_t most = MostScanFrameBytes(frame.parameters, mostPixels);
        DW_FUZZ_CHECK(static_cast<int64_t>(frame.bytes.size()) <= most);
        DW_FUZZ_CHECK(static_cast<int64_t>(frame.bytes.capacity()) <= most);
        held += static_cast<int64_t>(frame.bytes.size());
    }
    DW_FUZZ_CHECK(held <= MostScanBytes(mostPixels));
    const uint8_t more = 'E';
    if (!good) {
        DW_FUZZ_CHECK(!whole.Take(&more, 1));
        return 0;
    }

    const std::string again = Written(reply);
    ScanReplyReader reread(mostPixels);
    DW_FUZZ_CHECK(reread.Take(reinterpret_cast<const uint8_t*>(again.data()), again.size()));
    DW_FUZZ_CHECK(reread.Reply() == reply);
    if (reply.end == ScanReplyEnd::Done && !reply.frames.empty()) {
        const ScanDecodeResult decoded = DecodeScanFrames(reply.frames, mostPixels);
        DW_FUZZ_CHECK(decoded.image.isNull() != decoded.error.empty());
        DW_FUZZ_CHECK(decoded.error.empty() || decoded.error == "a colour frame is missing" ||
                      decoded.error == "no whole line arrived");
    }
    return 0;
}
