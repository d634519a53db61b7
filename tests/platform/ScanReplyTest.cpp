/*
 * Exercises the scan reply format both ways: the Reply writers turn records into bytes, and
 * ScanReplyReader, fed those bytes in pieces of any size, must rebuild the same ScanReply. Sent
 * turns a whole ScanReply into bytes in the writers' order, and Read feeds them to a reader with a
 * pixel limit. Further tests cover texts cut to their limit, data split across several records,
 * refusals that stick with their reason, and the memory held for a frame of unknown length.
 */
#include "platform/ScanReply.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/PictureFiles.h"
#include "platform/ScanFrames.h"

namespace dw {
namespace {

using F = ScanFrameFormat;

// A number of a record: 4 bytes, little-endian.
std::string N(int32_t value) {
    // Going through uint32_t writes negative values as two's complement, so N(-1) is four 0xff
    // bytes; the tests use it to forge lengths no writer produces.
    const auto v = static_cast<uint32_t>(value);
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
            static_cast<char>(v >> 24 & 0xff)};
}

std::string Bytes(const std::vector<uint8_t>& bytes) { return ReplyBytes(bytes.data(), bytes.size()); }

// The reply the records say, each record's bytes in one piece.
std::string Sent(const ScanReply& reply, const std::vector<size_t>& cuts = {}) {
    // Records go in a fixed order: start, every device, the opened device if any, each frame's
    // parameters followed by its bytes in two records, and an end unless it is None.
    std::string out = ReplyStart();
    for (const ScannerDevice& d : reply.devices) out += ReplyDevice(d);
    if (!reply.device.empty()) out += ReplyOpened(reply.device);
    for (const ScanFrame& frame : reply.frames) {
        out += ReplyFrame(frame.parameters);
        // The bytes in two records, cut where the frame's first cut says.
        const size_t cut = std::min(frame.bytes.size(), cuts.empty() ? frame.bytes.size() / 2 : cuts[0]);
        // The same first cut applies to every frame, and min keeps it inside the bytes: six bytes
        // with no cuts go as 3 and 3, and a cut at the size leaves the second record empty.
        out += ReplyBytes(frame.bytes.data(), cut);
        out += ReplyBytes(frame.bytes.data() + cut, frame.bytes.size() - cut);
    }
    if (reply.end != ScanReplyEnd::None) out += ReplyEnd(reply.end, reply.endText);
    return out;
}

// Reads the bytes in pieces of `piece` bytes (0: all at once), for pictures
// of at most `mostPixels` pixels.
ScanReplyReader Read(const std::string& bytes, size_t piece = 0, int64_t mostPixels = kMostPicturePixels) {
    // The step is never zero, and the last piece is whatever remains, so 10 bytes in pieces of 4
    // go as 4, 4 and 2. What Take returns is ignored here, since callers look at Refusal.
    ScanReplyReader reader(mostPixels);
    const size_t step = piece == 0 ? std::max<size_t>(bytes.size(), 1) : piece;
    for (size_t at = 0; at < bytes.size(); at += step) {
        reader.Take(reinterpret_cast<const uint8_t*>(bytes.data()) + at, std::min(step, bytes.size() - at));
    }
    return reader;
}

ScanFrame Frame(F format, bool last, int bytesPerLine, int pixels, int lines, int depth, size_t size, uint8_t first) {
    ScanFrame frame{{format, last, bytesPerLine, pixels, lines, depth}, std::vector<uint8_t>(size)};
    // Bytes count up from first and wrap past 255, so frames started at different values differ
    // byte by byte and a mix-up between them shows.
    for (size_t i = 0; i < size; ++i) frame.bytes[i] = static_cast<uint8_t>(first + i);
    return frame;
}

TEST(ScanReply, WhatTheScannerProgramSendsIsReadBackInPiecesOfAnySize) {
    // The list holds a device of empty texts and one whose name is exactly kMostReplyText long,
    // which must come back whole.
    ScanReply list;
    list.devices = {{"test:0", "Noname", "frontend-tester", "virtual device"},
                    {"", "", "", ""},
                    {std::string(kMostReplyText, 'n'), "v", "m", "t"}};
    list.end = ScanReplyEnd::Done;
    ScanReply threePass;
    threePass.device = "test:1";
    // Three passes, each of 3 bytes a line for 2 lines, with only blue marked last.
    threePass.frames = {Frame(F::Red, false, 3, 3, 2, 8, 6, 1), Frame(F::Green, false, 3, 3, 2, 8, 6, 10),
                        Frame(F::Blue, true, 3, 3, 2, 8, 6, 20)};
    threePass.end = ScanReplyEnd::Done;
    ScanReply handScanner;
    handScanner.device = "hand:0";
    // Lines unknown at 16 bits; Sent gives the 70000 bytes as two records of 35000 each.
    handScanner.frames = {Frame(F::Rgb, true, 6, 1, -1, 16, 70000, 0)};
    handScanner.end = ScanReplyEnd::Done;
    ScanReply failed;
    failed.end = ScanReplyEnd::Failed;
    failed.endText = "the scanner could not be opened: Device busy";
    ScanReply cancelled;
    cancelled.device = "test:0";
    // Declares 100 lines but carries no bytes, then ends as cancelled.
    cancelled.frames = {Frame(F::Gray, true, 10, 10, 100, 8, 0, 0)};
    cancelled.end = ScanReplyEnd::Cancelled;
    cancelled.endText = "the scan was cancelled";
    for (const ScanReply* reply : {&list, &threePass, &handScanner, &failed, &cancelled}) {
        const std::string bytes = Sent(*reply);
        // Pieces of 1, 2 and 5 bytes cut every record at every place; 4096 and 0 give most or all
        // of the reply in one Take.
        for (const size_t piece : {size_t{1}, size_t{2}, size_t{5}, size_t{4096}, size_t{0}}) {
            SCOPED_TRACE(std::to_string(reply->devices.size()) + " devices, " +
                         std::to_string(reply->frames.size()) + " frames, pieces of " + std::to_string(piece));
            const ScanReplyReader reader = Read(bytes, piece);
            EXPECT_EQ(reader.Refusal(), "");
            EXPECT_TRUE(reader.Ended());
            EXPECT_TRUE(reader.Reply() == *reply);
        }
        // Until its last byte has come the reply has not ended, and is good.
        const ScanReplyReader shortOne = Read(bytes.substr(0, bytes.size() - 1), 3);
        EXPECT_FALSE(shortOne.Ended());
        EXPECT_EQ(shortOne.Refusal(), "");
    }
}

TEST(ScanReply, TheWriterCutsLongTextsAndSendsLargePiecesInSeveralRecords) {
    ScanReply reply;
    // Texts longer than kMostReplyText are cut to it on writing: the device by 10 bytes, the end
    // text by half.
    reply.device = std::string(kMostReplyText + 10, 'd');
    reply.frames = {Frame(F::Gray, true, 64, 64, -1, 8, 2 * kMostReplyPiece + 5, 7)};
    reply.end = ScanReplyEnd::Failed;
    reply.endText = std::string(kMostReplyText * 2, 'x');
    // A cut at the size puts the whole frame in the first ReplyBytes call, which must split 2 ×
    // kMostReplyPiece + 5 bytes into pieces of the most, the most and 5.
    const std::string bytes = Sent(reply, {2 * kMostReplyPiece + 5});
    // Three records of a tag and a length each.
    EXPECT_EQ(ReplyBytes(reply.frames[0].bytes.data(), reply.frames[0].bytes.size()).size(),
              reply.frames[0].bytes.size() + 3 * 5);
    const ScanReplyReader reader = Read(bytes);
    ASSERT_EQ(reader.Refusal(), "");
    EXPECT_EQ(reader.Reply().device, std::string(kMostReplyText, 'd'));
    EXPECT_EQ(reader.Reply().endText, std::string(kMostReplyText, 'x'));
    // The frame comes back as it was, whatever records it was split into.
    EXPECT_TRUE(reader.Reply().frames == reply.frames);
}

TEST(ScanReply, AReplyThatBreaksTheFormatOrALimitIsRefusedWithTheReasonAndSoIsAllAfter) {
    const std::string start = ReplyStart();
    const std::string frame = ReplyFrame({F::Gray, true, 1, 1, 4, 8});
    // A one-byte, one-pixel, one-line colour frame of 8 bits, marked last only when it is blue, so
    // red and green frames leave the reader waiting for more.
    auto colour = [](F format, int bytesPerLine = 1, int pixels = 1, int lines = 1) {
        return ReplyFrame({format, format == F::Blue, bytesPerLine, pixels, lines, 8});
    };
    const std::string damaged = "the scanner program sent a damaged reply: ";
    const std::string unreadable = "the scanned picture could not be read: ";
    const std::string tooLarge = "the scanned picture is too large";
    std::string devices = start;
    // kMostReplyDevices + 1 devices: the list is refused at the one past the most, after the most
    // have been kept.
    for (size_t i = 0; i <= kMostReplyDevices; ++i) devices += ReplyDevice({"test:" + std::to_string(i), "", "", ""});
    // The frame declares 4 lines of 1 byte, 4 bytes in all; the second record brings the fifth.
    const std::string pastItsSize = start + frame + Bytes({1, 2, 3}) + Bytes({4, 5});
    struct Case {
        const char* name;
        std::string bytes;
        std::string refusal;
        int64_t mostPixels = kMostPicturePixels;
    };
    // An unknown record kind is reported by its byte value, 'Q' being 81; the lengths in the
    // messages show kMostReplyText as 4096 and kMostReplyPiece as 1048576. Cases with a fourth
    // field lower the reader's pixel limit: 3 against a frame of 1 pixel by 4 lines, and 4 against
    // 5 bytes of 1-pixel lines of unknown count.
    const Case cases[] = {
        {"another start", "DWS2", damaged + "it does not begin as one"},
        {"a wrong first byte", "X", damaged + "it does not begin as one"},
        {"a record of unknown kind", start + "Q", damaged + "a record of unknown kind 81"},
        {"a text too long", start + "O" + N(kMostReplyText + 1), damaged + "a text of 4097 bytes"},
        {"a text of negative length", start + "D" + N(0) + N(-1), damaged + "a text of -1 bytes"},
        {"a frame of unknown format", start + "F\x05\x01", damaged + "a frame of unknown format"},
        {"a frame marked last with 2", start + "F\x01\x02", damaged + "a frame whose last mark is 2"},
        {"bytes before any frame", start + Bytes({1, 2}), damaged + "bytes before any frame"},
        {"a piece too large", start + frame + "B" + N(kMostReplyPiece + 1), damaged + "a piece of 1048577 bytes"},
        {"a piece of negative length", start + frame + "B" + N(-5), damaged + "a piece of -5 bytes"},
        {"an end of unknown kind", start + "E\x03", damaged + "an end of unknown kind"},
        {"something after the end", start + ReplyEnd(ScanReplyEnd::Done, "") + "D",
         damaged + "something follows its end"},
        {"more devices than a list holds", devices, damaged + "more than 1024 devices"},
        {"a fourth frame", start + colour(F::Red) + colour(F::Green) + colour(F::Blue) + colour(F::Red),
         "the scanner sent too many frames"},
        // Each frame is held to what it declared, to the largest picture a
        // scan may give, and to what the decoder reads, as it comes.
        {"bytes past the frame's declared size", pastItsSize, damaged + "more bytes than its frame declares"},
        {"a frame whose lines make more pixels than a picture may have", start + frame, unreadable + "picture too large",
         3},
        {"a frame higher than a picture may be", start + ReplyFrame({F::Gray, true, 1, 1, kMostScanPixelsPerSide + 1, 8}),
         unreadable + "picture too large"},
        {"lines of unknown count past the most pixels", start + ReplyFrame({F::Gray, true, 1, 1, -1, 8}) +
                                                            Bytes({1, 2, 3}) + Bytes({4, 5}),
         tooLarge, 4},
        {"declared lines past the bytes of the largest picture", start + ReplyFrame({F::Gray, true, 100, 1, 1, 8}),
         unreadable + "picture too large", 2},
        {"colour frames past the bytes of the largest picture",
         start + colour(F::Red, 5, 1, -1) + Bytes(std::vector<uint8_t>(10)) + colour(F::Green, 5, 1, -1) +
             Bytes(std::vector<uint8_t>(5)),
         tooLarge, 2},
        {"a depth the decoder does not read", start + ReplyFrame({F::Gray, true, 1, 1, 1, 7}),
         unreadable + "unsupported depth 7"},
        {"lines shorter than their pixels", start + ReplyFrame({F::Rgb, true, 2, 1, 1, 8}),
         unreadable + "lines shorter than their pixels"},
        {"no lines", start + ReplyFrame({F::Gray, true, 1, 1, 0, 8}), unreadable + "no lines"},
        {"a grey frame after another", start + ReplyFrame({F::Gray, false, 1, 1, 1, 8}) + frame,
         unreadable + "a grey or colour frame among others"},
        {"a colour twice", start + colour(F::Red) + colour(F::Red), unreadable + "colour frames that do not fit together"},
        {"colours of different widths", start + colour(F::Red) + colour(F::Green, 2, 2),
         unreadable + "colour frames of different widths"},
    };
    // Each case must be refused alike, read a byte at a time and read at once.
    for (const Case& c : cases) {
        for (const size_t piece : {size_t{1}, size_t{0}}) {
            SCOPED_TRACE(std::string(c.name) + (piece ? ", a byte at a time" : ", at once"));
            ScanReplyReader reader = Read(c.bytes, piece, c.mostPixels);
            EXPECT_EQ(reader.Refusal(), c.refusal);
            // After a refusal the reader takes nothing more: a well-formed end is rejected and the
            // reply stays as it was.
            const ScanReply before = reader.Reply();
            const std::string more = ReplyEnd(ScanReplyEnd::Done, "");
            EXPECT_FALSE(reader.Take(reinterpret_cast<const uint8_t*>(more.data()), more.size()));
            EXPECT_TRUE(reader.Reply() == before);
        }
    }
    // What came before the refusal stays: the frame's first bytes, every
    // device of a full list.
    EXPECT_EQ(Read(pastItsSize).Reply().frames.at(0).bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(Read(devices).Reply().devices.size(), kMostReplyDevices);
}

// A frame of unknown length may fill the most lines a picture may have at
// its width, and the reader holds no more memory for it than that.
TEST(ScanReply, AFrameOfUnknownLengthTakesTheMostLinesAPictureMayHaveAndNoMore) {
    // most is the byte limit that MostScanFrameBytes must give for the frame's parameters and the
    // pixel limit.
    struct Case {
        const char* name;
        ScanFrameParameters frame;
        int64_t mostPixels;
        size_t most;  // bytes
    };
    // Derived as lines allowed times bytes per line: 1000 pixels at 10 a line allow 100 lines, so
    // 100 × 12 = 1200 bytes, and 100 × 60 = 6000 for colour at 16 bits; with a pixel limit of
    // 2^40, one pixel a line is capped at kMostScanPixelsPerSide lines of one byte.
    const Case cases[] = {
        {"grey, the pixel rule", {F::Gray, true, 12, 10, -1, 8}, 1000, 100 * 12},
        {"colour of 16 bits", {F::Rgb, true, 60, 10, -1, 16}, 1000, 100 * 60},
        {"one pixel a line, the most lines", {F::Gray, true, 1, 1, -1, 8}, int64_t{1} << 40, kMostScanPixelsPerSide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MostScanFrameBytes(c.frame, c.mostPixels), static_cast<int64_t>(c.most));
        const std::vector<uint8_t> all(c.most, 0x55);
        const std::string head = ReplyStart() + ReplyFrame(c.frame);
        // Pieces of 7 bytes: the frame grows many times.
        std::string bytes = head;
        // Records of 7 bytes, the last holding what is left, make the reader extend the frame many
        // times.
        for (size_t at = 0; at < all.size(); at += 7) bytes += ReplyBytes(all.data() + at, std::min<size_t>(7, all.size() - at));
        // Read 4096 bytes at a time and ended with Done, so a frame at exactly its limit is
        // accepted.
        ScanReplyReader reader = Read(bytes + ReplyEnd(ScanReplyEnd::Done, ""), 4096, c.mostPixels);
        ASSERT_EQ(reader.Refusal(), "");
        const std::vector<uint8_t>& held = reader.Reply().frames.at(0).bytes;
        EXPECT_EQ(held.size(), c.most);
        // A capacity of at most the limit shows the reader reserved nothing beyond what a picture
        // may hold.
        EXPECT_LE(held.capacity(), c.most);
        // The frame decodes under the same pixel limit the reader used.
        EXPECT_FALSE(DecodeScanFrames(reader.Reply().frames, c.mostPixels).image.isNull());
        // One byte more is too many.
        EXPECT_EQ(Read(bytes + Bytes({1}), 4096, c.mostPixels).Refusal(), "the scanned picture is too large");
    }
}

}  // namespace
}  // namespace dw
