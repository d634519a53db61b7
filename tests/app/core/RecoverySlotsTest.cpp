// Copies of the program sharing one backup folder: each holds a slot of its
// own for its run, and a recovery file whose copy no longer runs is the next
// starting copy's. The other copies are played by slots held in this process
// (a lock is held per open file, so they exclude each other here too);
// check-two-copies.sh kills real ones.
#include "app/core/RecoverySlots.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <vector>

#include "SystemSupport.h"
#include "TestSupport.h"
#include "ground/core/FileIo.h"

namespace dw {
namespace {

using test::TempFolder;
using Want = RecoverySlot::Want;

// The copies running on the folder, each on one of the slots given (in
// rising order).
std::vector<RecoverySlot> Running(const std::string& folder, const std::vector<int>& numbers) {
    std::vector<RecoverySlot> claimed;
    for (int slot = 1; slot <= (numbers.empty() ? 0 : numbers.back()); ++slot) {
        claimed.push_back(RecoverySlot::Claim(folder, Want::Any));
        EXPECT_EQ(claimed.back().Number(), slot);
    }
    // The slots between them are let go again.
    std::vector<RecoverySlot> running;
    for (RecoverySlot& slot : claimed) {
        if (std::find(numbers.begin(), numbers.end(), slot.Number()) != numbers.end()) running.push_back(std::move(slot));
    }
    return running;
}

TEST(RecoverySlots, EachCopyTakesTheLowestSlotNoRunningCopyHolds) {
    const struct {
        const char* what;
        std::vector<int> running;
        std::vector<std::string> files;
        Want want;
        int slot;
    } cases[] = {
        {"an empty folder", {}, {}, Want::Any, 1},
        {"recover.vim of a run that ended: this run's to restore", {}, {"recover.vim"}, Want::Any, 1},
        {"a copy runs", {1}, {"recover.vim"}, Want::Any, 2},
        {"copies run on the first and third slots", {1, 3}, {}, Want::Any, 2},
        {"a copy runs, and the second slot's run ended", {1}, {"recover-2.vim"}, Want::Any, 2},
        {"a chosen folder holding an ended run's recover.vim", {}, {"recover.vim"}, Want::Empty, 2},
        {"a chosen folder: a copy runs, the second slot's run ended", {1}, {"recover-2.vim"}, Want::Empty, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::vector<RecoverySlot> running = Running(folder.Path(), c.running);
        for (const std::string& name : c.files) ASSERT_TRUE(WriteFileReplacing(folder.File(name), name));
        const RecoverySlot slot = RecoverySlot::Claim(folder.Path(), c.want);
        EXPECT_EQ(slot.Number(), c.slot);
        EXPECT_TRUE(slot.Locked());
        EXPECT_EQ(slot.FileName(), c.slot == 1 ? "recover.vim" : "recover-" + std::to_string(c.slot) + ".vim");
        // Every file is where it was, with its bytes.
        for (const std::string& name : c.files) EXPECT_EQ(ReadWholeFile(folder.File(name)), name);
    }
    // Where no lock can be had, the first slot without one.
    TempFolder parent;
    const RecoverySlot missing = RecoverySlot::Claim(parent.File("missing"), Want::Any);
    EXPECT_EQ(missing.Number(), 1);
    EXPECT_FALSE(missing.Locked());
}

// At start-up a copy whose slot holds no recovery file takes the lowest one
// whose copy no longer runs; a running copy's file is never taken.
TEST(RecoverySlots, AStartingCopyTakesOverTheFileOfARunThatEnded) {
    const struct {
        const char* what;
        std::vector<int> running;
        std::vector<std::string> files;
        // The starting copy's slot, and what is in the folder afterwards
        // (each file holds its first name).
        int slot;
        std::map<std::string, std::string> after;
    } cases[] = {
        {"its own file is there", {}, {"recover.vim", "recover-2.vim"}, 1,
         {{"recover.vim", "recover.vim"}, {"recover-2.vim", "recover-2.vim"}}},
        {"the second slot's run ended", {}, {"recover-2.vim"}, 1, {{"recover.vim", "recover-2.vim"}}},
        {"two runs ended: the lowest is taken", {}, {"recover-3.vim", "recover-2.vim"}, 1,
         {{"recover.vim", "recover-2.vim"}, {"recover-3.vim", "recover-3.vim"}}},
        {"the second slot's copy still runs", {2}, {"recover-2.vim"}, 1, {{"recover-2.vim", "recover-2.vim"}}},
        {"the first copy runs, the third ended", {1}, {"recover.vim", "recover-3.vim"}, 2,
         {{"recover.vim", "recover.vim"}, {"recover-2.vim", "recover-3.vim"}}},
        {"names of no slot", {}, {"recover-02.vim", "recover-x.vim", "recover-1.vim", "recover-set-aside.vim"}, 1,
         {{"recover-02.vim", "recover-02.vim"},
          {"recover-x.vim", "recover-x.vim"},
          {"recover-1.vim", "recover-1.vim"},
          {"recover-set-aside.vim", "recover-set-aside.vim"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::vector<RecoverySlot> running = Running(folder.Path(), c.running);
        for (const std::string& name : c.files) ASSERT_TRUE(WriteFileReplacing(folder.File(name), name));
        const RecoverySlot slot = RecoverySlot::Claim(folder.Path(), Want::Any);
        ASSERT_EQ(slot.Number(), c.slot);
        const bool took = TakeOverOrphanedRecoveryFile(folder.Path(), slot);
        EXPECT_EQ(took, c.after.count(slot.FileName()) && c.after.at(slot.FileName()) != slot.FileName());
        std::map<std::string, std::string> after;
        for (const auto& [name, entry] : test::FolderContent(folder.Path())) {
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0) continue;
            after[name] = ReadWholeFile(folder.File(name)).value_or("(unreadable)");
        }
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace
}  // namespace dw
