// The program's per-user folders: where its settings file and its state (the
// default backup folder) live. Each lies under the user's own home folder or
// the XDG folder that replaces it, never in a folder that other users share.
#pragma once

#include <string>
#include <sys/types.h>

namespace dw {

// What the folders are worked out from: the variables HOME, XDG_CONFIG_HOME
// and XDG_STATE_HOME (nullptr when unset) and the user, whose home folder the
// user database gives when HOME is not set.
struct UserEnvironment {
    const char* home = nullptr;
    const char* configHome = nullptr;
    const char* stateHome = nullptr;
    uid_t user = 0;

    // This process's variables and user.
    static UserEnvironment OfThisProcess();
};

// HOME when it is an absolute path; otherwise the home folder the user
// database holds for the user; "" when neither gives one.
std::string HomeFolder(const UserEnvironment& env);

// $XDG_CONFIG_HOME/Dotwright/Dotwright.ini, or ~/.config/Dotwright/...; ""
// without a home folder.
std::string SettingsFilePath(const UserEnvironment& env);

// $XDG_STATE_HOME/Dotwright, or ~/.local/state/Dotwright; "" without a home
// folder.
std::string StateFolderPath(const UserEnvironment& env);

// This user's state folder, made (private to the user) when it is missing.
std::string UserStateFolder();

}  // namespace dw
