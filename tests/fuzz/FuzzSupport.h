// What the fuzz harnesses share: a check that stops the run on a broken
// property (a crash that libFuzzer and the replay both report), a scratch
// folder of the process for readers that take a path, splitting an input
// into parts, and the application object that drawing text needs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ground/core/FileIo.h"
#include "ground/core/ProfileFile.h"

namespace dw::fuzz {

// Stops with the broken property's text and line.
#define DW_FUZZ_CHECK(condition)                                                                    \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process under the temporary folder, made at the first
// call and removed with its files when the process ends.
const std::string& ScratchFolder();

// The path of a file of that name in the scratch folder, holding the bytes.
std::string ScratchFile(const std::string& name, std::string_view bytes);

// The input cut at its first NUL byte: the part before it and the rest after
// it (empty when there is no NUL).
struct Split {
    std::string_view head;
    std::string_view tail;
};
inline Split SplitAtNul(std::string_view input) {
    const size_t nul = input.find('\0');
    if (nul == std::string_view::npos) return {input, {}};
    return {input.substr(0, nul), input.substr(nul + 1)};
}

// True when a profile file of this text could pass the size that is read
// (kMaxProfileFileBytes) with the value written into it: the value, its key
// and a new section are more than the room left.
inline bool PastProfileLimit(std::string_view text, std::string_view value) {
    constexpr size_t kKeyAndSection = 64;
    return text.size() + value.size() + kKeyAndSection > kMaxProfileFileBytes;
}

// Makes the process's QGuiApplication, on the offscreen platform, once:
// pictures that draw text (metafiles) need fonts, which need it.
void StartGuiApplication();

}  // namespace dw::fuzz
