// The settings store: the input up to its first NUL byte is the settings
// file, the rest a value. Start-up reads the settings and writes back its
// defaults, or, when the file is too large to be read, says so and leaves it
// as it is; a second start-up reads the same choices and writes nothing. The
// value, written into a key, reads back as written, or, holding a line break
// or making the file larger than is read, is refused with a reason and the
// file stays as it was.
#include "FuzzSupport.h"
#include "app/core/StartupSettings.h"
#include "ground/core/ProfileFile.h"
#include "platform/Settings.h"
#include "platform/SettingsStore.h"

namespace {

bool Same(const dw::StartupSettings& a, const dw::StartupSettings& b) {
    return a.ExportVersion == b.ExportVersion && a.SixKeyMode == b.SixKeyMode && a.EmbosserName == b.EmbosserName &&
           a.BackupFolder == b.BackupFolder && a.EmbosserPort == b.EmbosserPort &&
           a.EmbosserDevice == b.EmbosserDevice;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dw;
    const fuzz::Split input = fuzz::SplitAtNul(fuzz::Bytes(data, size));
    const std::string path = fuzz::ScratchFile("Dotwright.ini", input.head);
    IniSettingsStore store(path);

    const StartupSettings first = ReadStartupSettings(store, "/home/user/backup");
    const auto afterFirst = ReadWholeFile(path);
    const StartupSettings second = ReadStartupSettings(store, "/home/user/backup");
    DW_FUZZ_CHECK(Same(first, second));
    DW_FUZZ_CHECK(ReadWholeFile(path) == afterFirst);
    const bool tooLarge = input.head.size() > kMaxProfileFileBytes;
    DW_FUZZ_CHECK(first.ReadProblem.empty() == !tooLarge);
    if (tooLarge) DW_FUZZ_CHECK(afterFirst == std::string(input.head));
    if (afterFirst && afterFirst->size() <= kMaxProfileFileBytes) {
        // A settings file that can be read got its defaults.
        DW_FUZZ_CHECK(!second.EmbosserName.empty() && !second.BackupFolder.empty() && !second.EmbosserPort.empty());
    }

    const std::string value(input.tail);
    std::string why;
    const bool written = WriteSetting(store, kSettingsSection, "DEVICE", value, &why);
    DW_FUZZ_CHECK(written == why.empty());
    if (value.find_first_of("\r\n") != std::string::npos) {
        DW_FUZZ_CHECK(!written);
        DW_FUZZ_CHECK(ReadWholeFile(path) == afterFirst);
    } else if (!written) {
        DW_FUZZ_CHECK(ReadWholeFile(path) == afterFirst);
        DW_FUZZ_CHECK(afterFirst && fuzz::PastProfileLimit(*afterFirst, value));
    } else {
        DW_FUZZ_CHECK(ReadWholeFile(path)->size() <= kMaxProfileFileBytes);
        DW_FUZZ_CHECK(ReadSetting(store, kSettingsSection, "device") == value);
        const StartupSettings third = ReadStartupSettings(store, "/home/user/backup");
        DW_FUZZ_CHECK(third.EmbosserDevice == value);
        DW_FUZZ_CHECK(third.SixKeyMode == first.SixKeyMode && third.EmbosserName == first.EmbosserName);
    }
    return 0;
}
