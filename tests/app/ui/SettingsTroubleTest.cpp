// The settings store failing under the program: a setting that cannot be
// kept is told once in a run, with the reason, on every road that writes
// one; a settings file that is there but is not read is named at start and
// left as it is.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "app/ui/MainWindowFixture.h"
#include "documents/ui/EmbosserDialogs.h"
#include "ground/core/FileIo.h"
#include "ground/core/ProfileFile.h"
#include "platform/Settings.h"

namespace dw::test {
namespace {

class SettingsTroubleTest : public MainWindowTest {
protected:
    // The window after start-up, its embosser dialogs looking at a folder of
    // the test's own that holds the definition "Alpha", one printer listed.
    void OpenWithEmbossers() {
        printers = {"Queue"};
        Open();
        window->LoadPrinterList();
        S().embosser.EmbossersFolder = embossers.Path() + "/";
        ASSERT_TRUE(WriteFileReplacing(embossers.File("Alpha.EDF"), "[FORMAT]\r\nHORIZONTAL=40\r\nVERTICAL=30\r\n"));
        window->Embosser->RefreshEmbosserList();
    }

    // The messages shown that speak of the settings.
    std::vector<std::string> SettingsMessages() const {
        std::vector<std::string> told;
        for (const auto& q : prompts.asked) {
            if (q.text.find("settings") != std::string::npos) told.push_back(q.text);
        }
        return told;
    }

