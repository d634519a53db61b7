// Picture files for the picture readers' tests, made field by field: headers
// of every kind, JPEG headers of any frame, real JPEGs through cjpeg, and
// PNGs of 16 bits a channel written row by row through libpng.
#pragma once

#include <QByteArray>
#include <QSysInfo>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <png.h>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ground/core/FileIo.h"
#include "image/ui/ImageTestSupport.h"

namespace dw::test {

// Bytes of a file header, written field by field.
struct Header {
    QByteArray bytes;
    Header& Text(const char* text) {
        bytes.append(text);
        return *this;
    }
    Header& Raw(QByteArray raw) {
        bytes.append(raw);
        return *this;
    }
    Header& Le(uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.append(static_cast<char>(value >> (8 * i) & 0xFF));
        return *this;
    }
    Header& Be(uint32_t value, int size) {
        for (int i = size - 1; i >= 0; --i) bytes.append(static_cast<char>(value >> (8 * i) & 0xFF));
        return *this;
    }
    // A PNG chunk: length, type, data and the CRC-32 of type and data.
    Header& PngChunk(const char* type, const QByteArray& data) {
        const QByteArray typed = QByteArray(type) + data;
        uint32_t crc = 0xFFFFFFFF;
        for (const char byte : typed) {
            crc ^= static_cast<uint8_t>(byte);
            for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
        }
        return Be(static_cast<uint32_t>(data.size()), 4).Raw(typed).Be(~crc, 4);
    }
    // A JPEG marker segment: the marker, its length and its bytes.
    Header& JpegSegment(uint8_t marker, const QByteArray& data) {
        return Be(0xFF00u | marker, 2).Be(static_cast<uint32_t>(data.size() + 2), 2).Raw(data);
    }
};

inline QByteArray PngHeader(uint32_t width, uint32_t height) {
    const QByteArray ihdr = Header{}.Be(width, 4).Be(height, 4).Raw(QByteArray("\x08\x00\x00\x00\x00", 5)).bytes;
    return Header{}.Raw(QByteArray("\x89PNG\r\n\x1a\n")).PngChunk("IHDR", ihdr).bytes;
}

// A JPEG's markers up to its first scan: a quantisation table, the frame
// (0xC0 baseline, 0xC2 progressive) whose colours have the given sampling
// (one grey colour by default), a Huffman table and the first scan's header,
// holding the first `inScan` colours (all of them when negative).
inline QByteArray JpegHeader(uint8_t frame, uint16_t width, uint16_t height,
                             const std::vector<uint8_t>& sampling = {0x11}, int inScan = -1) {
    Header h;
    h.Be(0xFFD8, 2).JpegSegment(0xDB, Header{}.Le(0, 1).Raw(QByteArray(64, 1)).bytes);
    Header sof;
    sof.Le(8, 1).Be(height, 2).Be(width, 2).Le(static_cast<uint32_t>(sampling.size()), 1);
    for (size_t colour = 0; colour < sampling.size(); ++colour) {
        sof.Le(static_cast<uint32_t>(colour + 1), 1).Le(sampling[colour], 1).Le(0, 1);
    }
    h.JpegSegment(frame, sof.bytes);
    // DC table 0: one code, one bit long, for differences of 0.
    h.JpegSegment(0xC4, Header{}.Le(0, 1).Le(1, 1).Raw(QByteArray(15, 0)).Le(0, 1).bytes);
    const int colours = inScan < 0 ? static_cast<int>(sampling.size()) : inScan;
    Header sos;
    sos.Le(static_cast<uint32_t>(colours), 1);
    for (int colour = 0; colour < colours; ++colour) sos.Le(static_cast<uint32_t>(colour + 1), 1).Le(0, 1);
    sos.Raw(frame == 0xC2 ? QByteArray(3, 0) : QByteArray("\x00\x3f\x00", 3));
    return h.JpegSegment(0xDA, sos.bytes).bytes;
}

// The same with its scan's data (zeros) and the end of the picture, as a
// whole file that libjpeg decodes.
inline QByteArray JpegFile(uint8_t frame, uint16_t width, uint16_t height, const std::vector<uint8_t>& sampling) {
    return JpegHeader(frame, width, height, sampling) + QByteArray(16, 0) + QByteArray("\xFF\xD9");
}

// WBMP's numbers: 7 bits a byte, the first byte the highest, the top bit
// set on every byte but the last.
inline QByteArray WbmpNumber(uint32_t value) {
    QByteArray bytes(1, static_cast<char>(value & 0x7F));
    for (value >>= 7; value; value >>= 7) bytes.prepend(static_cast<char>(0x80 | (value & 0x7F)));
    return bytes;
}

// A real JPEG that cjpeg (libjpeg-turbo-progs) makes with the given options
// ("-progressive", "-sample 1x1", "-grayscale", "-scans FILE") of a colour
// picture shading across and down; empty when cjpeg fails.
inline QByteArray CjpegBytes(int width, int height, const std::string& options) {
    TempFolder folder;
    const std::string out = folder.File("out.jpg");
    const bool made = WriteJpeg(out, width, height, 3, options, [&](int y, uint8_t* rgb) {
        for (int x = 0; x < width; ++x) {
            rgb[3 * x] = static_cast<uint8_t>(x * 255 / width);
            rgb[3 * x + 1] = static_cast<uint8_t>(y * 255 / height);
            rgb[3 * x + 2] = static_cast<uint8_t>((x + y) % 256);
        }
    });
    const std::optional<std::string> bytes = made ? ReadWholeFile(out) : std::nullopt;
    return bytes ? QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())) : QByteArray();
}

// A PNG of 16 bits a channel: `channels` values a pixel (1 grey, 2 grey and
// opacity, 3 colour, 4 colour and opacity), `row(y, values)` filling row y;
// interlaced (Adam7) when asked; `transparent`, when given, the colour (its
// first value alone for grey) that the file's tRNS chunk makes clear.
struct Png16 {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::function<void(int y, uint16_t* values)> row;
    bool interlaced = false;
    std::optional<std::array<uint16_t, 3>> transparent = {};
};

// Writes it through libpng a row at a time, so a picture of any size costs
// one row of memory (each pass of an interlaced one asks for every row).
inline bool WritePng16(const std::string& path, const Png16& picture) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint16_t> values(static_cast<size_t>(picture.width) * picture.channels);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    const int types[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA};
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 16,
                 types[picture.channels - 1], picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (picture.transparent) {
        png_color_16 clear{};
        clear.gray = (*picture.transparent)[0];
        clear.red = (*picture.transparent)[0];
        clear.green = (*picture.transparent)[1];
        clear.blue = (*picture.transparent)[2];
        png_set_tRNS(png, info, nullptr, 0, &clear);
    }
    png_write_info(png, info);
    // The values are in the machine's order, the file's are big-endian.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) png_set_swap(png);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < picture.height; ++y) {
            picture.row(y, values.data());
            png_write_row(png, reinterpret_cast<png_bytep>(values.data()));
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace dw::test
