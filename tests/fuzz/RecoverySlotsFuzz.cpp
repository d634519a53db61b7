// A starting copy's look at the backup folder: files of any names (the input,
// cut at NUL bytes) in a folder no copy runs on. The copy takes slot 1; when
// recover.vim is not there it takes over the file of the lowest slot that has
// one ("recover-N.vim", N from 2 to 999 written plainly), and no other file
// is moved or changed. Names of lock files are left out of the input.
#include <filesystem>
#include <map>

#include "FuzzSupport.h"
#include "app/core/RecoverySlots.h"

namespace {

// The slot whose recovery file has this name, 0 for none.
int SlotNamed(const std::string& name) {
    for (int slot = 1; slot <= dw::kMostRecoverySlots; ++slot) {
        if (dw::RecoveryFileName(slot) == name) return slot;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dw;
    namespace fs = std::filesystem;
    const std::string folder = JoinPath(fuzz::ScratchFolder(), "slots");
    std::error_code error;
    fs::remove_all(folder, error);
    DW_FUZZ_CHECK(MakeFolders(folder));
    std::map<std::string, std::string> before;
    std::string_view rest = fuzz::Bytes(data, size);
    for (int n = 0; n < 8 && !rest.empty(); ++n) {
        const fuzz::Split split = fuzz::SplitAtNul(rest);
        rest = split.tail;
        const std::string name(split.head);
        // Names no file can have, and lock files, which are the copies' own.
        if (name.empty() || name == "." || name == ".." || name.size() > 255 ||
            name.find('/') != std::string::npos || name.ends_with(".lock")) {
            continue;
        }
        DW_FUZZ_CHECK(WriteFileReplacing(JoinPath(folder, name), name));
        before[name] = name;
    }
    int lowest = 0;
    for (const auto& [name, bytes] : before) {
        const int slot = SlotNamed(name);
        if (slot >= 2 && (lowest == 0 || slot < lowest)) lowest = slot;
    }
    const RecoverySlot slot = RecoverySlot::Claim(folder, RecoverySlot::Want::Any);
    DW_FUZZ_CHECK(slot.Number() == 1 && slot.Locked());
    const bool took = TakeOverOrphanedRecoveryFile(folder, slot);
    DW_FUZZ_CHECK(took == (!before.count("recover.vim") && lowest != 0));
    auto expected = before;
    if (took) {
        expected["recover.vim"] = expected[RecoveryFileName(lowest)];
        expected.erase(RecoveryFileName(lowest));
    }
    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == RecoveryLockName(1)) continue;
        after[name] = ReadWholeFile(entry.path().string()).value_or("(unreadable)");
    }
    DW_FUZZ_CHECK(after == expected);
    return 0;
}