    TempFolder embossers;
    TempFolder chosen;
};

TEST_F(SettingsTroubleTest, EveryRoadThatWritesASettingTellsAFailureOnceWithItsReason) {
    // Each road the user takes to change a setting, as the user takes it.
    const struct Road {
        const char* name;
        std::function<void()> take;
    } roads[] = {
        {"Setup, Six Key", [this] { window->Action("Sixkey")->trigger(); }},
        {"Setup, Translator, Version 10.5", [this] { window->Action("v105")->trigger(); }},
        {"Setup, Default Folder, OK",
         [this] {
             window->Action("DefFold")->trigger();
             ASSERT_TRUE(ShowInFolderList(chosen.Path()));
             window->BackupDialog->OKButton->click();
         }},
        {"Embosser Setup, OK",
         [this] {
             window->Embosser->List1->setCurrentRow(0);
             window->Embosser->Command1->click();
         }},
        {"Embosser Setup, Save",
         [this] {
             window->Embosser->EmbosserDefinitionFile->setText("Beta");
             window->Embosser->Command4->click();
         }},
        {"Advanced Embosser Setup, OK with a port",
         [this] {
             window->AdvancedEmbosser->Option3->setChecked(true);
             window->AdvancedEmbosser->Command1->click();
         }},
        {"Advanced Embosser Setup, OK with a printer",
         [this] {
             window->AdvancedEmbosser->Option5->setChecked(true);
             window->AdvancedEmbosser->Command1->click();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        settings.failWrites = false;
        OpenWithEmbossers();
        settings.failWrites = true;
        settings.failReason = "Read-only file system";
        prompts.asked.clear();
        road.take();
        // Later failures in the same run say nothing more.
        road.take();
        window->Action("Sixkey")->trigger();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, SettingsNotKeptMessage(settings.location, "Read-only file system"));
        EXPECT_NE(prompts.asked[0].text.find("\"" + settings.location + "\" (Read-only file system)"),
                  std::string::npos)
            << prompts.asked[0].text;
        TearDown();
    }

    // A first run whose defaults cannot be kept is told at start, and only then.
    settings.failWrites = true;
    prompts.asked.clear();
    OpenWithEmbossers();
    for (const Road& road : roads) road.take();
    EXPECT_EQ(SettingsMessages(), std::vector<std::string>{SettingsNotKeptMessage(settings.location,
                                                                                  "Read-only file system")});
}

// Stops every write of a file past the given size (as a full quota does),
// for root as for anyone; the old limit comes back with the object.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_ {};
    void (*oldHandler_)(int) = SIG_DFL;
};

// The real store in a file that cannot be written or is not read. The user's
// file is never changed, the program runs with what it could read, one
// message names the file and the reason, and the recovery file is kept as
// ever.
TEST_F(SettingsTroubleTest, ASettingsFileThatCannotBeWrittenOrReadIsToldOnceAndKept) {
    // The user's choices, padded so that a small page's recovery file fits
    // under a file size limit that this file has reached.
    std::string chosenSettings = "[SETTINGS]\nSIXKEY=True\nEMBOSSER=No Embosser Selected\nEMBOSSERPORT=COM1:\n";
    while (chosenSettings.size() < 16000) chosenSettings += "; the user's notes\n";
    std::string tooLarge = chosenSettings;
    tooLarge.resize(kMaxProfileFileBytes + 1, ';');
    const struct Case {
        const char* what;
        // Makes what lies at the settings file's path; gives the file's
        // bytes, if it is one.
        std::function<std::string(const std::string& path)> make;
        bool limitFileSize;
        bool sixKeyRead;
        const char* said;
        const char* reason;
    } cases[] = {
        {"a settings folder that cannot be made: its parent is a file",
         [](const std::string& path) {
             const std::string parent = path.substr(0, path.rfind("/Dotwright/"));
             EXPECT_TRUE(WriteFileReplacing(parent, "a file, not a folder"));
             return std::string();
         },
         false, false, "could not be stored in", "Not a directory"},
        {"a settings file that cannot grow (a full quota)",
         [&](const std::string& path) {
             EXPECT_TRUE(MakeFolders(path.substr(0, path.rfind('/'))));
             EXPECT_TRUE(WriteFileReplacing(path, chosenSettings));
             return chosenSettings;
         },
         true, true, "could not be stored in", "File too large"},
        {"a settings file over the size that is read",
         [&](const std::string& path) {
             EXPECT_TRUE(MakeFolders(path.substr(0, path.rfind('/'))));
             EXPECT_TRUE(WriteFileReplacing(path, tooLarge));
             return tooLarge;
         },
         false, false, "could not be read from", "File too large"},
        {"a folder in the settings file's place",
         [](const std::string& path) {
             EXPECT_TRUE(MakeFolders(path));
             return std::string();
         },
         false, false, "could not be read from", "Is a directory"},
        {"a FIFO in the settings file's place",
         [](const std::string& path) {
             EXPECT_TRUE(MakeFolders(path.substr(0, path.rfind('/'))));
             EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
             return std::string();
         },
         false, false, "could not be read from", "Dotwright.ini is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder config;
        const std::string path = config.File("cfg/Dotwright/Dotwright.ini");
        const std::string bytes = c.make(path);
        IniSettingsStore ini(path);
        store = &ini;
        prompts.asked.clear();
        bool sixKeyAtStart = false;
        {
            std::optional<FileSizeLimit> limit;
            if (c.limitFileSize) limit.emplace(chosenSettings.size());
            Open();
            sixKeyAtStart = S().sixKey.SixKeyMode;
            window->Action("Sixkey")->trigger();
            window->Action("v106")->trigger();
            window->SaveUndoAndRecovery();
        }
        EXPECT_EQ(sixKeyAtStart, c.sixKeyRead);
        EXPECT_EQ(prompts.asked.size(), 1u);
        const std::string told = prompts.asked.empty() ? "" : prompts.asked[0].text;
        EXPECT_NE(told.find(std::string(c.said) + " the file \"" + path + "\" (" + c.reason + ")"), std::string::npos)
            << told;
        // The run goes on with what it chose.
        EXPECT_EQ(S().sixKey.SixKeyMode, !c.sixKeyRead);
        EXPECT_TRUE(S().Version106Checked());
        // Nothing else is lost: the user's file as it was, the recovery file
        // written.
        if (!bytes.empty()) {
            EXPECT_EQ(ReadWholeFile(path), bytes);
        }
        EXPECT_FALSE(S().recovery.RecoveryFileError);
        EXPECT_TRUE(IsRegularFile(backup.File("recover.vim")));
        TearDown();
        store = &settings;
    }
}

}  // namespace
}  // namespace dw::test
