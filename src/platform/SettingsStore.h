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
    // Stores the value, replacing an older one. False when it could not be
    // kept; `why` then says why, in the system's words ("Permission denied").
    bool Write(std::string_view section, std::string_view key, std::string_view value,
               std::string* why = nullptr) {
        return Keep(section, key, value, why);
    }
    // Why the settings kept from earlier runs are not read ("File too
    // large"); "" when they are, or when none were kept yet.
    virtual std::string ReadProblem() { return {}; }
    // Where the settings are kept, as a message names it (a file's path).
    virtual std::string Location() const = 0;

protected:
    virtual bool Keep(std::string_view section, std::string_view key, std::string_view value,
                      std::string* why) = 0;
};

// The store of a Linux desktop: the INI file
// $XDG_CONFIG_HOME/Dotwright/Dotwright.ini (~/.config when unset).
class IniSettingsStore : public SettingsStore {
public:
    // The store in the given file.
    explicit IniSettingsStore(std::string path);
    // The user's own store of the program; "" when the user has no home
    // folder (UserFolders.h).
    static std::string DefaultPath();

    std::string Read(std::string_view section, std::string_view key) override;
    std::string ReadProblem() override;
    std::string Location() const override { return path_; }

    const std::string& Path() const { return path_; }

protected:
    // The file's folder is made, private to the user, when it is missing.
    bool Keep(std::string_view section, std::string_view key, std::string_view value, std::string* why) override;

private:
    std::string path_;
};

// A store in memory for tests; it records the keys as they were written.
class FakeSettingsStore : public SettingsStore {
public:
    std::string Read(std::string_view section, std::string_view key) override;
    std::string ReadProblem() override { return readProblem; }
    std::string Location() const override { return location; }

    // "SECTION/KEY" of every key written, with its case, and the value.
    std::map<std::string, std::string> written;
    // Every write fails, for this reason.
    bool failWrites = false;
    std::string failReason = "No space left on device";
    // Why the settings are not read ("" when they are).
    std::string readProblem;
    std::string location = "/home/user/.config/Dotwright/Dotwright.ini";

protected:
    bool Keep(std::string_view section, std::string_view key, std::string_view value, std::string* why) override;
};

}  // namespace dw
