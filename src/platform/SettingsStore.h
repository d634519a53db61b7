// The per-user settings store: named text values by section and key, keys
// matched without regard to case, kept from one run to the next.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace dw {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The value of the key; "" when there is none.
    virtual std::string Read(std::string_view section, std::string_view key) = 0;
    // Stores the value, replacing an older one. False when it could not be kept.
    virtual bool Write(std::string_view section, std::string_view key, std::string_view value) = 0;
};

// The store of a Linux desktop: the INI file
// $XDG_CONFIG_HOME/Dotwright/Dotwright.ini (~/.config when unset).
class IniSettingsStore : public SettingsStore {
public:
    // The store in the given file.
    explicit IniSettingsStore(std::string path);
    // The user's own store of the program.
    static std::string DefaultPath();

    std::string Read(std::string_view section, std::string_view key) override;
    bool Write(std::string_view section, std::string_view key, std::string_view value) override;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A store in memory for tests; it records the keys as they were written.
class FakeSettingsStore : public SettingsStore {
public:
    std::string Read(std::string_view section, std::string_view key) override;
    bool Write(std::string_view section, std::string_view key, std::string_view value) override;

    // "SECTION/KEY" of every key written, with its case, and the value.
    std::map<std::string, std::string> written;
    bool failWrites = false;
};

}  // namespace dw
