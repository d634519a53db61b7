/*
 * Reads the settings needed at start-up into a StartupSettings, writing a default back for each of
 * three keys found empty, and picks the printer to show first from the system's list.
 */
#include "app/core/StartupSettings.h"

#include "platform/Settings.h"

namespace dw {

namespace {

// The default is written back only when the store was read without problem. Only the first write
// failure's reason is kept.
std::string ReadOrDefault(SettingsStore& store, const char* key, const std::string& fallback, StartupSettings& s) {
    std::string value = ReadSetting(store, kSettingsSection, key);
    if (value.empty()) {
        value = fallback;
        std::string why;
        if (s.ReadProblem.empty() && !WriteSetting(store, kSettingsSection, key, value, &why) &&
            s.WriteProblem.empty()) {
            s.WriteProblem = why;
        }
    }
    return value;
}

}  // namespace

StartupSettings ReadStartupSettings(SettingsStore& store, const std::string& defaultBackupFolder) {
    StartupSettings s;
    s.ReadProblem = store.ReadProblem();
    const std::string version = ReadSetting(store, kSettingsSection, "TranslatorVersion");
    // No version, or 11.1, gives 11.1, and 10.4 to 10.6 are kept. Any other value leaves
    // ExportVersion at its default.
    if (version.empty() || version == "11.1") {
        s.ExportVersion = "11.1";
    } else if (version == "10.6" || version == "10.5" || version == "10.4") {
        s.ExportVersion = version;
    }
    // Only the exact text "True" turns it on.
    s.SixKeyMode = ReadSetting(store, kSettingsSection, "SIXKEY") == "True";
    s.EmbosserName = ReadOrDefault(store, "EMBOSSER", kNoEmbosserSelected, s);
    s.BackupFolder = ReadOrDefault(store, "DOTWRIGHTPATH", defaultBackupFolder, s);
    s.EmbosserPort = ReadOrDefault(store, "EMBOSSERPORT", kDefaultPort, s);
    s.EmbosserDevice = ReadSetting(store, kSettingsSection, "DEVICE");
    return s;
}

int PortOption(const std::string& port) {
    if (port == "LPT1:") return 1;
    if (port == "LPT2:") return 2;
    if (port == "COM1:") return 3;
    if (port == "COM2:") return 4;
    // Any port other than the four named ones gives option 5.
    return 5;
}

// An empty list leaves the choice at its defaults; otherwise the first printer is shown. Only with
// port "WINDEV" is the saved device shown and recorded, at its last match: printers {A, B, A} with
// device A give 2.
PrinterChoice ChooseStartupPrinter(const std::vector<std::string>& printers, const std::string& device,
                                   const std::string& port) {
    PrinterChoice choice;
    if (printers.empty()) return choice;
    choice.shown = 0;
    int saved = -1;
    for (size_t i = 0; i < printers.size(); ++i) {
        if (printers[i] == device) saved = static_cast<int>(i);
    }
    if (port == "WINDEV" && saved >= 0) {
        choice.shown = saved;
        choice.EmbosserDeviceIndex = saved;
    }
    return choice;
}

}  // namespace dw
