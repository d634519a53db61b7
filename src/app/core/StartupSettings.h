// What start-up takes from the settings store, with the defaults it writes
// back on a first run.
#pragma once

#include <string>
#include <vector>

#include "documents/core/EmbosserDefinition.h"
#include "platform/SettingsStore.h"

namespace dw {

inline constexpr const char* kDefaultPort = "LPT1:";

struct StartupSettings {
    // The export-version item to check: "11.1", "10.6", "10.5", "10.4", or ""
    // for none (a stored value the program does not know).
    std::string ExportVersion;
    bool SixKeyMode = false;
    std::string EmbosserName;
    std::string BackupFolder;
    std::string EmbosserPort;
    std::string EmbosserDevice;
    // Why the store's settings were not read (every value above is then a
    // default, and none was written back); "" when they were.
    std::string ReadProblem;
    // Why the first default written back could not be kept; "" when each was.
    std::string WriteProblem;
};

// Reads TranslatorVersion, SIXKEY, EMBOSSER, DOTWRIGHTPATH, EMBOSSERPORT and
// DEVICE. An empty EMBOSSER, DOTWRIGHTPATH or EMBOSSERPORT gets its default
// ("No Embosser Selected", defaultBackupFolder, "LPT1:"), which is written
// back, unless the store's settings are there but not read: the user's own
// file is then left as it is. The other keys are never written here.
StartupSettings ReadStartupSettings(SettingsStore& store, const std::string& defaultBackupFolder);

// The port option of the advanced embosser setup for a port text: 1 "LPT1:",
// 2 "LPT2:", 3 "COM1:", 4 "COM2:", 5 anything else (a printer).
int PortOption(const std::string& port);

// The printer that the printer list shows at start-up: the first one, or the
// saved device when embossing goes to a printer ("WINDEV") and it is installed
// (the last of equal names). index is the shown entry counted from 0; -1 with
// an empty list.
struct PrinterChoice {
    int shown = -1;
    int EmbosserDeviceIndex = 0;
};
PrinterChoice ChooseStartupPrinter(const std::vector<std::string>& printers, const std::string& device,
                                   const std::string& port);

}  // namespace dw
