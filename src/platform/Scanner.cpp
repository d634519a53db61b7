#include "platform/Scanner.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

// Why a program that gave no whole reply ended, in words for the user.
std::string EndedUnexpectedly(int status) {
    std::string why = "the scanner program ended unexpectedly";
    if (WIFSIGNALED(status)) return why + " (signal " + std::to_string(WTERMSIG(status)) + ")";
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        return why + " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    return why;
}

// What a run of the scanner program is given besides its command.
struct RunControl {
    // Readable (an eventfd) when the command is to stop: the program's input
    // is closed, which it answers by cancelling, and it has its grace to end.
    int stop = -1;
    // How long the program may take in all before it is killed.
    std::optional<std::chrono::milliseconds> limit;
    // Called after each piece of the reply.
    std::function<void(const ScanReply&)> taken;
};

// Runs the scanner program for one command and reads its reply into
// `reader` until the program has ended; then it is reaped, and nothing of
// its group is left. "" when a whole reply came (whatever it says), else why
// none did.
std::string RunProgram(const ScannerProgram& program, const std::vector<std::string>& arguments,
                       ScanReplyReader& reader, const RunControl& control) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return "the scanner program could not be started: " + SystemError(errno);
    Descriptor inputRead(ends[0]), inputWrite(ends[1]);
    if (pipe2(ends, O_CLOEXEC) != 0) return "the scanner program could not be started: " + SystemError(errno);
    Descriptor outputRead(ends[0]), outputWrite(ends[1]);
    std::string error;
    const pid_t pid = StartProgram(program, arguments, inputRead.Get(), outputWrite.Get(), error);
    if (pid == 0) return error;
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
        return error;
    }

    std::optional<Clock::time_point> deadline;
    if (control.limit) deadline = Clock::now() + *control.limit;
    std::optional<Clock::time_point> killAt = deadline;
    auto killBy = [&killAt](Clock::time_point when) {
        if (!killAt || when < *killAt) killAt = when;
    };
    int stop = control.stop;
    bool outputOpen = true, exited = false, killed = false, timedOut = false;
    std::vector<uint8_t> buffer(64 * 1024);
    while (outputOpen || !exited) {
        const Clock::time_point now = Clock::now();
        if (!killed && killAt && now >= *killAt) {
            killGroup();
            killed = true;
            timedOut = deadline && now >= *deadline;
        }
        int timeout = -1;
        // Once it has ended only what is already in the pipe is read: a
        // process it left behind could hold the pipe open.
        if (exited) {
            timeout = 0;
        } else if (killAt && !killed) {
            timeout = static_cast<int>(
                std::chrono::ceil<std::chrono::milliseconds>(*killAt - now).count());
        }
        pollfd watched[3] = {{outputOpen ? outputRead.Get() : -1, POLLIN, 0},
                             {stop, POLLIN, 0},
                             {exited ? -1 : process.Get(), POLLIN, 0}};
        const int ready = poll(watched, 3, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 && exited) break;
        if (ready < 0) {
            error = "the scanner program could not be watched: " + SystemError(errno);
            break;
        }
        if (watched[1].revents != 0) {
            inputWrite.Close();
            stop = -1;
            killBy(Clock::now() + program.endGrace);
        }
        if (watched[2].revents != 0) exited = true;
        if (watched[0].revents != 0) {
            const ssize_t n = read(outputRead.Get(), buffer.data(), buffer.size());
            if (n > 0) {
                if (reader.Take(buffer.data(), static_cast<size_t>(n))) {
                    if (control.taken) control.taken(reader.Reply());
                    if (reader.Ended()) killBy(Clock::now() + program.endGrace);
                } else {
                    // Nothing more it says can be read.
                    killGroup();
                    killed = true;
                    outputOpen = false;
                }
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                outputOpen = false;
            }
        }
        if (!outputOpen && !exited) killBy(Clock::now() + program.endGrace);
    }
    // Whatever a backend started and left in the group goes too.
    killGroup();
    const int status = reap();
    if (!reader.Refusal().empty()) return reader.Refusal();
    if (reader.Ended()) return "";
    if (!error.empty()) return error;
    if (timedOut) return "the scanner program did not answer within " + Seconds(*control.limit);
    return EndedUnexpectedly(status);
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

