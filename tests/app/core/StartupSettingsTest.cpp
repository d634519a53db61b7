/*
 * Checks how start-up settings are read from a settings store, and how two choices made from them
 * are worked out. ReadStartupSettings takes stored values as they are, fills in defaults for
 * missing ones, and writes three of those defaults back only when the store was read without a
 * problem. Read and write problems come back in the result for a message. PortOption and
 * ChooseStartupPrinter are pure functions: one of them maps a port name to a number, the other
 * finds the saved printer in a list.
 */
#include "app/core/StartupSettings.h"

#include <gtest/gtest.h>

#include "platform/Settings.h"

namespace dw {
namespace {

// An empty store: the fallback folder passed in becomes the backup folder, and only the embosser
// name, the backup folder and the port are written back, not the version, six-key mode or device.
TEST(StartupSettings, AFirstRunWritesExactlyTheThreeDefaults) {
    FakeSettingsStore store;
    const StartupSettings s = ReadStartupSettings(store, "/home/ann/.local/state/Dotwright");
    EXPECT_EQ(s.ExportVersion, "11.1");
    EXPECT_FALSE(s.SixKeyMode);
    EXPECT_EQ(s.EmbosserName, "No Embosser Selected");
    EXPECT_EQ(s.BackupFolder, "/home/ann/.local/state/Dotwright");
    EXPECT_EQ(s.EmbosserPort, "LPT1:");
    EXPECT_EQ(s.EmbosserDevice, "");
    EXPECT_EQ(store.written, (std::map<std::string, std::string>{
                                 {"SETTINGS/DOTWRIGHTPATH", "/home/ann/.local/state/Dotwright"},
                                 {"SETTINGS/EMBOSSER", "No Embosser Selected"},
                                 {"SETTINGS/EMBOSSERPORT", "LPT1:"}}));
}

// Settings that are there but not read are left alone: the user's own file
// is not replaced by defaults. Defaults that cannot be written are used all
// the same, and the first reason is kept for the message.
TEST(StartupSettings, DefaultsAreWrittenBackOnlyToAStoreThatWasRead) {
    // The write problem is expected only when writes were tried, so the "neither" case has an
    // empty one: a store that could not be read is never written to, so no write can fail.
    const struct {
        const char* what;
        const char* readProblem;
        bool failWrites;
        const char* writeProblem;
    } cases[] = {
        {"read and written", "", false, ""},
        {"not read", "File too large", false, ""},
        {"not written", "", true, "Permission denied"},
        {"neither", "Is a directory", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSettingsStore store;
        store.readProblem = c.readProblem;
        store.failWrites = c.failWrites;
        store.failReason = "Permission denied";
        const StartupSettings s = ReadStartupSettings(store, "/backup");
        EXPECT_EQ(s.ReadProblem, c.readProblem);
        EXPECT_EQ(s.WriteProblem, c.writeProblem);
        // Three defaults are written only when the read went through and writes succeed; in every
        // other case the store is left with no entries.
        EXPECT_EQ(store.written.size(), *c.readProblem || c.failWrites ? 0u : 3u);
        EXPECT_EQ(s.EmbosserName, "No Embosser Selected");
        EXPECT_EQ(s.BackupFolder, "/backup");
        EXPECT_EQ(s.EmbosserPort, "LPT1:");
    }
}

TEST(StartupSettings, StoredValuesAreTakenAndNothingIsWritten) {
    FakeSettingsStore store;
    WriteSetting(store, "SETTINGS", "TranslatorVersion", "10.6");
    WriteSetting(store, "SETTINGS", "SIXKEY", "True");
    WriteSetting(store, "SETTINGS", "EMBOSSER", "Big Embosser");
    WriteSetting(store, "SETTINGS", "DOTWRIGHTPATH", "/data/Backup");
    WriteSetting(store, "SETTINGS", "EMBOSSERPORT", "WINDEV");
    WriteSetting(store, "SETTINGS", "DEVICE", "Queue2");
    // A snapshot of what the setup wrote, so any write made by the read itself shows up as a
    // difference.
    const auto before = store.written;
    const StartupSettings s = ReadStartupSettings(store, "/unused");
    EXPECT_EQ(store.written, before);
    EXPECT_EQ(s.ExportVersion, "10.6");
    EXPECT_TRUE(s.SixKeyMode);
    EXPECT_EQ(s.EmbosserName, "Big Embosser");
    EXPECT_EQ(s.BackupFolder, "/data/Backup");
    EXPECT_EQ(s.EmbosserPort, "WINDEV");
    EXPECT_EQ(s.EmbosserDevice, "Queue2");
}

// A version outside the known set gives an empty export version, and six-key mode is off for any
// spelling but "True", here the lower-case "true".
TEST(StartupSettings, UnknownVersionChecksNoItemAndSixKeyNeedsExactTrue) {
    FakeSettingsStore store;
    WriteSetting(store, "SETTINGS", "TranslatorVersion", "9.9");
    WriteSetting(store, "SETTINGS", "SIXKEY", "true");
    const StartupSettings s = ReadStartupSettings(store, "/x");
    EXPECT_EQ(s.ExportVersion, "");
    EXPECT_FALSE(s.SixKeyMode);
}

// The four known port names give 1 to 4. Anything else gives 5, including a known name in lower
// case.
TEST(StartupSettings, PortOptions) {
    EXPECT_EQ(PortOption("LPT1:"), 1);
    EXPECT_EQ(PortOption("LPT2:"), 2);
    EXPECT_EQ(PortOption("COM1:"), 3);
    EXPECT_EQ(PortOption("COM2:"), 4);
    EXPECT_EQ(PortOption("WINDEV"), 5);
    EXPECT_EQ(PortOption("com2:"), 5);
}

// The saved printer's index is used only when the port is WINDEV. Another port, or a name not in
// the list, gives 0, and an empty list gives -1.
TEST(StartupSettings, SavedPrinterIsShownOnlyForPrinterEmbossing) {
    const std::vector<std::string> printers = {"First", "Second", "Third"};
    PrinterChoice c = ChooseStartupPrinter(printers, "Second", "WINDEV");
    EXPECT_EQ(c.shown, 1);
    EXPECT_EQ(c.EmbosserDeviceIndex, 1);
    c = ChooseStartupPrinter(printers, "Second", "LPT1:");
    EXPECT_EQ(c.shown, 0);
    EXPECT_EQ(c.EmbosserDeviceIndex, 0);
    c = ChooseStartupPrinter(printers, "Gone", "WINDEV");
    EXPECT_EQ(c.shown, 0);
    EXPECT_EQ(c.EmbosserDeviceIndex, 0);
    EXPECT_EQ(ChooseStartupPrinter({}, "Second", "WINDEV").shown, -1);
}

}  // namespace
}  // namespace dw
