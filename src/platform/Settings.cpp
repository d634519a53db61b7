/*
 * Wraps a SettingsStore with the program's key spelling and its line-break check, and builds the
 * messages the user reads about settings. Reads pass the key in lower case and writes pass it in
 * upper case, so a store that ignores case finds both spellings. The messages name the store's
 * place and the reason the store gave.
 */
#include "platform/Settings.h"

#include "ground/core/AsciiText.h"
#include "ground/core/ProfileFile.h"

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
                  std::string_view value, std::string* why) {
    // The value is checked before the store is touched, so a rejected value leaves the file as it
    // was. The caller can explain the rejection with `why` or LineBreakMessage.
    if (!SettingCanHold(value)) {
        if (why) *why = "the value holds a line break";
        return false;
    }
    return store.Write(section, AsciiUpper(key), value, why);
}

namespace {

// "the file "..."", or "the settings file" when the store has no place.
std::string SettingsFileNamed(std::string_view location) {
    // An empty location is what an IniSettingsStore reports when the user has no home folder,
    // because its path is then "".
    if (location.empty()) return "the settings file";
    return "the file " + QuotedValue(location, kQuotedPathMost);
}

}  // namespace

std::string SettingsNotKeptMessage(std::string_view location, std::string_view why) {
    return "Your settings could not be stored in " + SettingsFileNamed(location) + " (" + std::string(why) +
           "), so the choices you make in this run are not kept for the next one. Check that the folder "
           "exists and that you may write to it.";
}

std::string SettingsNotReadMessage(std::string_view location, std::string_view why) {
    return "Your settings could not be read from " + SettingsFileNamed(location) + " (" + std::string(why) +
           "), so Dotwright starts with its default settings. The file is left as it is, and the choices you "
           "make while it cannot be read are not kept.";
}

}  // namespace dw
