#include "platform/SharedLibrary.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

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

int KeepLoaded(const char* pathPart) {
    struct Search {
        const char* part;
        std::vector<std::string> paths;
    } search{pathPart, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s.part)) {
                s.paths.emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &search);
    int kept = 0;
    for (const std::string& path : search.paths) {
        // Marked never to be unloaded; the handle itself is not needed.
        if (void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
            dlclose(handle);
            ++kept;
        }
    }
    return kept;
}

}  // namespace dw
