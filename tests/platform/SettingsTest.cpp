/*
 * Tests the INI settings store and the helpers over it: keys written through WriteSetting are
 * stored upper case and found in any case, values keep their case, and a missing file or key reads
 * as empty. Further tests check that a second process sees a write, that the default path uses
 * XDG_CONFIG_HOME only when it is absolute, that start-up writes its defaults once and copes with
 * lone-CR line ends, that a linked settings file is written through and left a link, and that
 * FakeSettingsStore matches keys the same way.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "app/core/StartupSettings.h"
#include "ground/core/FileIo.h"

namespace dw {
namespace {

using test::TempFolder;

TEST(Settings, KeysAreStoredUpperCaseAndFoundInAnyCase) {
    TempFolder folder;
    IniSettingsStore store(folder.File("Dotwright.ini"));
    ASSERT_TRUE(WriteSetting(store, "SETTINGS", "TranslatorVersion", "10.5"));
    EXPECT_EQ(ReadSetting(store, "SETTINGS", "translatorversion"), "10.5");
    EXPECT_EQ(ReadSetting(store, "SETTINGS", "TRANSLATORVERSION"), "10.5");
    // On disk the key is upper case whatever case was written, and lines end in CRLF.
    EXPECT_EQ(ReadWholeFile(folder.File("Dotwright.ini")), "[SETTINGS]\r\nTRANSLATORVERSION=10.5\r\n");
}

TEST(Settings, ValuesKeepTheirCaseAndASecondWriteReplacesTheFirst) {
    TempFolder folder;
    IniSettingsStore store(folder.File("Dotwright.ini"));
    WriteSetting(store, "SETTINGS", "DOTWRIGHTPATH", "/home/Ann/Backup Files");
    WriteSetting(store, "SETTINGS", "EMBOSSER", "First");
    WriteSetting(store, "SETTINGS", "Embosser", "Second");
    EXPECT_EQ(ReadSetting(store, "SETTINGS", "dotwrightpath"), "/home/Ann/Backup Files");
    EXPECT_EQ(ReadSetting(store, "SETTINGS", "embosser"), "Second");
    // "First" being gone from the file shows the second write replaced the line rather than adding
    // another EMBOSSER line.
    const std::string text = *ReadWholeFile(folder.File("Dotwright.ini"));
    EXPECT_EQ(text.find("First"), std::string::npos);
}

TEST(Settings, AMissingKeyOrStoreReadsAsEmpty) {
    TempFolder folder;
    // The folder "none" is not there, so the first read finds no file; the write must create the
    // folder for SIXKEY to read back afterwards.
    IniSettingsStore store(folder.File("none/Dotwright.ini"));
    EXPECT_EQ(ReadSetting(store, "SETTINGS", "sixkey"), "");
    WriteSetting(store, "SETTINGS", "SIXKEY", "True");
    EXPECT_EQ(ReadSetting(store, "SETTINGS", "device"), "");
    EXPECT_EQ(ReadSetting(store, "SETTINGS", "sixkey"), "True");
}

TEST(Settings, ASecondProcessReadsWhatTheFirstWrote) {
    TempFolder folder;
    const std::string path = folder.File("Dotwright.ini");
    // The child writes through its own store; the parent reads only after waitpid, so the value
    // must have reached the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        IniSettingsStore store(path);
        // The exit code carries the write's result to the parent: 0 for success, 1 for failure.
        _exit(WriteSetting(store, "SETTINGS", "TranslatorVersion", "10.6") ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    IniSettingsStore store(path);
    EXPECT_EQ(ReadSetting(store, "SETTINGS", "translatorversion"), "10.6");
}

TEST(Settings, DefaultStoreLivesInTheUsersConfigFolder) {
    // Both variables are saved so the end of the test can put them back.
    const std::string config = getenv("XDG_CONFIG_HOME"), home = getenv("HOME");
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-for-test", 1);
    EXPECT_EQ(IniSettingsStore::DefaultPath(), "/tmp/cfg-for-test/Dotwright/Dotwright.ini");
    // A relative XDG_CONFIG_HOME is ignored and the path falls back to HOME/.config.
    setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
    setenv("HOME", "/home/ann", 1);
    EXPECT_EQ(IniSettingsStore::DefaultPath(), "/home/ann/.config/Dotwright/Dotwright.ini");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
}

// A settings file whose last line ends in a lone CR: the defaults start-up
// writes must not make SIXKEY "True\r" (six-key entry off) at the next start.
TEST(Settings, StartUpReadsTheSameChoicesRunAfterRun) {
    TempFolder folder;
    const std::string path = folder.File("Dotwright.ini");
    // Three files: CRLF lines with a final lone CR, lone CRs throughout, and LF with no final line
    // end; each must read SIXKEY as True on both starts.
    for (const char* text : {"[SETTINGS]\r\nSIXKEY=True\r", "[SETTINGS]\rSIXKEY=True\rTRANSLATORVERSION=10.6\r",
                             "[SETTINGS]\nSIXKEY=True"}) {
        ASSERT_TRUE(WriteFileReplacing(path, text));
        IniSettingsStore store(path);
        // The first start writes the missing defaults; the second must find them all and write
        // nothing, which comparing the file after each start shows.
        const StartupSettings first = ReadStartupSettings(store, "/backup");
        const std::string afterFirst = *ReadWholeFile(path);
        const StartupSettings second = ReadStartupSettings(store, "/backup");
        EXPECT_TRUE(first.SixKeyMode) << text;
        EXPECT_TRUE(second.SixKeyMode) << text;
        EXPECT_EQ(second.BackupFolder, "/backup");
        EXPECT_EQ(second.EmbosserName, "No Embosser Selected");
        EXPECT_EQ(second.ExportVersion, first.ExportVersion);
        EXPECT_EQ(ReadWholeFile(path), afterFirst) << "the second start wrote again";
    }
}

// A settings file kept in a folder of dotfiles and linked into place stays a
// link: the defaults of the first start and every later choice go to the
// file it leads to.
TEST(Settings, ALinkedSettingsFileStaysALink) {
    TempFolder folder;
    ASSERT_TRUE(MakeFolders(folder.File("dotfiles")) && MakeFolders(folder.File("config/Dotwright")));
    const std::string kept = folder.File("dotfiles/dotwright.ini"), path = folder.File("config/Dotwright/Dotwright.ini");
    ASSERT_TRUE(WriteFileReplacing(kept, "[SETTINGS]\r\nSIXKEY=True\r\n"));
    // The link is relative to config/Dotwright, so ../../dotfiles reaches the kept file.
    ASSERT_EQ(::symlink("../../dotfiles/dotwright.ini", path.c_str()), 0);
    IniSettingsStore store(path);
    EXPECT_TRUE(ReadStartupSettings(store, "/backup").SixKeyMode);
    ASSERT_TRUE(WriteSetting(store, "SETTINGS", "TranslatorVersion", "10.6"));
    struct stat st {};
    // lstat looks at the link itself rather than its target; S_ISLNK shows the writes did not
    // replace the link with a plain file.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // The kept file holds the first line, then the defaults start-up added, then the later
    // TRANSLATORVERSION, in that order.
    EXPECT_EQ(ReadWholeFile(kept), "[SETTINGS]\r\nSIXKEY=True\r\nEMBOSSER=No Embosser Selected\r\n"
                                   "DOTWRIGHTPATH=/backup\r\nEMBOSSERPORT=LPT1:\r\nTRANSLATORVERSION=10.6\r\n");
}

TEST(Settings, ALineBreakIsNamedWithoutBreakingTheMessage) {
    // The path holds a newline and a CR; the message must show them as the escapes \n and \r
    // inside quotes, and rfind at position 0 checks the message begins with that text.
    const std::string message = LineBreakMessage("The folder", "/home/a\nb\r");
    EXPECT_EQ(message.rfind("The folder \"/home/a\\nb\\r\" holds a line break", 0), 0u) << message;
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos);
}

// The fake keys its map as "SECTION/KEY" upper case, so two writes differing only in case leave
// one entry with the later value.
TEST(Settings, FakeStoreMatchesKeysWithoutCase) {
    FakeSettingsStore store;
    WriteSetting(store, "SETTINGS", "Sixkey", "False");
    WriteSetting(store, "SETTINGS", "SIXKEY", "True");
    EXPECT_EQ(store.written.size(), 1u);
    EXPECT_EQ(store.written.begin()->first, "SETTINGS/SIXKEY");
    EXPECT_EQ(ReadSetting(store, "SETTINGS", "sixkey"), "True");
}

}  // namespace
}  // namespace dw
