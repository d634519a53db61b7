// Start-up to the main window shown: Dotwright against a bare Qt main window,
// in turns, each run with fresh XDG folders under one private Xvfb. A window
// counts as shown when the X server maps it; the time runs from the start of
// the process. Prints the medians and the median of the paired ratios.
//
//   dotwright_startup_bench DOTWRIGHT BARE_WINDOW [RUNS]
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, bool quiet) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string WindowName(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
    std::string name;
    if (r) {
        name.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        free(r);
    }
    return name;
}

int WindowWidth(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    const int width = g ? g->width : 0;
    free(g);
    return width;
}

// Starts the program and waits for a top-level window of the title and at
// least 1000 pixels wide (not a splash) to be mapped. Milliseconds, or
// nothing when it did not show within 20 s.
std::optional<double> TimeToWindow(xcb_connection_t* c, const std::string& program, const std::string& title,
                                   const std::string& display) {
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("dotwright-startup-" + std::to_string(getpid()) + "-" + std::to_string(rand()));
    for (const char* sub : {"config", "state", "runtime"}) std::filesystem::create_directories(home / sub);
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    const auto start = Clock::now();
    const pid_t pid = Spawn({program},
                            {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + (home / "config").string(),
                             "XDG_STATE_HOME=" + (home / "state").string(),
                             "XDG_RUNTIME_DIR=" + (home / "runtime").string()},
                            true);
    std::optional<double> ms;
    if (pid > 0) {
        while (!ms && Clock::now() - start < std::chrono::seconds(20)) {
            xcb_generic_event_t* e = xcb_poll_for_event(c);
            if (!e) {
                usleep(200);
                continue;
            }
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                const auto at = Clock::now();
                if (!map->override_redirect && WindowName(c, map->window) == title && WindowWidth(c, map->window) >= 1000)
                    ms = std::chrono::duration<double, std::milli>(at - start).count();
            }
            free(e);
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove_all(home);
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DOTWRIGHT BARE_WINDOW [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;

    // A private X server; it writes the display number it took to the pipe.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    const pid_t xvfb = Spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x1024x24",
                              "-nolisten", "tcp"},
                             {}, true);
    close(pipeFds[1]);
    char number[16] = {};
    if (xvfb <= 0 || read(pipeFds[0], number, sizeof number - 1) <= 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    const std::string display = ":" + std::string(number, strcspn(number, "\n"));
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    // One start of each to warm the file cache, then the pairs, in turns.
    TimeToWindow(c, argv[2], "Bare Qt window", display);
    TimeToWindow(c, argv[1], "Dotwright", display);
    std::vector<double> ours, bare, ratios;
    for (int k = 0; k < runs; ++k) {
        const bool oursFirst = k % 2 == 0;
        std::optional<double> a, b;
        if (oursFirst) a = TimeToWindow(c, argv[1], "Dotwright", display);
        b = TimeToWindow(c, argv[2], "Bare Qt window", display);
        if (!oursFirst) a = TimeToWindow(c, argv[1], "Dotwright", display);
        if (!a || !b) {
            std::fprintf(stderr, "a window did not show\n");
            continue;
        }
        ours.push_back(*a);
        bare.push_back(*b);
        ratios.push_back(*a / *b);
    }
    xcb_disconnect(c);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    std::printf("Start-up to the main window shown, %zu paired runs under Xvfb:\n", ratios.size());
    std::printf("  Dotwright        median %.1f ms\n", Median(ours));
    std::printf("  bare Qt window   median %.1f ms\n", Median(bare));
    std::printf("  ratio (median of the pairs) %.2f\n", Median(ratios));
    return ratios.empty() ? 1 : 0;
}
