// The scanner road with stand-ins for the scanner program: bash scripts that
// send a reply of our making, crash, hang, send garbage, flood the reader or
// answer a cancel. Whatever they do, the road ends with a reason, which goes
// to the standard error with the program's path, and leaves no process of
// theirs behind. And where the program looks for the scanner program.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "TestSupport.h"
#include "ground/core/FileIo.h"
#include "platform/Scanner.h"

namespace dw::test {
namespace {

using namespace std::chrono_literals;
constexpr auto kSafety = 20s;

ScannerProgram ProgramAt(const std::string& path) {
    ScannerProgram program;
    program.path = path;
    return program;
}

// The lines of the standard error that `run` leaves which log a fault.
std::vector<std::string> Logged(const std::function<void()>& run) {
    testing::internal::CaptureStderr();
    run();
    std::istringstream text(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("dotwright: ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

class ScannerStandIn : public ::testing::Test {
protected:
    // A scanner program that first notes its pid and arguments, then runs
    // `body`, in which $R names the folder of the replies (Reply()).
    ScannerProgram StandIn(const std::string& body) {
        const std::string path = folder.File("scanner-" + std::to_string(++made_));
        EXPECT_TRUE(WriteFileReplacing(path, "#!/bin/bash\nR='" + folder.Path() + "'\necho $$ >\"$R/pid\"\n" +
                                                 "printf '%s|' \"$@\" >\"$R/arguments\"\n" + body + "\n"));
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        std::filesystem::remove(folder.File("pid"));
        ScannerProgram program = ProgramAt(path);
        // A list that takes this long hangs: many times what a stand-in
        // takes, however busy the machine.
        program.listLimit = 5s;
        // A stand-in that ends ends long before; one that hangs is given a
        // short grace where the case wants it killed.
        program.endGrace = 5s;
        program.afterReplyLimit = 10s;
        return program;
    }
    // Writes a reply file of that name for a stand-in to send.
    void Reply(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(WriteFileReplacing(folder.File(name), bytes));
    }
    // True when the last stand-in ran and no process of its group is left.
    // A process of the group killed with it goes once the system has reaped
    // it, which it may not have done yet.
    bool NothingLeft() {
        const std::optional<std::string> pid = ReadWholeFile(folder.File("pid"));
        if (!pid) return false;
        const auto deadline = std::chrono::steady_clock::now() + kSafety;
        while (::kill(-std::stoi(*pid), 0) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        return ::kill(-std::stoi(*pid), 0) == -1 && errno == ESRCH;
    }
    std::string Arguments() { return ReadWholeFile(folder.File("arguments")).value_or(""); }
    // Waits until the last stand-in has started.
    bool Started() {
        const auto deadline = std::chrono::steady_clock::now() + kSafety;
        while (!PathExists(folder.File("pid")) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        return PathExists(folder.File("pid"));
    }

    // The replies the stand-ins send: a picture of two grey pixels, black and
    // white, and its parts; and the start of replies that go on with a
    // gigabyte of frame bytes (a piece of 1 MB sent 1024 times).
    void WriteReplies() {
        const std::vector<uint8_t> pixels{0, 255};
        const std::string opened = ReplyStart() + ReplyOpened("test:0");
        const std::string frame = ReplyFrame({ScanFrameFormat::Gray, true, 2, 2, 1, 8});
        Reply("opened", opened);
        Reply("picture", opened + frame + ReplyBytes(pixels.data(), 2) + ReplyEnd(ScanReplyEnd::Done, ""));
        Reply("half", opened + frame + ReplyBytes(pixels.data(), 1));
        Reply("busy", opened.substr(0, 4) +
                          ReplyEnd(ScanReplyEnd::Failed, "the scanner could not be opened: Device busy"));
        Reply("depth7", opened + ReplyFrame({ScanFrameFormat::Gray, true, 2, 2, 1, 7}) +
                            ReplyBytes(pixels.data(), 2) + ReplyEnd(ScanReplyEnd::Done, ""));
        std::string frames = opened;
        for (const auto colour : {ScanFrameFormat::Red, ScanFrameFormat::Green, ScanFrameFormat::Blue,
                                  ScanFrameFormat::Red}) {
            frames += ReplyFrame({colour, false, 2, 2, 1, 8}) + ReplyBytes(pixels.data(), 2);
        }
        Reply("frames", frames);
        Reply("cancelled", ReplyEnd(ScanReplyEnd::Cancelled, "the scan was cancelled"));
        Reply("devices", ReplyStart() + ReplyDevice({"test:0", "Noname", "frontend-tester", "virtual device"}) +
                             ReplyDevice({"net:1", "", "", ""}) + ReplyEnd(ScanReplyEnd::Done, ""));
        Reply("no-library", ReplyStart() + ReplyEnd(ScanReplyEnd::Failed,
                                                    "the scanner library could not be loaded: libsane.so.1: "
                                                    "cannot open shared object file"));
        const std::vector<uint8_t> piece(kMostReplyPiece, 7);
        Reply("piece", ReplyBytes(piece.data(), piece.size()));
        Reply("one-byte-frame", opened + ReplyFrame({ScanFrameFormat::Gray, true, 1, 1, 1, 8}));
        Reply("frame-too-large", opened + ReplyFrame({ScanFrameFormat::Red, false, 100000, 100000, 100000, 8}));
    }
    // A stand-in body that sends the reply file `start`, then a gigabyte of
    // frame bytes, then notes that it sent them all.
    static std::string Flood(const std::string& start) {
        return "cat \"$R/" + start + "\"; for i in {1..1024}; do cat \"$R/piece\"; done; touch \"$R/flooded\"";
    }

    TempFolder folder;

private:
    int made_ = 0;
};

TEST_F(ScannerStandIn, AScanEndsWithThePictureOrAReasonWhateverTheProgramDoes) {
    WriteReplies();
    const std::string ended = "the scanner program ended unexpectedly";
    const std::string damaged = "the scanner program sent a damaged reply: ";
    struct Case {
        const char* name;
        std::string body;
        std::string error;       // "" for the picture
        std::string afterReply;  // the program's fault after a whole reply
        bool unusable = false;
        // How long it may take to end after its reply: short for one that
        // hangs there.
        std::chrono::milliseconds afterReplyLimit = 10s;
    };
    const Case cases[] = {
        {"a whole reply", "cat \"$R/picture\"", "", ""},
        {"a whole reply, then it hangs", "cat \"$R/picture\"; sleep 1000", "",
         "the scanner program did not end after its reply and was killed", false, 100ms},
        {"a whole reply, then it crashes", "cat \"$R/picture\"; kill -SEGV $$", "", ended + " after its reply (signal 11)"},
        {"a whole reply, then it fails", "cat \"$R/picture\"; exit 1", "", ended + " after its reply (exit status 1)"},
        {"a whole reply, then more", "cat \"$R/picture\"; printf D", "", damaged + "something follows its end"},
        {"a failed scan", "cat \"$R/busy\"", "the scanner could not be opened: Device busy", ""},
        {"it crashes", "kill -SEGV $$", ended + " (signal 11)", ""},
        {"it aborts in the middle of a frame", "cat \"$R/half\"; kill -ABRT $$", ended + " (signal 6)", ""},
        {"it ends with a status and no reply", "exit 3", ended + " (exit status 3)", ""},
        {"it could not run", "exit 127", "the scanner program could not run (exit status 127)", "", true},
        {"it ends in the middle of its reply", "cat \"$R/half\"", ended, ""},
        {"it sends garbage", "printf garbage", damaged + "it does not begin as one", ""},
        {"it sends garbage and hangs", "printf garbage; sleep 1000 & wait", damaged + "it does not begin as one", ""},
        {"it sends a fourth frame", "cat \"$R/frames\"; sleep 1000", "the scanner sent too many frames", ""},
        {"its picture cannot be read", "cat \"$R/depth7\"", "the scanned picture could not be read: unsupported depth 7",
         ""},
        // Refused as they come: the program is stopped long before it has
        // sent the gigabyte that follows.
        {"a frame of one byte, then a gigabyte", Flood("one-byte-frame"), damaged + "more bytes than its frame declares",
         ""},
        {"a frame too large ever to make a picture, then a gigabyte", Flood("frame-too-large"),
         "the scanned picture could not be read: picture too large", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanLink link;
        ScannerProgram program = StandIn(c.body);
        program.afterReplyLimit = c.afterReplyLimit;
        ScanOutcome out;
        const std::vector<std::string> logged = Logged([&] { out = ScanOneImageWith(program, "test:0", link); });
        EXPECT_EQ(out.error, c.error);
        EXPECT_EQ(out.afterReply, c.afterReply);
        EXPECT_EQ(out.programUnusable, c.unusable);
        EXPECT_FALSE(out.cancelled);
        EXPECT_EQ(out.image.isNull(), !c.error.empty());
        EXPECT_EQ(Arguments(), "scan|test:0|");
        EXPECT_TRUE(NothingLeft());
        EXPECT_FALSE(PathExists(folder.File("flooded")));
        std::vector<std::string> expected;
        for (const std::string& fault : {c.error, c.afterReply}) {
            if (!fault.empty()) expected.push_back("dotwright: scanner command \"scan\" \"test:0\" (" + program.path + "): " + fault);
        }
        EXPECT_EQ(logged, expected);
        if (c.error.empty()) {
            ASSERT_EQ(out.image.size(), QSize(2, 1));
            EXPECT_EQ(out.image.pixel(0, 0), qRgb(0, 0, 0));
            EXPECT_EQ(out.image.pixel(1, 0), qRgb(255, 255, 255));
            EXPECT_EQ(link.Now().device, "test:0");
            EXPECT_EQ(link.Now().bytesRead, 2);
            EXPECT_EQ(link.Now().bytesExpected, 2);
        }
    }
}

TEST_F(ScannerStandIn, AProgramThatIsMissingOrCannotRunIsNamedWithItsPathAndTheUserCanActOnIt) {
    const std::string startFailed = "the scanner program could not be started: ";
    ScannerProgram noProgram;
    noProgram.missing = "the scanner program could not be found: this program's own file is not known";
    const std::string notExecutable = folder.File("not-executable");
    ASSERT_TRUE(WriteFileReplacing(notExecutable, "#!/bin/bash\n"));
    struct Case {
        const char* name;
        ScannerProgram program;
        std::string error;
        std::string where;  // how the log names the program
    };
    const Case cases[] = {
        {"not there", ProgramAt(folder.File("none")), startFailed + folder.File("none") + ": No such file or directory",
         folder.File("none")},
        {"not executable", ProgramAt(notExecutable), startFailed + notExecutable + ": Permission denied",
         notExecutable},
        {"none to run", noProgram, noProgram.missing, "no scanner program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool scan : {true, false}) {
            ScanLink link;
            ScanOutcome out;
            const std::vector<std::string> logged = Logged([&] {
                out = scan ? ScanOneImageWith(c.program, "", link) : ListScannersWith(c.program, link);
            });
            EXPECT_EQ(out.error, c.error);
            EXPECT_TRUE(out.programUnusable);
            EXPECT_TRUE(out.image.isNull());
            EXPECT_TRUE(out.devices.empty());
            const std::string command = scan ? "\"scan\" \"\"" : "\"list\"";
            EXPECT_EQ(logged, std::vector<std::string>{"dotwright: scanner command " + command + " (" + c.where +
                                                       "): " + c.error});
        }
    }
}

TEST_F(ScannerStandIn, AListEndsWithTheDevicesOrNoneAndAReason) {
    WriteReplies();
    struct Case {
        const char* name;
        std::string body;
        size_t devices;
        std::string error;
    };
    const Case cases[] = {
        {"two devices", "cat \"$R/devices\"", 2, ""},
        {"no scanner library", "cat \"$R/no-library\"", 0,
         "the scanner library could not be loaded: libsane.so.1: cannot open shared object file"},
        {"it crashes", "kill -SEGV $$", 0, "the scanner program ended unexpectedly (signal 11)"},
        {"it hangs", "sleep 1000 & wait", 0, "the scanner program did not answer within 5 seconds"},
        {"it sends garbage", "printf 'DWS1Z'", 0,
         "the scanner program sent a damaged reply: a record of unknown kind 90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScannerProgram program = StandIn(c.body);
        ScanLink link;
        ScanOutcome list;
        const std::vector<std::string> logged = Logged([&] { list = ListScannersWith(program, link); });
        EXPECT_EQ(list.devices.size(), c.devices);
        EXPECT_EQ(list.error, c.error);
        EXPECT_FALSE(list.programUnusable);
        EXPECT_EQ(Arguments(), "list|");
        EXPECT_TRUE(NothingLeft());
        EXPECT_EQ(logged.size(), c.error.empty() ? 0u : 1u);
        if (!c.error.empty() && !logged.empty()) {
            EXPECT_EQ(logged[0], "dotwright: scanner command \"list\" (" + program.path + "): " + c.error);
        }
    }
}

TEST_F(ScannerStandIn, ACancelEndsTheProgramWhetherItAnswersOrHangsAndIsNoFault) {
    WriteReplies();
    struct Case {
        const char* name;
        bool list;
        std::string body;
        bool hangs;  // it is killed after a short grace
    };
    const Case cases[] = {
        // Its input ends when the scan is cancelled: it answers.
        {"a scan that answers", false, "cat \"$R/opened\"; read -r line; cat \"$R/cancelled\"", false},
        // It pays no heed, and a process it started holds its output too.
        {"a scan that hangs", false, "cat \"$R/opened\"; sleep 1000 & wait", true},
        // A list ends at once when its input ends, as the scanner program's
        // does while no device is open.
        {"a list that answers", true, "read -r line; exit 3", false},
        // A backend that never answers.
        {"a list that hangs", true, "sleep 1000 & wait", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerProgram program = StandIn(c.body);
        if (c.hangs) program.endGrace = 100ms;
        std::shared_ptr<ScanLink> command;
        const std::vector<std::string> logged = Logged([&] {
            if (c.list) {
                command = StartList([program](ScanLink& link) { return ListScannersWith(program, link); });
                ASSERT_TRUE(Started());
            } else {
                command = StartScan([program](const std::string& device,
                                              ScanLink& link) { return ScanOneImageWith(program, device, link); },
                                    "test:0");
                const auto deadline = std::chrono::steady_clock::now() + kSafety;
                while (command->Now().device.empty() && std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::sleep_for(5ms);
                }
                ASSERT_EQ(command->Now().device, "test:0");
            }
            command->Cancel();
            ASSERT_TRUE(WaitForScansToEnd(kSafety));
        });
        EXPECT_TRUE(command->Outcome().cancelled);
        EXPECT_TRUE(command->Outcome().image.isNull());
        EXPECT_TRUE(command->Outcome().devices.empty());
        EXPECT_TRUE(NothingLeft());
        EXPECT_EQ(logged, std::vector<std::string>{});
    }
}

// The window goes on as soon as the reply is whole; the command's thread
// waits for the program to end (it ends SANE meanwhile), and the next
// command waits for it.
TEST_F(ScannerStandIn, TheOutcomeComesWithTheWholeReplyWhileTheProgramStillEnds) {
    WriteReplies();
    for (const bool list : {false, true}) {
        SCOPED_TRACE(list ? "a list" : "a scan");
        ScannerProgram program =
            StandIn("cat \"$R/" + std::string(list ? "devices" : "picture") + "\"; read -r line; exit 0");
        program.afterReplyLimit = kSafety;
        const std::shared_ptr<ScanLink> command =
            list ? StartList([program](ScanLink& link) { return ListScannersWith(program, link); })
                 : StartScan([program](const std::string& device,
                                       ScanLink& link) { return ScanOneImageWith(program, device, link); },
                             "test:0");
        const auto deadline = std::chrono::steady_clock::now() + kSafety;
        while (!command->Now().finished && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_TRUE(command->Now().finished);
        EXPECT_EQ(command->Outcome().error, "");
        EXPECT_EQ(command->Outcome().devices.size(), list ? 2u : 0u);
        EXPECT_EQ(command->Outcome().image.size(), list ? QSize(0, 0) : QSize(2, 1));
        // Its program has not ended, and holds no stopped device.
        const std::string pid = ReadWholeFile(folder.File("pid")).value_or("0");
        EXPECT_EQ(::kill(std::stoi(pid), 0), 0);
        EXPECT_EQ(StoppedScansRunning(), 0);
        EXPECT_FALSE(WaitForScansToEnd(0ms));
        // Its input ends: it ends, and what came stays.
        command->Cancel();
        ASSERT_TRUE(WaitForScansToEnd(kSafety));
        EXPECT_TRUE(NothingLeft());
        EXPECT_FALSE(command->Outcome().cancelled);
        EXPECT_EQ(command->Outcome().afterReply, "");
        EXPECT_EQ(command->Outcome().devices.size(), list ? 2u : 0u);
        EXPECT_EQ(command->Outcome().image.size(), list ? QSize(0, 0) : QSize(2, 1));
    }
}

// Commands that end at once, their links given up by the window at once,
// while the window asks again and again how many stopped ones still run: the
// count never looks at a link that is gone (under the sanitizers such a look
// stops the test).
TEST(ScanCommands, TheCountOfStoppedCommandsNeverLooksAtAnEndedOne) {
    std::atomic<bool> starting{true};
    std::thread asking([&] {
        while (starting) EXPECT_GE(StoppedScansRunning(), 0);
    });
    for (int i = 0; i < 20000; ++i) {
        StartList([](ScanLink& link) {
            link.Cancel();
            return ScanOutcome{};
        });
    }
    ASSERT_TRUE(WaitForScansToEnd(kSafety));
    starting = false;
    asking.join();
    EXPECT_EQ(StoppedScansRunning(), 0);
}

TEST_F(ScannerStandIn, TheProgramStartsWithNoSignalBlockedNoneOfOurDescriptorsAndAGroupOfItsOwn) {
    WriteReplies();
    // As main() leaves every thread: the requests to end blocked. And a
    // descriptor of ours that a library left open across programs it starts.
    sigset_t ends, before;
    sigemptyset(&ends);
    sigaddset(&ends, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ends, &before);
    const int ours = open("/dev/null", O_RDONLY);
    ASSERT_GE(ours, 0);
    const ScannerProgram program = StandIn(
        // Read by bash itself: while it starts a program of a pipeline it
        // blocks signals of its own for a moment.
        "{ while read -r key value; do [[ $key == SigBlk: ]] && echo $value; done </proc/$$/status; "
        "[[ -e /proc/$$/fd/" + std::to_string(ours) +
        " ]] && echo ours open; echo group $(cut -d' ' -f5 /proc/$$/stat) of $$; } >\"$R/seen\"\n"
        "cat \"$R/picture\"");
    const std::shared_ptr<ScanLink> scan = StartScan(
        [program](const std::string& device, ScanLink& link) { return ScanOneImageWith(program, device, link); },
        "test:0");
    ASSERT_TRUE(WaitForScansToEnd(kSafety));
    close(ours);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    EXPECT_EQ(scan->Outcome().error, "");
    const std::string pid = ReadWholeFile(folder.File("pid")).value_or("?\n");
    const std::string seen = ReadWholeFile(folder.File("seen")).value_or("");
    // (bash blocks SIGCHLD of its own while it runs a command.)
    const unsigned long long blocked = std::stoull(seen.substr(0, seen.find('\n')), nullptr, 16);
    EXPECT_EQ(blocked & 1ULL << (SIGTERM - 1), 0u) << seen;
    EXPECT_EQ(seen.substr(seen.find('\n') + 1), "group " + pid.substr(0, pid.size() - 1) + " of " + pid);
}

// The scanner program lies in libexec/dotwright beside the folder of the
// program's own file, and only there: never in the current folder, whatever
// the link to the program's own file gives.
TEST_F(ScannerStandIn, TheScannerProgramIsLookedForBesideTheProgramsOwnFileOnly) {
    // A scanner program in the current folder that notes it ran.
    const std::string here = folder.File("here");
    std::filesystem::create_directories(here);
    ASSERT_TRUE(WriteFileReplacing(here + "/dotwright-scanner", "#!/bin/bash\ntouch '" + folder.File("ran") + "'\n"));
    std::filesystem::permissions(here + "/dotwright-scanner", std::filesystem::perms::owner_all);
    std::filesystem::create_symlink("/opt/dw/bin/dotwright", folder.File("absolute"));
    std::filesystem::create_symlink("dotwright", folder.File("relative"));
    const std::string unknown = "the scanner program could not be found: this program's own file is not known (";
    struct Case {
        const char* name;
        std::string ownFile;
        std::string path;
        std::string missing;
    };
    const Case cases[] = {
        {"an absolute link", folder.File("absolute"), "/opt/dw/libexec/dotwright/dotwright-scanner", ""},
        {"a link to a name only", folder.File("relative"), "",
         unknown + folder.File("relative") + " gives \"dotwright\")"},
        {"no link to read", folder.File("none"), "", unknown + folder.File("none") + ": No such file or directory)"},
    };
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(here);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScannerProgram program = DefaultScannerProgram(c.ownFile);
        EXPECT_EQ(program.path, c.path);
        EXPECT_EQ(program.missing, c.missing);
        if (!c.path.empty()) continue;
        ScanLink link;
        const ScanOutcome out = ListScannersWith(program, link);
        EXPECT_EQ(out.error, c.missing);
        EXPECT_TRUE(out.programUnusable);
    }
    std::filesystem::current_path(before);
    EXPECT_FALSE(PathExists(folder.File("ran")));
    // This build's own scanner program is where the program looks for it.
    const ScannerProgram built = DefaultScannerProgram();
    EXPECT_EQ(built.missing, "");
    EXPECT_EQ(built.path, std::filesystem::path(DW_BUILD_BINDIR "/../libexec/dotwright/dotwright-scanner")
                              .lexically_normal()
                              .string());
    EXPECT_EQ(access(built.path.c_str(), X_OK), 0) << built.path;
}

}  // namespace
}  // namespace dw::test
