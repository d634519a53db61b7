#include "ground/core/FileIo.h"

#include <gtest/gtest.h>
#include <csignal>
#include <dirent.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "SystemSupport.h"
#include "TestSupport.h"

namespace dw {
namespace {

using test::TempFolder;

TEST(FileIo, OnlyARegularFileWithinTheLimitIsRead) {
    TempFolder folder;
    ASSERT_TRUE(WriteFileReplacing(folder.File("ten"), "0123456789"));
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(folder.File("ten").c_str(), folder.File("link").c_str()), 0);
    const struct {
        std::string path;
        size_t limit;
        ReadFailure failure;
    } cases[] = {
        {folder.File("ten"), 10, ReadFailure::None},
        {folder.File("link"), 10, ReadFailure::None},
        {folder.File("ten"), 9, ReadFailure::TooLarge},
        {folder.File("missing"), 10, ReadFailure::CannotOpen},
        // Never opened: a FIFO without a writer would make the open wait.
        {folder.File("fifo"), 10, ReadFailure::NotARegularFile},
        {folder.Path(), 10, ReadFailure::NotARegularFile},
        {"/dev/zero", 10, ReadFailure::NotARegularFile},
    };
    for (const auto& c : cases) {
        const FileBytes read = ReadRegularFile(c.path, c.limit);
        EXPECT_EQ(read.Failure, c.failure) << c.path << " limit " << c.limit;
        EXPECT_EQ(read.Bytes, read.Ok() ? "0123456789" : "") << c.path;
        EXPECT_EQ(IsRegularFile(c.path), c.path.find("ten") != std::string::npos ||
                                             c.path.find("link") != std::string::npos)
            << c.path;
    }
}

TEST(FileIo, TheStartOfAFileIsReadWhateverItsSize) {
    TempFolder folder;
    ASSERT_TRUE(WriteFileReplacing(folder.File("ten"), "0123456789"));
    ASSERT_TRUE(WriteFileReplacing(folder.File("big"), std::string(size_t{1} << 20, 'b')));
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);
    const struct {
        std::string path;
        size_t limit;
        ReadFailure failure;
        std::string bytes;
    } cases[] = {
        {folder.File("ten"), 4, ReadFailure::None, "0123"},
        {folder.File("ten"), 10, ReadFailure::None, "0123456789"},
        {folder.File("ten"), 64, ReadFailure::None, "0123456789"},
        {folder.File("ten"), 0, ReadFailure::None, ""},
        {folder.File("big"), 3, ReadFailure::None, "bbb"},
        {folder.File("missing"), 4, ReadFailure::CannotOpen, ""},
        {folder.File("fifo"), 4, ReadFailure::NotARegularFile, ""},
        {folder.Path(), 4, ReadFailure::NotARegularFile, ""},
    };
    for (const auto& c : cases) {
        const FileBytes read = ReadFileStart(c.path, c.limit);
        EXPECT_EQ(read.Failure, c.failure) << c.path << " limit " << c.limit;
        EXPECT_EQ(read.Bytes, c.bytes) << c.path << " limit " << c.limit;
    }
}

// ---- WriteFileReplacing -------------------------------------------------------

// The two roads a replacing write takes: a file without a name until the
// rename where the file system allows it, a hidden named one where not.
const struct Road {
    const char* name;
    bool unnamed;
} kRoads[] = {{"unnamed temporary", true}, {"named temporary", false}};

ReplacingWriteCalls On(const Road& road) {
    ReplacingWriteCalls calls;
    calls.UnnamedTemporary = road.unnamed;
    return calls;
}

// The names in a folder, hidden ones included.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& [name, what] : test::FolderContent(folder)) names.insert(name);
    return names;
}

std::string LinkText(const std::string& link) {
    char text[4096];
    const ssize_t n = ::readlink(link.c_str(), text, sizeof text);
    return n < 0 ? std::string() : std::string(text, static_cast<size_t>(n));
}

// A save run in a child process, so that it can run under a file size limit,
// or be held at the sync of its new file and killed there.
class ChildSave {
public:
    struct Options {
        Road road = kRoads[0];
        rlim_t fileSizeLimit = RLIM_INFINITY;
        bool holdAtSync = false;
    };

