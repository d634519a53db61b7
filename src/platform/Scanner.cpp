#include "platform/Scanner.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ground/core/DetachedThreads.h"
#include "platform/PictureFiles.h"
#include "platform/ScanFrames.h"

extern char** environ;

namespace dw {

namespace {

using Clock = std::chrono::steady_clock;

// One scanner program at a time: a device that a stopped scan's program
// still holds would refuse the next program, which waits instead. Never
// destroyed, so a scan thread that outlives main() finds it still there.
std::mutex& ProgramInUse() {
    static auto* inUse = new std::mutex;
    return *inUse;
}

// A descriptor, closed with the object.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

std::string SystemError(int error) { return std::strerror(error); }

// The scanner program started for one command: its input and output are
// pipes of ours, nothing else of ours is open in it, no signal is blocked
// (main() blocks the requests to end in every thread, and a started process
// would inherit that), and it leads a process group of its own, so that a
// kill takes whatever a backend started along with it. 0 when it did not
// start, with the reason in `error`.
pid_t StartProgram(const ScannerProgram& program, const std::vector<std::string>& arguments, int input, int output,
                   std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::vector<std::string> texts{program.path};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        error = "the scanner program could not be started: " + program.path + ": " + SystemError(failed);
        return 0;
    }
    return pid;
}

std::string Seconds(std::chrono::milliseconds limit) {
    const long long s = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
    return s == 1 ? "1 second" : std::to_string(s) + " seconds";
}

// How a process ended, when not with status 0: " (signal 11)", " (exit
// status 3)"; "" when it did.
std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) return " (signal " + std::to_string(WTERMSIG(status)) + ")";
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        return " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    return "";
}

// The exit status of a program the system could start but not run (the
// dynamic loader did not find a library it needs).
constexpr int kCouldNotRun = 127;

// How a run of the scanner program ended.
struct ProgramRun {
    std::string error;       // why no whole reply came, "" when one did
    bool unusable = false;   // the program is missing or could not run
    std::string afterReply;  // its fault after a whole reply
};
ProgramRun Failed(std::string why) { return {std::move(why), false, {}}; }
ProgramRun Unusable(std::string why) { return {std::move(why), true, {}}; }
ProgramRun AfterReply(std::string fault) { return {{}, false, std::move(fault)}; }

// What a run of the scanner program is given besides its command.
struct RunControl {
    // Readable (an eventfd) when the command is to stop: the program's input
    // is closed, which it answers by cancelling, and it has its grace to end.
    int stop = -1;
    // How long the program may take in all before it is killed.
    std::optional<std::chrono::milliseconds> limit;
    // Called after each piece of the reply.
    std::function<void(const ScanReply&)> taken;
    // Called once, as soon as the reply has come whole.
    std::function<void()> replied;
};

// What the watch of a run saw besides the reply: why it could not be watched
// further, whether the program's group was killed, and whether for the time
// limit.
struct WatchOutcome {
    std::string error;
    bool killed = false;
    bool timedOut = false;
};

// Reads the reply of the running program (`pid`, its output pipe and its
// pidfd) into `reader` until it has ended and what it left in the pipe is
// read. Its input is closed when the command is to stop; its group is killed
// once its grace or the time limit has passed, or when nothing more it says
// can be read.
WatchOutcome WatchRun(const ScannerProgram& program, pid_t pid, int output, int processFd, Descriptor& input,
                      ScanReplyReader& reader, const RunControl& control) {
    std::optional<Clock::time_point> deadline;
    if (control.limit) deadline = Clock::now() + *control.limit;
    std::optional<Clock::time_point> killAt = deadline;
    auto killBy = [&killAt](Clock::time_point when) {
        if (!killAt || when < *killAt) killAt = when;
    };
    int stop = control.stop;
    bool outputOpen = true, exited = false, replied = false;
    WatchOutcome seen;
    std::vector<uint8_t> buffer(64 * 1024);
    while (outputOpen || !exited) {
        const Clock::time_point now = Clock::now();
        if (!seen.killed && killAt && now >= *killAt) {
            ::kill(-pid, SIGKILL);
            seen.killed = true;
            seen.timedOut = deadline && now >= *deadline;
        }
        int timeout = -1;
        // Once it has ended only what is already in the pipe is read: a
        // process it left behind could hold the pipe open.
        if (exited) {
            timeout = 0;
        } else if (killAt && !seen.killed) {
            timeout = static_cast<int>(
                std::chrono::ceil<std::chrono::milliseconds>(*killAt - now).count());
        }
        pollfd watched[3] = {{outputOpen ? output : -1, POLLIN, 0},
                             {stop, POLLIN, 0},
                             {exited ? -1 : processFd, POLLIN, 0}};
        const int ready = poll(watched, 3, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 && exited) break;
        if (ready < 0) {
            seen.error = "the scanner program could not be watched: " + SystemError(errno);
            break;
        }
        if (watched[1].revents != 0) {
            input.Close();
            stop = -1;
            killBy(Clock::now() + program.endGrace);
        }
        if (watched[2].revents != 0) exited = true;
        if (watched[0].revents != 0) {
            const ssize_t n = read(output, buffer.data(), buffer.size());
            if (n > 0) {
                const bool taken = reader.Take(buffer.data(), static_cast<size_t>(n));
                // What came before a refusal stands, a whole reply too.
                if (control.taken) control.taken(reader.Reply());
                if (reader.Ended() && !replied) {
                    replied = true;
                    if (control.replied) control.replied();
                    killBy(Clock::now() + program.afterReplyLimit);
                }
                if (!taken) {
                    // Nothing more it says can be read.
                    ::kill(-pid, SIGKILL);
                    seen.killed = true;
                    outputOpen = false;
                }
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                outputOpen = false;
            }
        }
        if (!outputOpen && !exited) killBy(Clock::now() + (replied ? program.afterReplyLimit : program.endGrace));
    }
    return seen;
}

