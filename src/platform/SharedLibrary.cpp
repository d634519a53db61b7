#include "platform/SharedLibrary.h"

#include <dlfcn.h>
#include <string>

namespace dw {

SharedLibrary::SharedLibrary(const char* fileName) : fileName_(fileName) {
    // Into the global namespace, as a linked library is: the scanner
    // library's backends, which it loads itself, bind some of their
    // functions to its own copies and find them only there.
    handle_ = dlopen(fileName, RTLD_NOW | RTLD_GLOBAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : fileName_ + ": cannot be opened";
    }
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (!symbol && error_.empty()) error_ = fileName_ + ": has no function " + name;
    return symbol;
}

}  // namespace dw
