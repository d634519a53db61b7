// A system library opened when a program first calls into it rather than
// when the program starts: the print system's library (in Dotwright) and the
// scanner library (in the scanner program) bring dozens of their own, the
// main window need not wait for them, and a missing one makes only the
// command that needs it fail, with the reason.
#pragma once

#include <string>

namespace dw {

class SharedLibrary {
public:
    // Opens the library of that file name ("libcups.so.2"); see Usable().
    // It stays loaded to the end of the process.
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The function of that name as a pointer of type F, null when the
    // library did not open or has no such function (noted in Error()).
    template <typename F>
    F Function(const char* name) {
        return reinterpret_cast<F>(Symbol(name));
    }

    // True when the library opened and every function asked for was there.
    bool Usable() const { return handle_ != nullptr && error_.empty(); }
    // Why it is not usable, for a message: "libcups.so.2: cannot open ...".
    const std::string& Error() const { return error_; }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string fileName_;
    std::string error_;
};

}  // namespace dw

// Declares a member named as the library's function, of its type, found in
// the SharedLibrary member `library` declared before it.
#define DW_LIBRARY_FUNCTION(fn) decltype(&::fn) fn = library.Function<decltype(&::fn)>(#fn)