// How a run ended, from its reply, what the watch saw and its exit status.
ProgramRun RunEnding(const ScanReplyReader& reader, const WatchOutcome& seen, int status, const RunControl& control) {
    if (reader.Ended()) {
        // The reply is whole; what comes after is the program's fault alone.
        if (!reader.Refusal().empty()) return AfterReply(reader.Refusal());
        if (seen.killed) return AfterReply("the scanner program did not end after its reply and was killed");
        const std::string how = HowItEnded(status);
        if (!how.empty()) return AfterReply("the scanner program ended unexpectedly after its reply" + how);
        return {};
    }
    if (!reader.Refusal().empty()) return Failed(reader.Refusal());
    if (!seen.error.empty()) return Failed(seen.error);
    if (seen.timedOut) return Failed("the scanner program did not answer within " + Seconds(*control.limit));
    if (!seen.killed && WIFEXITED(status) && WEXITSTATUS(status) == kCouldNotRun) {
        return Unusable("the scanner program could not run" + HowItEnded(status));
    }
    return Failed("the scanner program ended unexpectedly" + HowItEnded(status));
}

// Runs the scanner program for one command and reads its reply into
// `reader` until the program has ended; then it is reaped, and nothing of
// its group is left.
ProgramRun RunProgram(const ScannerProgram& program, const std::vector<std::string>& arguments,
                      ScanReplyReader& reader, const RunControl& control) {
    if (program.path.empty()) return Unusable(program.missing);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return Failed("the scanner program could not be started: " + SystemError(errno));
    Descriptor inputRead(ends[0]), inputWrite(ends[1]);
    if (pipe2(ends, O_CLOEXEC) != 0) return Failed("the scanner program could not be started: " + SystemError(errno));
    Descriptor outputRead(ends[0]), outputWrite(ends[1]);
    std::string error;
    const pid_t pid = StartProgram(program, arguments, inputRead.Get(), outputWrite.Get(), error);
    if (pid == 0) return Unusable(error);
    inputRead.Close();
    outputWrite.Close();
    // Its pid stays its own (and its group's) until it is reaped.
    auto killGroup = [pid] { ::kill(-pid, SIGKILL); };
    auto reap = [pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    };
    // (Debian 12's <sys/pidfd.h> lacks the C++ linkage of pidfd_open.)
    Descriptor process(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    if (process.Get() < 0) {
        error = "the scanner program could not be watched: " + SystemError(errno);
        killGroup();
        reap();
        return Failed(error);
    }

    const WatchOutcome seen =
        WatchRun(program, pid, outputRead.Get(), process.Get(), inputWrite, reader, control);
    // Whatever a backend started and left in the group goes too.
    killGroup();
    return RunEnding(reader, seen, reap(), control);
}

// Tells the link what the reply brought since it last looked: the device
// opened, each frame begun and the bytes of the newest one.
class ReplyProgress {
public:
    explicit ReplyProgress(ScanLink& link) : link_(link) {}
    void Show(const ScanReply& reply) {
        if (!deviceShown_ && !reply.device.empty()) {
            link_.DeviceOpened(reply.device);
            deviceShown_ = true;
        }
        while (true) {
            if (frames_ > 0) {
                const auto bytes = static_cast<long long>(reply.frames[frames_ - 1].bytes.size());
                if (bytes != bytes_) link_.FrameBytes(bytes);
                bytes_ = bytes;
            }
            if (frames_ == reply.frames.size()) break;
            const ScanFrameParameters& p = reply.frames[frames_].parameters;
            link_.FrameStarted(p.lines > 0 && p.bytesPerLine > 0 ? static_cast<long long>(p.lines) * p.bytesPerLine
                                                                 : 0);
            ++frames_;
            bytes_ = 0;
        }
    }

private:
    ScanLink& link_;
    bool deviceShown_ = false;
    size_t frames_ = 0;
    long long bytes_ = 0;
};

ScanOutcome CancelledCommand() {
    ScanOutcome outcome;
    outcome.cancelled = true;
    outcome.error = "the command was cancelled";
    return outcome;
}

// A command's stop: an eventfd that a cancel of the link makes readable,
// from its making until the command is over.
class CommandStop {
public:
    explicit CommandStop(ScanLink& link) : link_(link), fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        if (fd_.Get() < 0) return;
        link_.StopWith([fd = fd_.Get()] {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = write(fd, &one, sizeof one);
        });
    }
    ~CommandStop() { link_.DeviceClosing(); }
    CommandStop(const CommandStop&) = delete;
    CommandStop& operator=(const CommandStop&) = delete;
    int Get() const { return fd_.Get(); }

private:
    ScanLink& link_;
    Descriptor fd_;
};