    ChildSave(const std::string& path, const std::string& bytes, const Options& options) {
        if (::pipe(held_) != 0 || ::pipe(release_) != 0 || ::pipe(result_) != 0) return;
        child_ = ::fork();
        if (child_ != 0) {
            ::close(held_[1]);
            ::close(release_[0]);
            ::close(result_[1]);
            return;
        }
        if (options.fileSizeLimit != RLIM_INFINITY) {
            // Past the limit a write gives EFBIG instead of the signal.
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = options.fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ReplacingWriteCalls calls = On(options.road);
        bool first = true;
        if (options.holdAtSync) {
            calls.Fsync = [this, &first](int fd) {
                if (std::exchange(first, false)) {
                    char c = 'h';
                    (void)!::write(held_[1], &c, 1);
                    (void)!::read(release_[0], &c, 1);
                }
                return ::fsync(fd);
            };
        }
        std::string why;
        const std::string said = WriteFileReplacing(path, bytes, &why, calls) ? "written" : why;
        (void)!::write(result_[1], said.data(), said.size());
        ::_exit(0);
    }
    ~ChildSave() {
        if (child_ > 0 && !waited_) Kill();
        for (int fd : {held_[0], release_[1], result_[0]}) ::close(fd);
    }

    bool Started() const { return child_ > 0; }
    // Waits until the save is held at the sync of its new file.
    bool Held() {
        char c;
        return ::read(held_[0], &c, 1) == 1;
    }
    void Release() {
        const char c = 'r';
        (void)!::write(release_[1], &c, 1);
    }
    void Kill() {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        waited_ = true;
    }
    // "written", or why the save failed.
    std::string Result() {
        std::string said;
        char buffer[256];
        for (ssize_t n; (n = ::read(result_[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
        ::waitpid(child_, nullptr, 0);
        waited_ = true;
        return said;
    }

private:
    int held_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    int result_[2] = {-1, -1};
    pid_t child_ = -1;
    bool waited_ = false;
};

TEST(WriteFileReplacing, AnyNameTheFolderTakesIsSaved) {
    const mode_t created = 0666 & ~test::CurrentUmask();
    for (const Road& road : kRoads) {
        for (const size_t length : {1, 200, 247, 248, 251, 255}) {
            for (const bool existing : {false, true}) {
                SCOPED_TRACE(std::string(road.name) + ", a name of " + std::to_string(length) + " bytes" +
                             (existing ? ", replaced" : ", new"));
                TempFolder folder;
                const std::string name(length, 'n');
                const std::string path = folder.File(name);
                if (existing) {
                    ASSERT_TRUE(WriteFileReplacing(path, "the old, longer content"));
                    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
                }
                std::string why;
                EXPECT_TRUE(WriteFileReplacing(path, "new", &why, On(road))) << why;
                EXPECT_EQ(test::FolderContent(folder.Path()),
                          (std::map<std::string, std::string>{
                              {name, test::FileEntry(::geteuid(), existing ? 0604 : created, "new")}}));
            }
        }
        // One byte more than the folder takes.
        TempFolder folder;
        std::string why;
        EXPECT_FALSE(WriteFileReplacing(folder.File(std::string(256, 'n')), "new", &why, On(road)));
        EXPECT_EQ(why, std::strerror(ENAMETOOLONG));
        EXPECT_EQ(Names(folder.Path()), std::set<std::string>{});
    }
}

// A save through a symbolic link writes the file at the end of its chain, as
// the system's own open does, and the link stays as it was.
TEST(WriteFileReplacing, ALinkIsFollowedToTheFileItLeadsTo) {
    struct Case {
        const char* what;
        // Links made in the folder "saved" (name, text), the first one saved to.
        std::vector<std::pair<std::string, std::string>> links;
        // The file written, under the test's folder ("" for none), or why not.
        std::string written;
        std::string why;
    };
    const Case cases[] = {
        {"a link to a file beside it", {{"page.vim", "real.vim"}}, "saved/real.vim", ""},
        {"a link into a folder of dotfiles", {{"Dotwright.ini", "../dotfiles/dotwright.ini"}},
         "dotfiles/dotwright.ini", ""},
        {"a link to a link to a file",
         {{"page.vim", "middle.vim"}, {"middle.vim", "@/dotfiles/last.vim"}},
         "dotfiles/last.vim", ""},
        {"a link whose file is missing", {{"page.vim", "../dotfiles/missing.vim"}}, "dotfiles/missing.vim", ""},
        {"a link to a link whose file is missing",
         {{"page.vim", "middle.vim"}, {"middle.vim", "@/dotfiles/missing.vim"}},
         "dotfiles/missing.vim", ""},
        {"a chain of links that does not end", {{"page.vim", "middle.vim"}, {"middle.vim", "page.vim"}}, "",
         std::strerror(ELOOP)},
        {"a link to a folder", {{"page.vim", "../dotfiles"}}, "", std::strerror(EISDIR)},
        {"a link to a device", {{"page.vim", "/dev/null"}}, "", "null is not a regular file"},
        {"a link into a missing folder", {{"page.vim", "../nowhere/page.vim"}}, "", std::strerror(ENOENT)},
    };
    for (const Road& road : kRoads) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ", " + c.what);
            TempFolder folder;
            const std::string saved = folder.File("saved"), dotfiles = folder.File("dotfiles");
            ASSERT_TRUE(MakeFolders(saved) && MakeFolders(dotfiles));
            for (const char* file : {"saved/real.vim", "dotfiles/dotwright.ini", "dotfiles/last.vim"}) {
                ASSERT_TRUE(WriteFileReplacing(folder.File(file), "old"));
            }
            for (auto [name, text] : c.links) {
                if (text.front() == '@') text = folder.Path() + text.substr(1);
                ASSERT_EQ(::symlink(text.c_str(), JoinPath(saved, name).c_str()), 0);
            }
            const auto savedBefore = Names(saved), dotfilesBefore = Names(dotfiles);
            std::string why;
            const std::string path = JoinPath(saved, c.links.front().first);
            EXPECT_EQ(WriteFileReplacing(path, "new", &why, On(road)), c.why.empty());
            EXPECT_EQ(why, c.why);
            for (const auto& [name, text] : c.links) {
                EXPECT_EQ(LinkText(JoinPath(saved, name)), text.front() == '@' ? folder.Path() + text.substr(1) : text)
                    << name;
            }
            if (!c.written.empty()) {
                EXPECT_EQ(ReadWholeFile(folder.File(c.written)), "new");
            }
            // Nothing else is made, and nothing but the written file changes.
            std::set<std::string> expected = dotfilesBefore;
            if (c.written.rfind("dotfiles/", 0) == 0) expected.insert(c.written.substr(9));
            EXPECT_EQ(Names(dotfiles), expected);
            EXPECT_EQ(Names(saved), savedBefore);
            for (const char* file : {"saved/real.vim", "dotfiles/dotwright.ini", "dotfiles/last.vim"}) {
                if (file != c.written) {
                    EXPECT_EQ(ReadWholeFile(folder.File(file)), "old") << file;
                }
            }
        }
    }
}

// A write that fails at any step leaves the user's file as it was, says why
// in the system's words, and leaves nothing behind. The write and the sync
// fail for real: under a file size limit the bytes do not fit; a close that
// fails (as a network folder's does when the server refuses the data) closes
// the file and reports the error.
TEST(WriteFileReplacing, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const std::string bytes(8192, 'x');
    const auto failing = [](int error) {
        return [error](int fd) {
            ::close(fd);
            errno = error;
            return -1;
        };
    };
    struct Case {
        const char* what;
        rlim_t fileSizeLimit;
        std::function<int(int)> fsync, close;
        std::string why;
    };
    const Case cases[] = {
        {"the bytes pass the file size limit", 1024, {}, {}, std::strerror(EFBIG)},
        {"the bytes pass the file size limit at their last byte", 8191, {}, {}, std::strerror(EFBIG)},
        {"the sync fails", RLIM_INFINITY, [](int) { errno = EIO; return -1; }, {}, std::strerror(EIO)},
        {"the close fails", RLIM_INFINITY, {}, failing(EDQUOT), std::strerror(EDQUOT)},
    };
    for (const Road& road : kRoads) {
        for (const Case& c : cases) {
            for (const bool existing : {true, false}) {
                SCOPED_TRACE(std::string(road.name) + ", " + c.what + (existing ? ", replacing a file" : ", new"));
                TempFolder folder;
                const std::string path = folder.File("page.vim");
                if (existing) {
                    ASSERT_TRUE(WriteFileReplacing(path, "the user's page"));
                }
                const auto before = test::FolderContent(folder.Path());
                std::string said;
                if (c.fileSizeLimit != RLIM_INFINITY) {
                    const test::HangGuard guard(std::chrono::seconds(60), c.what);
                    ChildSave save(path, bytes, {road, c.fileSizeLimit, false});
                    ASSERT_TRUE(save.Started());
                    said = save.Result();
                } else {
                    ReplacingWriteCalls calls = On(road);
                    calls.Fsync = c.fsync;
                    calls.Close = c.close;
                    std::string why;
                    said = WriteFileReplacing(path, bytes, &why, calls) ? "written" : why;
                }
                EXPECT_EQ(said, c.why);
                EXPECT_EQ(test::FolderContent(folder.Path()), before);
            }
        }
    }
}

// The new file reaches the disk before it replaces the old one, so a power
// cut leaves the old file or the new one whole; its name, in the folder's
// sync, after the rename.
TEST(WriteFileReplacing, TheFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        TempFolder folder;
        const std::string path = folder.File("page.vim");
        ASSERT_TRUE(WriteFileReplacing(path, "old"));
        std::vector<std::string> synced;
        ReplacingWriteCalls calls = On(road);
        calls.Fsync = [&](int fd) {
            struct stat st {};
            ::fstat(fd, &st);
            synced.push_back(std::string(S_ISDIR(st.st_mode) ? "folder" : "file") + ", the page holding " +
                             ReadWholeFile(path).value_or("nothing"));
            return ::fsync(fd);
        };
        EXPECT_TRUE(WriteFileReplacing(path, "new", nullptr, calls));
        EXPECT_EQ(synced, (std::vector<std::string>{"file, the page holding old", "folder, the page holding new"}));
    }
}

// A save killed halfway leaves the old file whole, and nothing the user must
// find and remove: the unnamed temporary goes with the process, a named one
// with the next save of that file, whichever road it takes.
TEST(WriteFileReplacing, WhatASaveKilledHalfwayLeavesGoesWithTheNextSave) {
    for (const Road& killed : kRoads) {
        for (const Road& next : kRoads) {
            SCOPED_TRACE(std::string("killed on the road of a ") + killed.name + ", saved again on that of a " +
                         next.name);
            TempFolder folder;
            const std::string path = folder.File("page.vim");
            ASSERT_TRUE(WriteFileReplacing(path, "the user's page"));
            const auto before = test::FolderContent(folder.Path());
            {
                const test::HangGuard guard(std::chrono::seconds(60), "a save held at its sync");
                ChildSave save(path, std::string(3 << 20, 'x'), {killed, RLIM_INFINITY, true});
                ASSERT_TRUE(save.Started());
                ASSERT_TRUE(save.Held());
                save.Kill();
            }
            EXPECT_EQ(ReadWholeFile(path), "the user's page");
            EXPECT_EQ(Names(folder.Path()).size(), killed.unnamed ? 1u : 2u);
            if (killed.unnamed) {
                EXPECT_EQ(test::FolderContent(folder.Path()), before);
            }
            // Another file's save leaves it alone; this file's takes it.
            ASSERT_TRUE(WriteFileReplacing(folder.File("other.vim"), "other", nullptr, On(next)));
            EXPECT_EQ(Names(folder.Path()).size(), killed.unnamed ? 2u : 3u);
            ASSERT_TRUE(WriteFileReplacing(path, "new", nullptr, On(next)));
            EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"other.vim", "page.vim"}));
            EXPECT_EQ(ReadWholeFile(path), "new");
        }
    }
}

