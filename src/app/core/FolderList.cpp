/*
 * Lists the subfolders of one folder, and the folders the system has mounted file systems on.
 * ListFolders reads entries through a descriptor that can only be a folder, keeps the folders and
 * links to folders, and sorts them with FolderNameLess. MountedFolders reads the mount table.
 * Neither keeps state between calls.
 */
#include "app/core/FolderList.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dw {

namespace {

// Folds only ASCII capitals; every other byte is compared as it is.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Example: "apple" comes before "Banana"; "Abc" and "abc" are equal when folded, so byte order
// decides, and "Abc" comes first.
bool FolderNameLess(std::string_view a, std::string_view b) {
    const auto folded = [](char x, char y) { return Folded(x) < Folded(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) return false;
    return a < b;
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

FolderListing ListFolders(const std::string& folder) {
    FolderListing listing;
    // O_DIRECTORY refuses anything but a folder before it would be opened.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        listing.Error = errno;
        return listing;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        listing.Error = errno;
        ::close(fd);
        return listing;
    }
    for (;;) {
        // Cleared so that a null entry at the end (errno still 0) can be told from a read failure.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            listing.Error = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            // flags 0 follow a link, looked up relative to the open folder.
            isFolder = ::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (isFolder) listing.Names.emplace_back(name);
    }
    ::closedir(dir);
    // After a read error the list is emptied, leaving only Error.
    if (listing.Error != 0) listing.Names.clear();
    std::sort(listing.Names.begin(), listing.Names.end(), FolderNameLess);
    return listing;
}

std::vector<std::string> MountedFolders() {
    std::vector<std::string> folders;
    FILE* table = ::setmntent("/proc/self/mounts", "re");
    if (!table) return folders;
    mntent entry {};
    char text[4096];
    while (::getmntent_r(table, &entry, text, sizeof text)) {
        const std::string folder = entry.mnt_dir;
        // A folder mounted on more than once is kept only at its first place.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    ::endmntent(table);
    return folders;
}

}  // namespace dw
