/*
 * Wraps a SettingsStore: reads ask for the key in lower case, writes store it in upper case, and a
 * value the profile file cannot hold is refused.
 */
#include "app/core/Settings.h"

#include "app/core/AsciiText.h"
#include "app/core/ProfileFile.h"

namespace dw {

std::string ReadSetting(SettingsStore& store, std::string_view section, std::string_view key) {
    return store.Read(section, AsciiLower(key));
}

bool SettingCanHold(std::string_view value) { return ProfileFile::CanHold(value); }

std::string LineBreakMessage(std::string_view what, std::string_view value) {
    return std::string(what) + " " + QuotedValue(value, kQuotedPathMost) +
           " holds a line break (a carriage return or a line feed). Dotwright keeps it in its settings "
           "as one line of text, so it cannot be used, and nothing was changed.";
}

bool WriteSetting(SettingsStore& store, std::string_view section, std::string_view key,
                  std::string_view value) {
    // A refused value returns false before the store is touched.
    if (!SettingCanHold(value)) return false;
    return store.Write(section, AsciiUpper(key), value);
}

}  // namespace dw
