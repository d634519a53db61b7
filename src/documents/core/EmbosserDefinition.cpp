/*
 * Finds, lists, reads and writes embosser definition files. Lookup goes through DefinitionPath,
 * which tries the exact NAME.EDF first and falls back to a folder listing. ListEmbossersFolder
 * gives that listing and the sorted names. Reads take the whole file once into an EdfText, after
 * which EdfValue and ControlString pull single keys; the Save functions make one
 * ProfileFile::Write call per key.
 */
#include "documents/core/EmbosserDefinition.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ground/core/AsciiText.h"
#include "ground/core/FileIo.h"
#include "ground/core/ProfileFile.h"

namespace dw {

namespace {

constexpr std::string_view kEdfExtension = ".edf";

// ASCII case-blind name order, byte order between names that differ only in
// case, so that the order is total and the same on every run.
bool NameOrder(const std::string& a, const std::string& b) {
    // Example: "abc" and "ABC" lower to the same text, so byte order decides, and "ABC" comes
    // first because 'A' is 65 and 'a' is 97.
    const std::string la = AsciiLower(a), lb = AsciiLower(b);
    return la != lb ? la < lb : a < b;
}

bool HasEdfExtension(std::string_view file) {
    // The size test keeps substr from starting past the end; "x.EdF" matches and ".ed" does not.
    return file.size() >= kEdfExtension.size() &&
           SameIgnoringCase(file.substr(file.size() - kEdfExtension.size()), kEdfExtension);
}

bool HoldsPathSeparator(std::string_view name) { return name.find_first_of("/\\") != std::string_view::npos; }

// The folder is listed only when there is no file named exactly NAME.EDF.
template <typename Listing>
std::string DefinitionPath(const std::string& embossersFolder, std::string_view name, Listing listing) {
    if (HoldsPathSeparator(name)) return {};
    const std::string exact = embossersFolder + std::string(name) + ".EDF";
    if (PathExists(exact)) return exact;
    // For the lambda that lists the folder, the result is a temporary whose life this const
    // reference extends. The other overload hands back the caller's listing. Either way the folder
    // is looked at only when the exact name is missing.
    const EmbossersListing& listed = listing();
    for (const std::string& file : listed.edfEntries) {
        // Every entry here already ends in .edf in some case, so equal length plus an exact,
        // case-sensitive prefix means only the extension's case differs. The first such entry in
        // folder order wins, even a non-regular one.
        if (file.size() == name.size() + kEdfExtension.size() && file.compare(0, name.size(), name) == 0) {
            return embossersFolder + file;
        }
    }
    // With no match, the exact path is still returned though it does not exist; reading it gives
    // an EdfText with no values.
    return exact;
}

}  // namespace

std::string EmbossersFolderOf(const std::string& applicationFolder) {
    std::string folder = applicationFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "Embossers/";
}

std::string EmbosserDefinitionPath(const std::string& embossersFolder, std::string_view name) {
    return DefinitionPath(embossersFolder, name, [&] { return ListEmbossersFolder(embossersFolder); });
}

std::string EmbosserDefinitionPath(const std::string& embossersFolder, std::string_view name,
                                   const EmbossersListing& listing) {
    return DefinitionPath(embossersFolder, name, [&]() -> const EmbossersListing& { return listing; });
}

std::string UsableEmbosserName(const std::string& stored, const std::vector<std::string>& listed) {
    if (!HoldsPathSeparator(stored) && std::find(listed.begin(), listed.end(), stored) != listed.end()) return stored;
    return kNoEmbosserSelected;
}

EdfText ReadEdfText(const std::string& file) {
    return {ReadWholeFile(file, kMaxProfileFileBytes).value_or(std::string())};
}

std::string EdfValue(const EdfText& edf, std::string_view section, std::string_view key) {
    std::string value;
    if (!ProfileFile::Find(edf.text, section, AsciiLower(key), &value)) return {};
    if (value.size() > kMaxEdfValueLength) value.resize(kMaxEdfValueLength);
    return value;
}

std::string ReadEdfValue(std::string_view section, std::string_view key, const std::string& file) {
    return EdfValue(ReadEdfText(file), section, key);
}

bool WriteEdfValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file) {
    // A line break is refused there: it would end the value early and turn
    // the rest into lines of their own, which could read as other keys.
    return ProfileFile::Write(file, section, AsciiUpper(key), value);
}

std::string StripControlString(std::string_view stored) {
    // Neither end is checked for being a brace: "{}" and shorter give "", while "{A}" and "xAy"
    // both give "A".
    if (stored.size() <= 2) return {};
    return std::string(stored.substr(1, stored.size() - 2));
}

