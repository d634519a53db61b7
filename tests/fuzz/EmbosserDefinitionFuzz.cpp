// Embosser definition files: the input up to its first NUL byte is a
// definition file, the rest a value. Every key the program reads gives at
// most 127 characters and a control string without its braces; the value,
// written into one key, reads back as written (cut at 127 characters) and
// leaves every other key as it was, or, holding a line break or making the
// file larger than is read, is refused and leaves the file as it was. As an embosser name it never leads out of the
// Embossers folder.
#include <vector>

#include "FuzzSupport.h"
#include "documents/core/EmbosserDefinition.h"

namespace {

struct Key {
    const char* section;
    const char* key;
};

constexpr Key kKeys[] = {
    {"NAME", "DESCRIPTION"},           {"FORMAT", "HORIZONTAL"},           {"FORMAT", "VERTICAL"},
    {"FORMAT", "RESOLUTION"},          {"FORMAT", "ORIENTATION"},          {"EMBOSSER CONTROL", "GRAPHICS ON"},
    {"EMBOSSER CONTROL", "GRAPHICS OFF"}, {"EMBOSSER CONTROL", "RESOLUTION1"}, {"EMBOSSER CONTROL", "RESOLUTION2"},
    {"EMBOSSER CONTROL", "RESOLUTION3"}, {"EMBOSSER CONTROL", "DATA MODE"},
};

std::vector<std::string> AllValues(const std::string& file) {
    std::vector<std::string> values;
    for (const Key& k : kKeys) values.push_back(dw::ReadEdfValue(k.section, k.key, file));
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dw;
    const fuzz::Split input = fuzz::SplitAtNul(fuzz::Bytes(data, size));
    const std::string file = fuzz::ScratchFile("Model.EDF", input.head);
    const std::vector<std::string> before = AllValues(file);
    for (size_t k = 0; k < std::size(kKeys); ++k) {
        DW_FUZZ_CHECK(before[k].size() <= kMaxEdfValueLength);
        if (std::string_view(kKeys[k].section) != kEmbosserControlSection) continue;
        const std::string control = ReadControlString(kKeys[k].key, file);
        DW_FUZZ_CHECK(control == (before[k].size() > 2 ? before[k].substr(1, before[k].size() - 2) : ""));
    }
    LoadDefinitionValues(file, true);
    LoadControlValues(file);

    const std::string value(input.tail);
    const size_t target = size % std::size(kKeys);
    const auto bytesBefore = ReadWholeFile(file);
    const bool written = WriteEdfValue(kKeys[target].section, kKeys[target].key, value, file);
    const bool oneLine = value.find_first_of("\r\n") == std::string::npos;
    if (!written) {
        DW_FUZZ_CHECK(ReadWholeFile(file) == bytesBefore);
        DW_FUZZ_CHECK(!oneLine || fuzz::PastProfileLimit(*bytesBefore, value));
    } else {
        DW_FUZZ_CHECK(oneLine && ReadWholeFile(file)->size() <= kMaxProfileFileBytes);
        std::vector<std::string> after = AllValues(file);
        DW_FUZZ_CHECK(after[target] == value.substr(0, kMaxEdfValueLength));
        for (size_t k = 0; k < std::size(kKeys); ++k) DW_FUZZ_CHECK(k == target || after[k] == before[k]);
    }

    const std::string path = EmbosserDefinitionPath(fuzz::ScratchFolder() + "/", value);
    if (value.find_first_of("/\\") != std::string::npos) {
        DW_FUZZ_CHECK(path.empty());
    } else {
        DW_FUZZ_CHECK(path.rfind(fuzz::ScratchFolder() + "/", 0) == 0);
        DW_FUZZ_CHECK(path.find('/', fuzz::ScratchFolder().size() + 1) == std::string::npos);
    }
    DW_FUZZ_CHECK(UsableEmbosserName(value, {"Model"}) == (value == "Model" ? "Model" : "No Embosser Selected"));
    return 0;
}