// What a command gives from its reply: the failure or cancel it ends with,
// or what `use` makes of a reply that ended well.
using ReplyUse = std::function<void(const ScanReply&, ScanOutcome&)>;
ScanOutcome OutcomeOf(const ScanReply& reply, const ReplyUse& use) {
    ScanOutcome outcome;
    if (reply.end == ScanReplyEnd::Done) {
        use(reply, outcome);
    } else {
        outcome.cancelled = reply.end == ScanReplyEnd::Cancelled;
        outcome.error = reply.endText;
    }
    return outcome;
}

// Writes what went wrong in a command to the standard error, with the
// scanner program's path: the reason it gave nothing, and the program's
// fault after a whole reply. A cancel is no failure.
void LogFaults(const ScannerProgram& program, const std::vector<std::string>& arguments, const ScanOutcome& outcome) {
    std::string command;
    for (const std::string& argument : arguments) command += " \"" + argument + "\"";
    const std::string where = "dotwright: scanner command" + command + " (" +
                              (program.path.empty() ? "no scanner program" : program.path) + "): ";
    for (const std::string* fault : {&outcome.error, &outcome.afterReply}) {
        if (fault->empty() || (fault == &outcome.error && outcome.cancelled)) continue;
        std::fprintf(stderr, "%s%s\n", where.c_str(), fault->c_str());
    }
}

// Runs one command of the scanner program ("list", or "scan DEVICE") with
// the link's stop, one program at a time, and reads its reply. The link is
// answered as soon as the reply has come whole, so that the window goes on
// while the program ends SANE; the outcome returned once the program has
// ended adds its fault after the reply, if any. Without a whole reply:
// cancelled, or the program's failure. What went wrong is logged.
ScanOutcome RunCommand(const ScannerProgram& program, const std::vector<std::string>& arguments, ScanLink& link,
                       RunControl control, const ReplyUse& use) {
    std::lock_guard inUse(ProgramInUse());
    // It may have waited for an earlier command's program.
    if (link.Cancelled()) return CancelledCommand();
    ScanReplyReader reader(kMostPicturePixels);
    std::optional<ScanOutcome> answered;
    control.replied = [&] {
        answered = OutcomeOf(reader.Reply(), use);
        link.Answer(*answered);
    };
    ProgramRun run;
    {
        const CommandStop stop(link);
        if (stop.Get() < 0) run.error = "the scanner program could not be started: " + SystemError(errno);
        control.stop = stop.Get();
        if (run.error.empty()) run = RunProgram(program, arguments, reader, control);
    }
    if (!answered && link.Cancelled()) return CancelledCommand();
    ScanOutcome outcome;
    if (!run.error.empty()) {
        outcome.error = run.error;
        outcome.programUnusable = run.unusable;
    } else {
        // A run without an error had a whole reply, which answered.
        outcome = answered.value_or(ScanOutcome{});
    }
    outcome.afterReply = run.afterReply;
    LogFaults(program, arguments, outcome);
    return outcome;
}

}  // namespace

