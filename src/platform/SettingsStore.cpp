#include "platform/SettingsStore.h"

#include <cstdlib>

#include "app/core/AsciiText.h"
#include "app/core/FileIo.h"
#include "app/core/ProfileFile.h"

namespace dw {

IniSettingsStore::IniSettingsStore(std::string path) : path_(std::move(path)) {}

std::string IniSettingsStore::DefaultPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = JoinPath(home, ".config");
    } else {
        base = "/tmp";
    }
    return JoinPath(JoinPath(base, "Dotwright"), "Dotwright.ini");
}

std::string IniSettingsStore::Read(std::string_view section, std::string_view key) {
    return ProfileFile::Read(path_, section, key);
}

std::string IniSettingsStore::ReadProblem() { return ProfileFile::ReadProblem(path_); }

bool IniSettingsStore::Keep(std::string_view section, std::string_view key, std::string_view value,
                            std::string* why) {
    const size_t slash = path_.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path_.substr(0, slash), why)) return false;
    return ProfileFile::Write(path_, section, key, value, why);
}

std::string FakeSettingsStore::Read(std::string_view section, std::string_view key) {
    const std::string wanted = std::string(section) + "/" + std::string(key);
    for (const auto& [name, value] : written) {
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
    written[name] = std::string(value);
    return true;
}

}  // namespace dw