// In a shared folder (sticky, as /tmp is) a file of another user's may hold
// the temporary's name, where this user can neither read nor remove it: the
// save takes a name of its own beside it and leaves that file alone.
TEST(WriteFileReplacing, AnotherUsersFileAtTheTemporarysNameIsLeftAlone) {
    const mode_t created = 0666 & ~test::CurrentUmask();
    for (const Road& road : kRoads) {
        for (const mode_t theirMode : {0600, 0644}) {
            SCOPED_TRACE(std::string(road.name) + ", their file's mode " + std::to_string(theirMode));
            TempFolder folder;
            const std::string shared = folder.File("shared"), path = folder.File("shared/page.vim");
            ASSERT_TRUE(MakeFolders(shared));
            ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
            ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
            {
                const test::HangGuard guard(std::chrono::seconds(60), "a save held at its sync");
                ChildSave theirs(path, "theirs", {kRoads[1], RLIM_INFINITY, true});
                ASSERT_TRUE(theirs.Started());
                ASSERT_TRUE(theirs.Held());
                theirs.Kill();
            }
            const std::set<std::string> left = Names(shared);
            ASSERT_EQ(left.size(), 1u);
            const std::string leftover = *left.begin();
            ASSERT_EQ(::chown(JoinPath(shared, leftover).c_str(), test::kOtherUser, test::kOtherUser), 0);
            ASSERT_EQ(::chmod(JoinPath(shared, leftover).c_str(), theirMode), 0);
            std::string why;
            {
                const test::FilesAsUser as(test::kNobody);
                EXPECT_TRUE(WriteFileReplacing(path, "mine", &why, On(road))) << why;
            }
            EXPECT_EQ(test::FolderContent(shared),
                      (std::map<std::string, std::string>{
                          {leftover, test::FileEntry(test::kOtherUser, theirMode, "theirs")},
                          {"page.vim", test::FileEntry(test::kNobody, created, "mine")}}));
        }
    }
}