// The commands whose threads run, and a way to wait for none. Never
// destroyed, like the lock of the scanner program, so that a thread that
// outlives main() finds it still there.
class CommandThreads {
public:
    static CommandThreads& Get() {
        static auto* threads = new CommandThreads;
        return *threads;
    }
    std::shared_ptr<ScanLink> Start(std::function<ScanOutcome(ScanLink&)> road) {
        auto link = std::make_shared<ScanLink>();
        {
            std::lock_guard lock(mutex_);
            running_.insert(link.get());
        }
        threads_.Start([this, road = std::move(road), link]() mutable {
            // The road and the link are gone before the thread counts as
            // ended; the link leaves the list while it still lives, so
            // whoever reads the list never meets one that is gone.
            const auto run = std::move(road);
            const std::shared_ptr<ScanLink> own = std::move(link);
            own->Answer(run(*own));
            std::lock_guard lock(mutex_);
            running_.erase(own.get());
        });
        return link;
    }
    bool WaitForNone(std::chrono::milliseconds limit) { return threads_.WaitForNone(limit); }
    int StoppedRunning() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                              [](const ScanLink* link) { return link->Cancelled(); }));
    }

private:
    std::mutex mutex_;
    // The links of the commands whose threads run, each while it lives.
    std::set<const ScanLink*> running_;
    DetachedThreads threads_;
};

ScannerProgram DefaultScannerProgram(const std::string& ownFile) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink(ownFile, error);
    ScannerProgram program;
    const std::string unknown = "the scanner program could not be found: this program's own file is not known (";
    if (error) {
        program.missing = unknown + ownFile + ": " + error.message() + ")";
    } else if (!self.is_absolute()) {
        program.missing = unknown + ownFile + " gives \"" + self.string() + "\")";
    } else {
        program.path = (self.parent_path() / kScannerProgramFromOwnFolder).lexically_normal().string();
    }
    return program;
}

ScanOutcome ListScannersWith(const ScannerProgram& program, ScanLink& link) {
    RunControl control;
    control.limit = program.listLimit;
    return RunCommand(program, {"list"}, link, control,
                      [](const ScanReply& reply, ScanOutcome& found) { found.devices = reply.devices; });
}

ScanOutcome ListScanners(ScanLink& link) { return ListScannersWith(DefaultScannerProgram(), link); }

ScanOutcome ScanOneImageWith(const ScannerProgram& program, const std::string& device, ScanLink& link) {
    ReplyProgress progress(link);
    RunControl control;
    control.taken = [&progress](const ScanReply& reply) { progress.Show(reply); };
    return RunCommand(program, {"scan", device}, link, control, [](const ScanReply& reply, ScanOutcome& scanned) {
        ScanDecodeResult decoded = DecodeScanFrames(reply.frames);
        if (decoded.image.isNull()) {
            scanned.error = "the scanned picture could not be read: " + decoded.error;
        } else {
            scanned.image = std::move(decoded.image);
        }
    });
}

ScanOutcome ScanOneImage(const std::string& device, ScanLink& link) {
    return ScanOneImageWith(DefaultScannerProgram(), device, link);
}

// --- the link between a command and its window -----------------------------------

void ScanLink::StopWith(std::function<void()> interrupt) { stop_.Opened(std::move(interrupt)); }

void ScanLink::DeviceOpened(const std::string& name) {
    std::lock_guard lock(mutex_);
    progress_.device = name;
}

void ScanLink::DeviceClosing() { stop_.Closing(); }

void ScanLink::FrameStarted(long long bytesExpected) {
    std::lock_guard lock(mutex_);
    progress_.bytesRead = 0;
    progress_.bytesExpected = bytesExpected;
    ++progress_.received;
}

void ScanLink::FrameBytes(long long bytesRead) {
    std::lock_guard lock(mutex_);
    progress_.received += bytesRead - progress_.bytesRead;
    progress_.bytesRead = bytesRead;
}

ScanLink::Progress ScanLink::Now() const {
    std::lock_guard lock(mutex_);
    return progress_;
}

ScanOutcome ScanLink::Outcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

void ScanLink::Answer(ScanOutcome outcome) {
    std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
    progress_.finished = true;
}

void ScanLink::Cancel() {
    if (!stop_.Mark()) return;
    // A device may hang in its own cancel: it is told from a thread of its own.
    if (std::shared_ptr<ScanLink> self = weak_from_this().lock()) {
        std::thread([self] { self->stop_.Tell(); }).detach();
    } else {
        stop_.Tell();
    }
}

std::shared_ptr<ScanLink> StartScan(std::function<ScanOutcome(const std::string&, ScanLink&)> road,
                                    const std::string& device) {
    return CommandThreads::Get().Start(
        [road = std::move(road), device](ScanLink& link) { return road(device, link); });
}

std::shared_ptr<ScanLink> StartList(std::function<ScanOutcome(ScanLink&)> road) {
    return CommandThreads::Get().Start(std::move(road));
}

bool WaitForScansToEnd(std::chrono::milliseconds limit) { return CommandThreads::Get().WaitForNone(limit); }

int StoppedScansRunning() { return CommandThreads::Get().StoppedRunning(); }

}  // namespace dw
