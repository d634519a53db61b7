/*
 * Tests where the program puts its settings file and state folder, and how it makes them. Paths
 * come from a UserEnvironment of HOME, XDG_CONFIG_HOME, XDG_STATE_HOME and a user id: absolute XDG
 * folders win, while a missing, empty or relative HOME falls back to the home the user database
 * gives, checked here through getent. A forked child checks the same for the real process with
 * those variables unset, and a second test checks that folders the program makes get mode 0700
 * while folders already there keep theirs.
 */
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "ground/core/FileIo.h"
#include "platform/SettingsStore.h"

namespace dw {
namespace {

using test::TempFolder;

// The home folder of the user as the system's own tool reads the user
// database; "" when it has no entry.
std::string HomeFromGetent(uid_t user) {
    // getent prints one colon-separated line for the entry and nothing for an unknown user, which
    // leaves the line empty.
    const std::string command = "getent passwd " + std::to_string(user);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string line;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) line += buffer;
    ::pclose(pipe);
    // name:password:uid:gid:gecos:home:shell
    std::istringstream fields(line);
    std::string field;
    // Reads fields 0 to 5, so afterwards field holds the home folder; a line with fewer fields
    // gives "".
    for (int i = 0; i <= 5; ++i) {
        if (!std::getline(fields, field, ':')) return {};
    }
    return field;
}

int Mode(const std::string& path) {
    struct stat st {};
    // Keeps the permission bits with setuid, setgid and sticky, dropping the file type; -1 when
    // stat fails, as for a missing folder.
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

TEST(UserFolders, EachFolderLiesUnderTheUsersOwnHomeNeverInASharedOne) {
    const uid_t me = ::getuid();
    const std::string home = HomeFromGetent(me);
    ASSERT_FALSE(home.empty());
    // A user the database does not know (a container's made-up user).
    const uid_t unknown = 2147483646;
    // The database must have no entry for this user, so the last cases test a user without a home.
    ASSERT_EQ(HomeFromGetent(unknown), "");
    const struct {
        const char* what;
        UserEnvironment env;
        std::string settings;
        std::string state;
    } cases[] = {
        {"HOME set", {"/home/ann", nullptr, nullptr, me},
         "/home/ann/.config/Dotwright/Dotwright.ini", "/home/ann/.local/state/Dotwright"},
        {"the XDG folders set", {"/home/ann", "/data/cfg", "/data/st", me},
         "/data/cfg/Dotwright/Dotwright.ini", "/data/st/Dotwright"},
        {"relative XDG folders, which do not count", {"/home/ann", "cfg", "st", me},
         "/home/ann/.config/Dotwright/Dotwright.ini", "/home/ann/.local/state/Dotwright"},
        {"HOME unset", {nullptr, nullptr, nullptr, me},
         home + "/.config/Dotwright/Dotwright.ini", home + "/.local/state/Dotwright"},
        {"HOME empty", {"", nullptr, nullptr, me},
         home + "/.config/Dotwright/Dotwright.ini", home + "/.local/state/Dotwright"},
        {"HOME relative", {"ann", nullptr, nullptr, me},
         home + "/.config/Dotwright/Dotwright.ini", home + "/.local/state/Dotwright"},
        {"HOME unset, the XDG folders set", {nullptr, "/data/cfg", "/data/st", unknown},
         "/data/cfg/Dotwright/Dotwright.ini", "/data/st/Dotwright"},
        {"HOME unset and a user without a home", {nullptr, nullptr, nullptr, unknown}, "", ""},
    };
    // With the unknown user, absolute XDG folders still give both paths; without them, and with no
    // HOME, both paths are empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SettingsFilePath(c.env), c.settings);
        EXPECT_EQ(StateFolderPath(c.env), c.state);
    }

    // The program itself, run with HOME and the XDG folders unset.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The child unsets the variables in its own environment only, leaving the parent's untouched,
    // and sends both paths back through the pipe.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) ::unsetenv(name);
        const std::string paths =
            IniSettingsStore::DefaultPath() + "\n" + StateFolderPath(UserEnvironment::OfThisProcess());
        // A short write counts as failure, and the exit code 1 fails the parent's status check.
        const bool sent = ::write(fds[1], paths.data(), paths.size()) == static_cast<ssize_t>(paths.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    std::string paths;
    char buffer[512];
    // Reads until end of file, which comes once the child has exited, since the parent closed its
    // own write end first.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) paths.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(paths, home + "/.config/Dotwright/Dotwright.ini\n" + home + "/.local/state/Dotwright");
}

// The settings folder and the state folder hold the user's choices and
// work: the folders made for them are the user's alone, whatever the umask;
// a folder that was there keeps its permissions.
TEST(UserFolders, TheFoldersTheProgramMakesArePrivate) {
    // With umask 022 a plain mkdir would give 0755, so the expected 0700 shows the store and
    // UserStateFolder set private modes themselves.
    const mode_t oldMask = ::umask(022);
    TempFolder base;
    ::chmod(base.Path().c_str(), 0755);
    ASSERT_TRUE(MakeFolders(base.File("shared")));
    ::chmod(base.File("shared").c_str(), 0755);

    IniSettingsStore made(base.File("config/Dotwright/Dotwright.ini"));
    EXPECT_TRUE(made.Write("SETTINGS", "SIXKEY", "True"));
    IniSettingsStore inExisting(base.File("shared/Dotwright.ini"));
    EXPECT_TRUE(inExisting.Write("SETTINGS", "SIXKEY", "True"));

    const std::string stateHome = test::Env("XDG_STATE_HOME");
    ::setenv("XDG_STATE_HOME", base.File("state").c_str(), 1);
    // UserStateFolder runs while XDG_STATE_HOME points into base; the variable and the umask are
    // restored straight after.
    const std::string state = UserStateFolder();
    ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
    ::umask(oldMask);

    EXPECT_EQ(state, base.File("state/Dotwright"));
    const struct {
        const char* folder;
        int mode;
    } folders[] = {
        {"", 0755}, {"shared", 0755}, {"config", 0700}, {"config/Dotwright", 0700},
        {"state", 0700}, {"state/Dotwright", 0700},
    };
    // The empty name checks base itself.
    for (const auto& f : folders) {
        EXPECT_EQ(Mode(base.Path() + "/" + f.folder), f.mode) << f.folder;
    }
}

}  // namespace
}  // namespace dw
