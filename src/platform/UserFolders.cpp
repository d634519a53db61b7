#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "ground/core/FileIo.h"

namespace dw {

namespace {

bool Absolute(const char* path) { return path && *path == '/'; }

// The XDG folder when its variable holds an absolute path (a relative one is
// to be ignored), otherwise the given folder under the home folder.
std::string BaseFolder(const char* xdg, const UserEnvironment& env, const char* underHome) {
    if (Absolute(xdg)) return xdg;
    const std::string home = HomeFolder(env);
    if (home.empty()) return {};
    return JoinPath(home, underHome);
}

}  // namespace

UserEnvironment UserEnvironment::OfThisProcess() {
    return {std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_STATE_HOME"), ::getuid()};
}

std::string HomeFolder(const UserEnvironment& env) {
    if (Absolute(env.home)) return env.home;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 4096);
    passwd entry {};
    passwd* found = nullptr;
    // A long entry (many groups in a directory service) asks for more room.
    while (::getpwuid_r(env.user, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (size_t{1} << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (!found || !Absolute(found->pw_dir)) return {};
    return found->pw_dir;
}

std::string SettingsFilePath(const UserEnvironment& env) {
    const std::string base = BaseFolder(env.configHome, env, ".config");
    if (base.empty()) return {};
    return JoinPath(JoinPath(base, "Dotwright"), "Dotwright.ini");
}

std::string StateFolderPath(const UserEnvironment& env) {
    const std::string base = BaseFolder(env.stateHome, env, ".local/state");
    if (base.empty()) return {};
    return JoinPath(base, "Dotwright");
}

std::string UserStateFolder() {
    const std::string folder = StateFolderPath(UserEnvironment::OfThisProcess());
    if (!folder.empty()) MakeFolders(folder);
    return folder;
}

}  // namespace dw
