/*
 * Gives the harnesses one scratch folder per process, made on first use and removed with its files
 * at exit, writes inputs there as files, and makes one offscreen QGuiApplication.
 */
#include "FuzzSupport.h"

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace dw::fuzz {

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dotwright-fuzz-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable buffer.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~Scratch() {
        // The error code keeps remove_all from throwing out of a destructor at exit.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

std::string ScratchFile(const std::string& name, std::string_view bytes) {
    const std::string path = JoinPath(ScratchFolder(), name);
    DW_FUZZ_CHECK(WriteFileReplacing(path, bytes));
    return path;
}

void StartGuiApplication() {
    static QGuiApplication* const app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QGuiApplication keeps argc by reference, so these must outlive it.
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace dw::fuzz