// The scans whose threads run, and a way to wait for none. Never destroyed,
// like the lock of the scanner program.
struct ScanThreads {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};
ScanThreads& Threads() {
    static auto* threads = new ScanThreads;
    return *threads;
}

ScanOutcome CancelledScan() { return {QImage(), true, "the scan was cancelled"}; }

}  // namespace

ScannerProgram DefaultScannerProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return {(self.parent_path() / "dotwright-scanner").string()};
}

ScannerList FindScanners(const ScannerProgram& program) {
    std::lock_guard inUse(ProgramInUse());
    ScanReplyReader reader(kMostPicturePixels);
    RunControl control;
    control.limit = program.listLimit;
    if (std::string failure = RunProgram(program, {"list"}, reader, control); !failure.empty()) {
        return {{}, failure};
    }
    const ScanReply& reply = reader.Reply();
    if (reply.end != ScanReplyEnd::Done) return {{}, reply.endText};
    return {reply.devices, {}};
}

std::vector<ScannerDevice> ListScanners() { return FindScanners(DefaultScannerProgram()).devices; }

ScanOutcome ScanOneImageWith(const ScannerProgram& program, const std::string& device, ScanLink& link) {
    std::lock_guard inUse(ProgramInUse());
    // It may have waited for an earlier scan's program.
    if (link.Cancelled()) return CancelledScan();
    const Descriptor stop(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (stop.Get() < 0) return {QImage(), false, "the scan could not be started: " + SystemError(errno)};
    link.StopWith([fd = stop.Get()] {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(fd, &one, sizeof one);
    });
    ScanReplyReader reader(kMostPicturePixels);
    ReplyProgress progress(link);
    RunControl control;
    control.stop = stop.Get();
    control.taken = [&progress](const ScanReply& reply) { progress.Show(reply); };
    const std::string failure = RunProgram(program, {"scan", device}, reader, control);
    link.DeviceClosing();
    if (link.Cancelled()) return CancelledScan();
    if (!failure.empty()) return {QImage(), false, failure};
    const ScanReply& reply = reader.Reply();
    if (reply.end != ScanReplyEnd::Done) return {QImage(), reply.end == ScanReplyEnd::Cancelled, reply.endText};
    ScanDecodeResult decoded = DecodeScanFrames(reply.frames);
    if (decoded.image.isNull()) return {QImage(), false, "the scanned picture could not be read: " + decoded.error};
    return {decoded.image, false, {}};
}

ScanOutcome ScanOneImage(const std::string& device, ScanLink& link) {
    return ScanOneImageWith(DefaultScannerProgram(), device, link);
}

// --- the link between a scan and its window -----------------------------------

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

void ScanLink::Finish(ScanOutcome outcome) {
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
    auto link = std::make_shared<ScanLink>();
    {
        std::lock_guard lock(Threads().mutex);
        ++Threads().running;
    }
    std::thread([road = std::move(road), device, link]() mutable {
        {
            // Gone before the thread counts as ended.
            const auto run = std::move(road);
            const std::shared_ptr<ScanLink> own = std::move(link);
            own->Finish(run(device, *own));
        }
        std::lock_guard lock(Threads().mutex);
        --Threads().running;
        Threads().ended.notify_all();
    }).detach();
    return link;
}

bool WaitForScansToEnd(std::chrono::milliseconds limit) {
    std::unique_lock lock(Threads().mutex);
    return Threads().ended.wait_for(lock, limit, [] { return Threads().running == 0; });
}

int ScansRunning() {
    std::lock_guard lock(Threads().mutex);
    return Threads().running;
}

}  // namespace dw
