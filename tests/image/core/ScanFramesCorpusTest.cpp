// Replays the scan-frame fuzz harness's seeds and reproducers, so a fault the
// fuzzer once found stays found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/ScanFramesFuzz.cpp"

namespace dw {
namespace {

TEST(ScanFramesFuzzCorpus, EveryInputDecodesOrIsRefused) {
    const auto folder = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" /
                        "corpus" / "ScanFrames";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fuzz::DecodeScanFramesInput(bytes.data(), bytes.size());
        ++inputs;
    }
    EXPECT_GE(inputs, 6);
}

}  // namespace
}  // namespace dw
