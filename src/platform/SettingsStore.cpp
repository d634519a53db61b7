/*
 * Two SettingsStore implementations. One keeps values in an INI file at a fixed path, read and
 * written through ProfileFile. The other keeps them in a map for tests. The base class's Write
 * forwards to Keep, which each of them overrides.
 */
#include "platform/SettingsStore.h"

#include "ground/core/AsciiText.h"
#include "ground/core/FileIo.h"
#include "ground/core/ProfileFile.h"
#include "platform/UserFolders.h"

namespace dw {

IniSettingsStore::IniSettingsStore(std::string path) : path_(std::move(path)) {}

std::string IniSettingsStore::DefaultPath() { return SettingsFilePath(UserEnvironment::OfThisProcess()); }

std::string IniSettingsStore::Read(std::string_view section, std::string_view key) {
    return ProfileFile::Read(path_, section, key);
}

std::string IniSettingsStore::ReadProblem() { return ProfileFile::ReadProblem(path_); }

bool IniSettingsStore::Keep(std::string_view section, std::string_view key, std::string_view value,
                            std::string* why) {
    // An empty path is what DefaultPath gives without a home folder, so no file is written and the
    // reason says so.
    if (path_.empty()) {
        if (why) *why = "HOME is not set and the user database gives no home folder";
        return false;
    }
    const size_t slash = path_.rfind('/');
    // Folders are made only when the path has a parent other than the root. "/x.ini" gives slash 0
    // and skips MakeFolders.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path_.substr(0, slash), why)) return false;
    return ProfileFile::Write(path_, section, key, value, why);
}

std::string FakeSettingsStore::Read(std::string_view section, std::string_view key) {
    const std::string wanted = std::string(section) + "/" + std::string(key);
    for (const auto& [name, value] : written) {
        // The lookup ignores case, so a value kept as "SETTINGS/KEY" is found by Read("settings",
        // "key").
        if (SameIgnoringCase(name, wanted)) return value;
    }
    return {};
}

bool FakeSettingsStore::Keep(std::string_view section, std::string_view key, std::string_view value,
                             std::string* why) {
    if (failWrites) {
        if (why) *why = failReason;
        return false;
    }
    const std::string name = std::string(section) + "/" + std::string(key);
    // One entry per key whatever its case: an older spelling goes.
    std::erase_if(written, [&](const auto& entry) { return SameIgnoringCase(entry.first, name); });
    // The newest spelling is the one kept, so `written` shows each key as its last write gave it.
    written[name] = std::string(value);
    return true;
}

}  // namespace dw
