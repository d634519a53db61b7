#include "app/core/Settings.h"

#include "app/core/AsciiText.h"

namespace dw {

std::string ReadSetting(SettingsStore& store, std::string_view section, std::string_view key) {
    return store.Read(section, AsciiLower(key));
}

bool WriteSetting(SettingsStore& store, std::string_view section, std::string_view key,
                  std::string_view value) {
    return store.Write(section, AsciiUpper(key), value);
}

}  // namespace dw