// An empty text is stored as "{}", which StripControlString turns back into "", so storing then
// stripping returns any text unchanged.
std::string StoredControlString(std::string_view text) { return "{" + std::string(text) + "}"; }

std::string ControlString(const EdfText& edf, std::string_view key) {
    return StripControlString(EdfValue(edf, kEmbosserControlSection, key));
}

std::string ReadControlString(std::string_view key, const std::string& file) {
    return ControlString(ReadEdfText(file), key);
}

EmbossersListing ListEmbossersFolder(const std::string& embossersFolder) {
    EmbossersListing listing;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(embossersFolder, ec);
    if (ec) return listing;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string file = it->path().filename().string();
        if (!HasEdfExtension(file)) continue;
        listing.edfEntries.push_back(file);
        // An entry that is not a regular file, or whose type cannot be read, stays in edfEntries
        // for the case-blind lookup but is not offered as a name.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        listing.names.push_back(file.substr(0, file.size() - kEdfExtension.size()));
    }
    // An error in advancing is caught at the top of the body or here; the names are then dropped
    // and listed stays false, but edfEntries keeps what was read.
    if (ec) {
        listing.names.clear();
        return listing;
    }
    // Only names are sorted; edfEntries keeps the folder's order, which DefinitionPath uses to
    // choose among matches.
    std::sort(listing.names.begin(), listing.names.end(), NameOrder);
    listing.listed = true;
    return listing;
}

bool ListEmbossers(const std::string& embossersFolder, std::vector<std::string>* names) {
    EmbossersListing listing = ListEmbossersFolder(embossersFolder);
    *names = std::move(listing.names);
    return listing.listed;
}

int EmbosserDefinitionValues::ResolutionOption() const {
    // Exact strings only: " 1" or "01" gives 0.
    if (Resolution == "1") return 1;
    if (Resolution == "2") return 2;
    if (Resolution == "3") return 3;
    return 0;
}

EmbosserDefinitionValues LoadDefinitionValues(const EdfText& edf, bool defaultDots100) {
    EmbosserDefinitionValues v;
    v.Description = EdfValue(edf, kNameSection, "DESCRIPTION");
    v.HDots = EdfValue(edf, kFormatSection, "HORIZONTAL");
    v.VDots = EdfValue(edf, kFormatSection, "VERTICAL");
    v.Orientation = EdfValue(edf, kFormatSection, "ORIENTATION");
    v.Resolution = EdfValue(edf, kFormatSection, "RESOLUTION");
    // Only empty values get the default; a non-numeric value is kept as stored.
    if (defaultDots100) {
        if (v.HDots.empty()) v.HDots = "100";
        if (v.VDots.empty()) v.VDots = "100";
    }
    return v;
}

EmbosserDefinitionValues LoadDefinitionValues(const std::string& file, bool defaultDots100) {
    return LoadDefinitionValues(ReadEdfText(file), defaultDots100);
}

bool SaveDefinitionValues(const std::string& file, const EmbosserDefinitionValues& values) {
    // The && chain stops at the first failing write, and the keys written before it stay written.
    return WriteEdfValue(kFormatSection, "HORIZONTAL", values.HDots, file) &&
           WriteEdfValue(kFormatSection, "VERTICAL", values.VDots, file) &&
           WriteEdfValue(kFormatSection, "RESOLUTION", values.Resolution, file) &&
           WriteEdfValue(kFormatSection, "ORIENTATION", values.Orientation, file) &&
           WriteEdfValue(kNameSection, "DESCRIPTION", values.Description, file);
}

EmbosserControlValues LoadControlValues(const std::string& file) {
    const EdfText edf = ReadEdfText(file);
    EmbosserControlValues v;
    v.GraphON = ControlString(edf, "GRAPHICS ON");
    v.GraphOFF = ControlString(edf, "GRAPHICS OFF");
    v.Res1 = ControlString(edf, "RESOLUTION1");
    v.Res2 = ControlString(edf, "RESOLUTION2");
    v.Res3 = ControlString(edf, "RESOLUTION3");
    // Case-sensitive: "raw" or "RAW" reads as Normal.
    v.Raw = EdfValue(edf, kEmbosserControlSection, "DATA MODE") == "Raw";
    return v;
}

bool SaveControlValues(const std::string& file, const EmbosserControlValues& values) {
    const std::string_view section = kEmbosserControlSection;
    // Each string is wrapped back in braces, so an empty field is stored as "{}".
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
