// The folders inside a folder, and the folders things are mounted on, read
// without opening any file or asking a mounted file system about itself: what
// the backup-folder dialog's folder list and drive list show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct FolderListing {
    // 0, or the system's error number when the folder could not be read.
    int Error = 0;
    // The names of the folders in it and of the links in it to folders,
    // hidden ones too, in FolderNameLess order.
    std::vector<std::string> Names;
};

// The order of the folder list: letters without regard to case, then bytes.
bool FolderNameLess(std::string_view a, std::string_view b);

// A name that begins with a full stop.
bool IsHiddenName(std::string_view name);

// Reads the folder's entries. An entry the folder calls a folder is taken as
// it is; only a link or an entry of a kind the folder does not tell is looked
// up (never opened) to learn whether it names a folder. So a file's content
// is never read, and a FIFO or a device neither opened nor waited for; but a
// folder on a mount that does not answer holds the caller as long as the
// mount does, so the folder list calls this off the window's thread.
FolderListing ListFolders(const std::string& folder);

// The folders that file systems are mounted on, as the system's mount table
// lists them, in its order and each once. Nothing is asked of the mounted
// file systems themselves, so one that does not answer holds no one.
std::vector<std::string> MountedFolders();

}  // namespace dw
