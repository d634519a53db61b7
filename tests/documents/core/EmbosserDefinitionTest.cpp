/*
 * Tests the reading and writing of embosser definition files: text files of bracketed sections and
 * KEY=value lines, where control strings are stored with one wrapping character at each end. Each
 * test writes files into a temporary folder, then checks the functions against the exact bytes on
 * disk or against what they read back, so reading, writing and listing are checked together.
 * Section and key names match without case when read, while writes put keys in upper case, keep
 * every other line and refuse values holding line breaks. The last test reads the definitions
 * folder beside the application, so it depends on the files shipped there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "documents/core/EmbosserDefinition.h"
#include "ground/core/FileIo.h"
#include "platform/AppFolder.h"

namespace dw {
namespace {

using test::TempFolder;

// A missing file reads as "<missing>", so a comparison against expected contents fails visibly
// instead of matching an empty file.
std::string Contents(const std::string& path) { return ReadWholeFile(path).value_or("<missing>"); }

TEST(ControlString, LosesItsFirstAndLastCharacterWhenLongerThanTwo) {
    EXPECT_EQ(StripControlString("{}"), "");
    EXPECT_EQ(StripControlString("AB"), "");
    EXPECT_EQ(StripControlString("X"), "");
    EXPECT_EQ(StripControlString(""), "");
    // Any string of two characters or fewer strips to ""; "ABCD" loses one character at each end
    // and gives "BC".
    EXPECT_EQ(StripControlString("ABCD"), "BC");
    EXPECT_EQ(StripControlString("{\033A}"), "\033A");
    // StoredControlString wraps the value in braces for writing, so an empty control string is
    // stored as "{}", which strips back to "".
    EXPECT_EQ(StoredControlString("\033B"), "{\033B}");
    EXPECT_EQ(StoredControlString(""), "{}");
}

TEST(ReadEdfValue, MatchesNamesWithoutCaseAndGivesEmptyForWhatIsMissing) {
    TempFolder folder;
    const std::string file = folder.File("A.EDF");
    ASSERT_TRUE(WriteFileReplacing(
        file, "[Embosser Control]\r\nGRAPHICS ON={\033G}\r\n[FORMAT]\r\nhorizontal=90\r\n"));
    EXPECT_EQ(ReadEdfValue("EMBOSSER CONTROL", "graphics on", file), "{\033G}");
    EXPECT_EQ(ReadEdfValue("embosser control", "Graphics On", file), "{\033G}");
    EXPECT_EQ(ReadEdfValue("FORMAT", "HORIZONTAL", file), "90");
    // A missing key, a missing section and a missing file all read as "", so a caller cannot tell
    // these cases apart.
    EXPECT_EQ(ReadEdfValue("FORMAT", "VERTICAL", file), "");
    EXPECT_EQ(ReadEdfValue("NAME", "HORIZONTAL", file), "");
    EXPECT_EQ(ReadEdfValue("FORMAT", "HORIZONTAL", folder.File("none.EDF")), "");
    // ReadControlString looks in the EMBOSSER CONTROL section and strips the result; a missing key
    // strips "" to "".
    EXPECT_EQ(ReadControlString("GRAPHICS ON", file), "\033G");
    EXPECT_EQ(ReadControlString("GRAPHICS OFF", file), "");
}

TEST(ReadEdfValue, CutsLongValuesAfter127Characters) {
    TempFolder folder;
    const std::string file = folder.File("Long.EDF");
    // One brace, 198 'x' and one brace make 200 characters, well past the read limit.
    const std::string stored = "{" + std::string(198, 'x') + "}";
    ASSERT_EQ(stored.size(), 200u);
    ASSERT_TRUE(WriteEdfValue("EMBOSSER CONTROL", "GRAPHICS ON", stored, file));
    // Only the first 127 characters come back: the opening brace and 126 'x'.
    EXPECT_EQ(ReadEdfValue("EMBOSSER CONTROL", "GRAPHICS ON", file), stored.substr(0, 127));
    // The closing brace goes with the cut; stripping then takes an 'x'.
    EXPECT_EQ(ReadControlString("GRAPHICS ON", file), std::string(125, 'x'));
}

TEST(ReadEdfValue, ALineEndIsNotPartOfTheControlString) {
    TempFolder folder;
    const std::string crlf = folder.File("Crlf.EDF"), lf = folder.File("Lf.EDF"),
                      last = folder.File("Last.EDF");
    ASSERT_TRUE(
        WriteFileReplacing(crlf, "[EMBOSSER CONTROL]\r\nGRAPHICS ON={\033G}\r\nGRAPHICS OFF={\033O}\r\n"));
    ASSERT_TRUE(WriteFileReplacing(lf, "[EMBOSSER CONTROL]\nGRAPHICS ON={\033G}\nGRAPHICS OFF={\033O}\n"));
    // This file ends in a lone "\r" with no "\n", to check that a trailing carriage return is also
    // dropped from the last value.
    ASSERT_TRUE(WriteFileReplacing(last, "[EMBOSSER CONTROL]\r\nGRAPHICS OFF={\033O}\r"));
    // If the "\r" of a CRLF line stayed in the value, "{\033G}\r" would strip to "\033G}", so
    // equal results for both files show the line end is removed before stripping.
    for (const std::string& file : {crlf, lf}) {
        EXPECT_EQ(ReadControlString("GRAPHICS ON", file), "\033G") << file;
        EXPECT_EQ(ReadControlString("GRAPHICS OFF", file), "\033O") << file;
    }
    EXPECT_EQ(ReadControlString("GRAPHICS OFF", last), "\033O");
}

TEST(WriteEdfValue, WritesKeysInUpperCaseAndKeepsEveryOtherLine) {
    TempFolder folder;
    const std::string file = folder.File("Old.EDF");
    const std::string before =
        "; notes kept by hand\n[NAME]\nDESCRIPTION=Old text\nOWNER=room 4\n\n[EXTRA]\nDescription=other\n";
    ASSERT_TRUE(WriteFileReplacing(file, before));
    // The lower-case key matches DESCRIPTION only inside [NAME]; the same key under [EXTRA], the
    // comment line, the other key and the blank line keep their bytes.
    ASSERT_TRUE(WriteEdfValue("NAME", "description", "New text", file));
    EXPECT_EQ(
        Contents(file),
        "; notes kept by hand\n[NAME]\nDESCRIPTION=New text\nOWNER=room 4\n\n[EXTRA]\nDescription=other\n");
    // A section that is not yet in the file is added with its key in upper case; the check expects
    // "\n" line ends here, although a new file is written with "\r\n" (see the next test).
    ASSERT_TRUE(WriteEdfValue("FORMAT", "horizontal", "120", file));
    EXPECT_EQ(ReadEdfValue("FORMAT", "HORIZONTAL", file), "120");
    EXPECT_NE(Contents(file).find("[FORMAT]\nHORIZONTAL=120\n"), std::string::npos);
}

TEST(WriteEdfValue, RefusesLineBreaksAndUnwritablePathsLeavingFilesAlone) {
    TempFolder folder;
    const std::string file = folder.File("X.EDF");
    ASSERT_TRUE(WriteEdfValue("EMBOSSER CONTROL", "GRAPHICS ON", "{\033G}", file));
    const std::string before = Contents(file);
    // Both "\n" and "\r" inside a value make the write fail, because either would start a new line
    // that reads as its own section or key; the file stays unchanged.
    EXPECT_FALSE(WriteEdfValue("EMBOSSER CONTROL", "GRAPHICS ON", "{\033\n[FORMAT]\nHORIZONTAL=9}", file));
    EXPECT_FALSE(WriteEdfValue("EMBOSSER CONTROL", "GRAPHICS OFF", "{\r}", file));
    EXPECT_EQ(Contents(file), before);
    // Writing into a folder that does not exist fails, and no folder is created on the way.
    EXPECT_FALSE(WriteEdfValue("FORMAT", "HORIZONTAL", "1", folder.File("no/such/folder.EDF")));
    EXPECT_FALSE(PathExists(folder.File("no")));
}

TEST(EmbosserDefinitionFile, ANewDefinitionHasTheSectionsAndKeysInTheirOrder) {
    TempFolder folder;
    const std::string file = EmbosserDefinitionPath(folder.Path() + "/", "New One");
    // The folder must end in "/"; the name keeps its space and gets ".EDF".
    EXPECT_EQ(file, folder.Path() + "/New One.EDF");
    EmbosserDefinitionValues values{"Test model", "120", "100", "Landscape", "2"};
    EmbosserControlValues control{"\033G", "\033O", "\0331", "\0332", "", true};
    ASSERT_TRUE(SaveDefinitionValues(file, values));
    ASSERT_TRUE(SaveControlValues(file, control));
    // The values are written in the file's own key order, so RESOLUTION comes before ORIENTATION;
    // the empty third resolution is still written as "{}", and a true raw flag gives "DATA
    // MODE=Raw".
    EXPECT_EQ(Contents(file),
              "[FORMAT]\r\nHORIZONTAL=120\r\nVERTICAL=100\r\nRESOLUTION=2\r\nORIENTATION=Landscape\r\n"
              "[NAME]\r\nDESCRIPTION=Test model\r\n"
              "[EMBOSSER CONTROL]\r\nGRAPHICS ON={\033G}\r\nGRAPHICS OFF={\033O}\r\n"
              "RESOLUTION1={\0331}\r\nRESOLUTION2={\0332}\r\nRESOLUTION3={}\r\nDATA MODE=Raw\r\n");

    // Changing only the data mode and reading everything back shows that the control strings
    // written before survive.
    ASSERT_TRUE(SaveDataMode(file, false));
    const EmbosserControlValues back = LoadControlValues(file);
    EXPECT_EQ(back.GraphON, "\033G");
    EXPECT_EQ(back.GraphOFF, "\033O");
    EXPECT_EQ(back.Res1, "\0331");
    EXPECT_EQ(back.Res2, "\0332");
    EXPECT_EQ(back.Res3, "");
    EXPECT_FALSE(back.Raw);
}

TEST(EmbosserDefinitionFile, LoadsWithTheDialogDefaults) {
    TempFolder folder;
    const std::string missing = folder.File("None.EDF");
    // With the flag true a missing file gives 100 dots in each direction; with false the dot
    // counts stay empty.
    const EmbosserDefinitionValues atActivation = LoadDefinitionValues(missing, true);
    EXPECT_EQ(atActivation.HDots, "100");
    EXPECT_EQ(atActivation.VDots, "100");
    EXPECT_EQ(atActivation.Description, "");
    EXPECT_FALSE(atActivation.Portrait());
    EXPECT_EQ(atActivation.ResolutionOption(), 0);
    const EmbosserDefinitionValues onClick = LoadDefinitionValues(missing, false);
    EXPECT_EQ(onClick.HDots, "");
    EXPECT_EQ(onClick.VDots, "");

    const std::string file = folder.File("Some.EDF");
    // HORIZONTAL is present but empty, and the data mode is a lower-case "raw".
    ASSERT_TRUE(WriteFileReplacing(file,
                                   "[FORMAT]\nHORIZONTAL=\nVERTICAL=80\nRESOLUTION=3\nORIENTATION=Portrait\n"
                                   "[NAME]\nDESCRIPTION=Some embosser\n[EMBOSSER CONTROL]\nDATA MODE=raw\n"));
    const EmbosserDefinitionValues v = LoadDefinitionValues(file, true);
    // The empty HORIZONTAL still takes the default 100, so the default covers empty values and not
    // only missing keys.
    EXPECT_EQ(v.HDots, "100");
    EXPECT_EQ(v.VDots, "80");
    EXPECT_EQ(v.Description, "Some embosser");
    EXPECT_TRUE(v.Portrait());
    EXPECT_EQ(v.ResolutionOption(), 3);
    EXPECT_EQ(LoadDefinitionValues(file, false).HDots, "");
    EXPECT_FALSE(LoadControlValues(file).Raw) << "only \"Raw\" exactly is the raw data mode";
}

TEST(ListEmbossers, NamesTheDefinitionFilesInNameOrder) {
    TempFolder folder;
    // Only names ending in ".edf", in any case, are listed, without the extension; ".edf" gives
    // the empty name, which sorts first, while "edf", "x.edf.bak" and the text file are skipped.
    for (const char* name : {"b.EDF", "A.edf", "c.Edf", "notes.txt", "x.edf.bak", "edf", ".edf"}) {
        ASSERT_TRUE(WriteFileReplacing(folder.File(name), "[NAME]\n"));
    }
    // A folder whose name ends in ".EDF" is not listed, so only files count.
    ASSERT_TRUE(MakeFolders(folder.File("folder.EDF")));
    std::vector<std::string> names;
    ASSERT_TRUE(ListEmbossers(folder.Path(), &names));
    EXPECT_EQ(names, (std::vector<std::string>{"", "A", "b", "c"}));

    // A failed listing empties the vector, so stale names are not left behind.
    names = {"stale"};
    EXPECT_FALSE(ListEmbossers(folder.File("missing"), &names));
    EXPECT_TRUE(names.empty());
}

// The file the list shows is the file that is read and written, whatever
// the case of its extension.
TEST(ListEmbossers, EachListedDefinitionIsReadFromAndWrittenToItsOwnFile) {
    TempFolder folder;
    const std::string embossers = folder.Path() + "/";
    const char* files[] = {"Lower.edf", "Mixed.Edf", "Upper.EDF", "Both.EDF", "Both.edf"};
    for (const char* file : files) {
        ASSERT_TRUE(WriteFileReplacing(embossers + file, "[FORMAT]\r\nHORIZONTAL=" + std::string(file) + "\r\n"));
    }
    std::vector<std::string> names;
    ASSERT_TRUE(ListEmbossers(embossers, &names));
    // Both.EDF and Both.edf each give a "Both" entry.
    EXPECT_EQ(names, (std::vector<std::string>{"Both", "Both", "Lower", "Mixed", "Upper"}));
    const EmbossersListing listing = ListEmbossersFolder(embossers);
    EXPECT_EQ(listing.names, names);
    // The file named exactly NAME.EDF comes first when both are there.
    const std::pair<const char*, const char*> cases[] = {
        {"Lower", "Lower.edf"}, {"Mixed", "Mixed.Edf"}, {"Upper", "Upper.EDF"}, {"Both", "Both.EDF"}};
    for (const auto& [name, file] : cases) {
        const std::string path = EmbosserDefinitionPath(embossers, name);
        EXPECT_EQ(path, embossers + file);
        // The listing-based lookup gives the same path as the lookup that searches the folder.
        EXPECT_EQ(EmbosserDefinitionPath(embossers, name, listing), path);
        // Each file's HORIZONTAL holds its own file name, so the value read shows which file was
        // opened.
        EXPECT_EQ(LoadDefinitionValues(path, true).HDots, file);
        EmbosserDefinitionValues values;
        values.HDots = "88";
        ASSERT_TRUE(SaveDefinitionValues(path, values)) << name;
        EXPECT_EQ(ReadEdfValue("FORMAT", "horizontal", embossers + file), "88") << name;
    }
    // The file count is unchanged after every save, so no save created a NAME.EDF next to a
    // lower-case or mixed-case file.
    EXPECT_EQ(QDir(QString::fromStdString(folder.Path())).entryList(QDir::Files).size(), std::size(files));
    // A name that is no file yet is NAME.EDF; one with a path separator is none.
    EXPECT_EQ(EmbosserDefinitionPath(embossers, "New"), embossers + "New.EDF");
    // A name holding "/" or "\\" gives "" with or without a listing, so no path outside the folder
    // is produced.
    EXPECT_EQ(EmbosserDefinitionPath(embossers, "../outside/victim"), "");
    EXPECT_EQ(EmbosserDefinitionPath(embossers, "..\\victim"), "");
    EXPECT_EQ(EmbosserDefinitionPath(embossers, "New", listing), embossers + "New.EDF");
    EXPECT_EQ(EmbosserDefinitionPath(embossers, "../outside/victim", listing), "");
}

TEST(ListEmbossers, TheGenericDefinitionShipsWithoutControlStrings) {
    const std::string embossers = EmbossersFolderOf(ApplicationFolder());
    // EmbossersFolderOf appends "/Embossers/" to the folder it is given.
    EXPECT_EQ(EmbossersFolderOf("/opt/app"), "/opt/app/Embossers/");
    std::vector<std::string> names;
    ASSERT_TRUE(ListEmbossers(embossers, &names));
    ASSERT_NE(std::find(names.begin(), names.end(), "Generic Graphics Embosser"), names.end());
    const std::string file = EmbosserDefinitionPath(embossers, "Generic Graphics Embosser");
    const EmbosserDefinitionValues v = LoadDefinitionValues(file, false);
    EXPECT_EQ(v.HDots, "120");
    EXPECT_EQ(v.VDots, "120");
    EXPECT_EQ(v.ResolutionOption(), 1);
    EXPECT_TRUE(v.Portrait());
    const EmbosserControlValues c = LoadControlValues(file);
    // Joining the five strings checks in one comparison that every control string is empty.
    EXPECT_EQ(c.GraphON + c.GraphOFF + c.Res1 + c.Res2 + c.Res3, "");
    EXPECT_TRUE(c.Raw);
}

}  // namespace
}  // namespace dw
