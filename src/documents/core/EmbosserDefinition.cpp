#include "documents/core/EmbosserDefinition.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/core/AsciiText.h"
#include "app/core/FileIo.h"
#include "app/core/ProfileFile.h"
#include "app/core/StartupSettings.h"

namespace dw {

namespace {

constexpr std::string_view kEdfExtension = ".edf";

// ASCII case-blind name order, byte order between names that differ only in
// case, so that the order is total and the same on every run.
bool NameOrder(const std::string& a, const std::string& b) {
    const std::string la = AsciiLower(a), lb = AsciiLower(b);
    return la != lb ? la < lb : a < b;
}

bool HasEdfExtension(std::string_view file) {
    return file.size() >= kEdfExtension.size() &&
           SameIgnoringCase(file.substr(file.size() - kEdfExtension.size()), kEdfExtension);
}

bool HoldsPathSeparator(std::string_view name) { return name.find_first_of("/\\") != std::string_view::npos; }

}  // namespace

std::string EmbossersFolderOf(const std::string& applicationFolder) {
    std::string folder = applicationFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "Embossers/";
}

std::string EmbosserDefinitionPath(const std::string& embossersFolder, std::string_view name) {
    if (HoldsPathSeparator(name)) return {};
    const std::string exact = embossersFolder + std::string(name) + ".EDF";
    if (PathExists(exact)) return exact;
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(embossersFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.size() == name.size() + kEdfExtension.size() && file.compare(0, name.size(), name) == 0 &&
            HasEdfExtension(file)) {
            return embossersFolder + file;
        }
    }
    return exact;
}

std::string UsableEmbosserName(const std::string& stored, const std::vector<std::string>& listed) {
    if (!HoldsPathSeparator(stored) && std::find(listed.begin(), listed.end(), stored) != listed.end()) return stored;
    return kNoEmbosserSelected;
}

std::string ReadEdfValue(std::string_view section, std::string_view key, const std::string& file) {
    std::string value = ProfileFile::Read(file, section, AsciiLower(key));
    if (value.size() > kMaxEdfValueLength) value.resize(kMaxEdfValueLength);
    return value;
}

bool WriteEdfValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file) {
    // A line break is refused there: it would end the value early and turn
    // the rest into lines of their own, which could read as other keys.
    return ProfileFile::Write(file, section, AsciiUpper(key), value);
}

std::string StripControlString(std::string_view stored) {
    if (stored.size() <= 2) return {};
    return std::string(stored.substr(1, stored.size() - 2));
}

std::string StoredControlString(std::string_view text) { return "{" + std::string(text) + "}"; }

std::string ReadControlString(std::string_view key, const std::string& file) {
    return StripControlString(ReadEdfValue(kEmbosserControlSection, key, file));
}

bool ListEmbossers(const std::string& embossersFolder, std::vector<std::string>* names) {
    names->clear();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(embossersFolder, ec);
    if (ec) return false;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string file = it->path().filename().string();
        if (!HasEdfExtension(file)) continue;
        names->push_back(file.substr(0, file.size() - kEdfExtension.size()));
    }
    if (ec) {
        names->clear();
        return false;
    }
    std::sort(names->begin(), names->end(), NameOrder);
    return true;
}

int EmbosserDefinitionValues::ResolutionOption() const {
    if (Resolution == "1") return 1;
    if (Resolution == "2") return 2;
    if (Resolution == "3") return 3;
    return 0;
}

EmbosserDefinitionValues LoadDefinitionValues(const std::string& file, bool defaultDots100) {
    EmbosserDefinitionValues v;
    v.Description = ReadEdfValue(kNameSection, "DESCRIPTION", file);
    v.HDots = ReadEdfValue(kFormatSection, "HORIZONTAL", file);
    v.VDots = ReadEdfValue(kFormatSection, "VERTICAL", file);
    v.Orientation = ReadEdfValue(kFormatSection, "ORIENTATION", file);
    v.Resolution = ReadEdfValue(kFormatSection, "RESOLUTION", file);
    if (defaultDots100) {
        if (v.HDots.empty()) v.HDots = "100";
        if (v.VDots.empty()) v.VDots = "100";
    }
    return v;
}

bool SaveDefinitionValues(const std::string& file, const EmbosserDefinitionValues& values) {
    return WriteEdfValue(kFormatSection, "HORIZONTAL", values.HDots, file) &&
           WriteEdfValue(kFormatSection, "VERTICAL", values.VDots, file) &&
           WriteEdfValue(kFormatSection, "RESOLUTION", values.Resolution, file) &&
           WriteEdfValue(kFormatSection, "ORIENTATION", values.Orientation, file) &&
           WriteEdfValue(kNameSection, "DESCRIPTION", values.Description, file);
}

EmbosserControlValues LoadControlValues(const std::string& file) {
    EmbosserControlValues v;
    v.GraphON = ReadControlString("GRAPHICS ON", file);
    v.GraphOFF = ReadControlString("GRAPHICS OFF", file);
    v.Res1 = ReadControlString("RESOLUTION1", file);
    v.Res2 = ReadControlString("RESOLUTION2", file);
    v.Res3 = ReadControlString("RESOLUTION3", file);
    v.Raw = ReadEdfValue(kEmbosserControlSection, "DATA MODE", file) == "Raw";
    return v;
}

bool SaveControlValues(const std::string& file, const EmbosserControlValues& values) {
    const std::string_view section = kEmbosserControlSection;
    return WriteEdfValue(section, "GRAPHICS ON", StoredControlString(values.GraphON), file) &&
           WriteEdfValue(section, "GRAPHICS OFF", StoredControlString(values.GraphOFF), file) &&
           WriteEdfValue(section, "RESOLUTION1", StoredControlString(values.Res1), file) &&
           WriteEdfValue(section, "RESOLUTION2", StoredControlString(values.Res2), file) &&
           WriteEdfValue(section, "RESOLUTION3", StoredControlString(values.Res3), file) &&
           SaveDataMode(file, values.Raw);
}

bool SaveDataMode(const std::string& file, bool raw) {
    return WriteEdfValue(kEmbosserControlSection, "DATA MODE", raw ? "Raw" : "Normal", file);
}

}  // namespace dw
