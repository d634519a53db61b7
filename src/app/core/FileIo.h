// Whole-file reads and writes on raw bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dw {

// The bytes of a file; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes the file whole through a temporary file in the same folder that is
// renamed over the old one, so a reader (or a crash) never sees it half
// written. Returns false, leaving any old file as it was, on failure.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// True when something (a file, a folder) exists at the path.
bool PathExists(const std::string& path);

// Creates the folder and the folders above it that are missing; true when it
// exists afterwards.
bool MakeFolders(const std::string& path);

// Joins a folder and a file name with one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace dw
