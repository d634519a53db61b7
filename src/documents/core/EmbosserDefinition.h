// Embosser definition files: one small profile file per embosser, named after
// the embosser, in the Embossers folder of the application folder. It gives
// the page size in dots, the dot pitch, the orientation, a description, the
// five control strings that frame the embossed text and the data mode.
//
//   [FORMAT]            HORIZONTAL, VERTICAL, RESOLUTION ("1" "2" "3"), ORIENTATION
//   [NAME]              DESCRIPTION
//   [EMBOSSER CONTROL]  GRAPHICS ON, GRAPHICS OFF, RESOLUTION1 .. RESOLUTION3
//                       (each "{" control string "}"), DATA MODE ("Raw" or "Normal")
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// The embosser name of a first run, before any embosser is chosen.
inline constexpr const char* kNoEmbosserSelected = "No Embosser Selected";

inline constexpr const char* kFormatSection = "FORMAT";
inline constexpr const char* kNameSection = "NAME";
inline constexpr const char* kEmbosserControlSection = "EMBOSSER CONTROL";

// The settings of the current embosser that live for the whole run.
struct EmbosserSettings {
    // The current embosser: the base name of its definition file.
    std::string EmbosserName;
    // The embosser highlighted in the setup dialog.
    std::string SetupEmbosserName;
    // FORMAT RESOLUTION of the definition last loaded or saved ("1", "2", "3"
    // or whatever the file held); the dot pitch.
    std::string EmbosserResolution;
    // FORMAT ORIENTATION as last read.
    std::string EmbosserOrientation;
    // "LPT1:", "LPT2:", "COM1:", "COM2:" or "WINDEV" (an installed printer).
    std::string EmbosserPort = "LPT1:";
    // The name of the installed printer used for "WINDEV".
    std::string EmbosserDevice;
    // That printer's position in the list of installed printers, -1 for none.
    int16_t EmbosserDeviceIndex = -1;
    // The folder of the definition files, ending in "/".
    std::string EmbossersFolder;
};

// The Embossers folder of an application folder, ending in "/".
std::string EmbossersFolderOf(const std::string& applicationFolder);

// An Embossers folder as listed once, so that start-up shows the list, checks
// the stored embosser against it and finds its definition file from one look
// at the folder.
struct EmbossersListing {
    // False when the folder could not be listed; names is then empty.
    bool listed = false;
    // The names of the embossers, as ListEmbossers gives them.
    std::vector<std::string> names;
    // The folder's entries whose names end in ".edf" in any case, files or
    // not, in the folder's own order (those read before a failure included).
    std::vector<std::string> edfEntries;
};

EmbossersListing ListEmbossersFolder(const std::string& embossersFolder);

// The definition file of an embosser: EmbossersFolder & name & ".EDF", or,
// when there is no file of that name but one whose extension differs only in
// case ("name.edf"), that file, which is the one the list of embossers shows.
// "" for a name holding a path separator ("/" or "\\"): a definition lies in
// the Embossers folder itself.
std::string EmbosserDefinitionPath(const std::string& embossersFolder, std::string_view name);
// The same, the other cases of the extension looked up in a listing of the
// folder instead of the folder itself.
std::string EmbosserDefinitionPath(const std::string& embossersFolder, std::string_view name,
                                   const EmbossersListing& listing);

// The embosser that start-up makes current for the name stored in the
// settings: that name when it is one of the listed definitions (names
// compared exactly, as the file system does), "No Embosser Selected" for any
// other name.
std::string UsableEmbosserName(const std::string& stored, const std::vector<std::string>& listed);

// The longest value a read gives back; longer values are cut.
inline constexpr size_t kMaxEdfValueLength = 127;

// A definition file read whole once, with the size limit of every profile
// file read (kMaxProfileFileBytes), so that its values cost one read. A file
// that is missing, cannot be read or is larger holds no values.
struct EdfText {
    std::string text;
};

EdfText ReadEdfText(const std::string& file);

// The value of the key (asked for in lower case) in the section of the
// definition, at most 127 characters; "" when the section or the key is
// missing.
std::string EdfValue(const EdfText& edf, std::string_view section, std::string_view key);

// EdfValue of the definition file; "" also when the file is missing.
std::string ReadEdfValue(std::string_view section, std::string_view key, const std::string& file);

// Sets the key (written in upper case) of the section to the value, creating
// the file, the section or the key as needed and keeping every other line.
// False, with the file unchanged, when it cannot be written or when the value
// holds a line break (a profile value is one line).
bool WriteEdfValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::string& file);

// A stored control string of more than 2 characters without its first and
// last character (its braces); "" for a shorter one.
std::string StripControlString(std::string_view stored);

// The control string as stored: "{" & text & "}".
std::string StoredControlString(std::string_view text);

// The stripped control string of an EMBOSSER CONTROL key of the definition.
std::string ControlString(const EdfText& edf, std::string_view key);
std::string ReadControlString(std::string_view key, const std::string& file);

// The names of the embossers in the folder: the files whose names end in
// ".edf" in any case, in name order, without the extension. False when the
// folder cannot be listed; names is then empty.
bool ListEmbossers(const std::string& embossersFolder, std::vector<std::string>* names);

// What the setup dialog shows of a definition.
struct EmbosserDefinitionValues {
    std::string Description;  // NAME DESCRIPTION
    std::string HDots;        // FORMAT HORIZONTAL, as stored
    std::string VDots;        // FORMAT VERTICAL, as stored
    std::string Orientation;  // FORMAT ORIENTATION, as stored
    std::string Resolution;   // FORMAT RESOLUTION, as stored

    // "Portrait" exactly embosses upright; any other value is landscape.
    bool Portrait() const { return Orientation == "Portrait"; }
    // The dot-pitch option to turn on: 1, 2 or 3, or 0 to leave the options
    // as they are.
    int ResolutionOption() const;
};

// Reads a definition. With defaultDots100 (start-up and dialog activation),
// an empty HORIZONTAL or VERTICAL gives "100"; a click in the dialog's list
// reads them as they are.
EmbosserDefinitionValues LoadDefinitionValues(const EdfText& edf, bool defaultDots100);
EmbosserDefinitionValues LoadDefinitionValues(const std::string& file, bool defaultDots100);

// Writes FORMAT HORIZONTAL, VERTICAL, RESOLUTION, ORIENTATION and NAME
// DESCRIPTION in that order. Stops at the first write that fails and returns
// false.
bool SaveDefinitionValues(const std::string& file, const EmbosserDefinitionValues& values);

// What the advanced dialog shows of a definition: the control strings without
// their braces and the data mode.
struct EmbosserControlValues {
    std::string GraphON;
    std::string GraphOFF;
    std::string Res1;
    std::string Res2;
    std::string Res3;
    // DATA MODE exactly "Raw".
    bool Raw = false;
};

EmbosserControlValues LoadControlValues(const std::string& file);

// Writes GRAPHICS ON, GRAPHICS OFF, RESOLUTION1 .. RESOLUTION3 (each in
// braces) and DATA MODE ("Raw" or "Normal") in that order. Stops at the first
// write that fails and returns false.
bool SaveControlValues(const std::string& file, const EmbosserControlValues& values);

// DATA MODE alone, as the advanced dialog's OK stores it.
bool SaveDataMode(const std::string& file, bool raw);

}  // namespace dw
