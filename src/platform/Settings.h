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

// True when the value can be kept: a setting is one line of the settings
// file, so it holds no carriage return and no line feed.
bool SettingCanHold(std::string_view value);

// What the user is told when a value holds a line break; what names the
// value ("The folder"), which the message quotes after it.
std::string LineBreakMessage(std::string_view what, std::string_view value);

// Stores the value under the key in upper case. False when the store could
// not keep it, or when it holds a line break (which could forge a key); `why`
// then says why.
bool WriteSetting(SettingsStore& store, std::string_view section, std::string_view key,
                  std::string_view value, std::string* why = nullptr);

// What the user is told, once in a run, when a setting could not be kept:
// the store's place and the reason.
std::string SettingsNotKeptMessage(std::string_view location, std::string_view why);

// What the user is told at start when the settings kept earlier are there but
// are not read: the store's place and the reason.
std::string SettingsNotReadMessage(std::string_view location, std::string_view why);

}  // namespace dw