// The open files of this process, by the paths they have.
std::set<std::string> OpenPaths() {
    std::set<std::string> paths;
    DIR* fds = ::opendir("/proc/self/fd");
    while (const dirent* entry = fds ? ::readdir(fds) : nullptr) {
        const std::string text = LinkText(std::string("/proc/self/fd/") + entry->d_name);
        if (!text.empty()) paths.insert(text);
    }
    if (fds) ::closedir(fds);
    return paths;
}

// Two saves of one file at the same time, as two running copies may make: the
// second waits for the first, whose temporary it must not take for a
// leftover, and then replaces its file.
TEST(WriteFileReplacing, ASaveAtWorkIsWaitedForNotTakenForALeftover) {
    TempFolder folder;
    const std::string path = folder.File("page.vim");
    ASSERT_TRUE(WriteFileReplacing(path, "the user's page"));
    const test::HangGuard guard(std::chrono::seconds(60), "two saves of one file");
    ChildSave first(path, "first", {kRoads[1], RLIM_INFINITY, true});
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.Held());
    std::set<std::string> names = Names(folder.Path());
    names.erase("page.vim");
    ASSERT_EQ(names.size(), 1u);
    const std::string temporary = folder.File(*names.begin());
    std::string secondSaid;
    std::thread second([&] {
        std::string why;
        secondSaid = WriteFileReplacing(path, "second", &why) ? "written" : why;
    });
    // The second save looks at the first one's temporary, and waits.
    while (!OpenPaths().contains(temporary)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ReadWholeFile(temporary), "first");
    first.Release();
    EXPECT_EQ(first.Result(), "written");
    second.join();
    EXPECT_EQ(secondSaid, "written");
    EXPECT_EQ(ReadWholeFile(path), "second");
    EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"page.vim"});
}

// The check of the recovery folder follows a link to the file it leads to,
// and removes only the file it made.
TEST(ReplacingWriteProblem, ALinkIsCheckedAtTheFileItLeadsTo) {
    for (const bool targetThere : {true, false}) {
        SCOPED_TRACE(targetThere ? "a link to a file" : "a link whose file is missing");
        TempFolder folder;
        const std::string target = folder.File("kept/recover.vim"), link = folder.File("recover.vim");
        ASSERT_TRUE(MakeFolders(folder.File("kept")));
        if (targetThere) {
            ASSERT_TRUE(WriteFileReplacing(target, "the page"));
        }
        ASSERT_EQ(::symlink("kept/recover.vim", link.c_str()), 0);
        EXPECT_EQ(ReplacingWriteProblem(link, IfMissing::Remove), "");
        EXPECT_EQ(LinkText(link), "kept/recover.vim");
        EXPECT_EQ(ReadWholeFile(target), targetThere ? std::optional<std::string>("the page") : std::nullopt);
        EXPECT_EQ(Names(folder.File("kept")), targetThere ? std::set<std::string>{"recover.vim"} : std::set<std::string>{});
    }
}

}  // namespace
}  // namespace dw
