// The program's reads and writes of its settings: application "Dotwright",
// keys asked for in lower case and stored in upper case, so a store that
// matches keys without regard to case finds "TranslatorVersion" again as
// "translatorversion".
#pragma once

#include <string>
#include <string_view>

#include "platform/SettingsStore.h"

namespace dw {

inline constexpr const char* kSettingsSection = "SETTINGS";

// The stored value; "" when the key was never written.
std::string ReadSetting(SettingsStore& store, std::string_view section, std::string_view key);

// Stores the value under the key in upper case. False when the store could
// not keep it.
bool WriteSetting(SettingsStore& store, std::string_view section, std::string_view key,
                  std::string_view value);

}  // namespace dw
