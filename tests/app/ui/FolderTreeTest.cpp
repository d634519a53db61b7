#include "app/ui/FolderTree.h"

#include <QAbstractItemModelTester>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "SystemSupport.h"
#include "app/ui/FolderListSupport.h"

namespace dw {
namespace {

using Names = std::vector<std::string>;
using test::FolderRow;
using test::RowNames;
using test::WaitFor;

// Folders held in memory, read from any thread as the list reads a folder. A
// folder can be held: a read of it waits until it is released.
class FakeFolders {
public:
    void Set(const std::string& folder, Names names, int error = 0) {
        const std::lock_guard lock(mutex_);
        folders_[folder] = FolderListing{error, std::move(names)};
    }
    void Hold(const std::string& folder) {
        const std::lock_guard lock(mutex_);
        held_.insert(folder);
    }
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            held_.clear();
        }
        changed_.notify_all();
    }
    int Reads(const std::string& folder) const {
        const std::lock_guard lock(mutex_);
        const auto found = reads_.find(folder);
        return found == reads_.end() ? 0 : found->second;
    }
    // Reads that have begun and not yet ended.
    int Waiting() const {
        const std::lock_guard lock(mutex_);
        return waiting_;
    }

    static FolderTree::Lister ListerOf(const std::shared_ptr<FakeFolders>& folders) {
        return [folders](const std::string& folder) { return folders->List(folder); };
    }

private:
    FolderListing List(const std::string& folder) {
        std::unique_lock lock(mutex_);
        ++reads_[folder];
        ++waiting_;
        changed_.wait(lock, [&] { return !held_.count(folder); });
        --waiting_;
        const auto found = folders_.find(folder);
        return found == folders_.end() ? FolderListing{ENOENT, {}} : found->second;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, FolderListing> folders_;
    std::set<std::string> held_;
    std::map<std::string, int> reads_;
    int waiting_ = 0;
};

// Asks for the path and waits for the answer: the path of the row given, ""
// for none.
std::string RevealAndWait(FolderTree& tree, const std::string& path) {
    std::optional<std::string> shown;
    const auto connection =
        QObject::connect(&tree, &FolderTree::Revealed, [&](const std::string& asked, const QModelIndex& index) {
            EXPECT_EQ(asked, path);
            shown = tree.PathOf(index);
        });
    tree.Reveal(path);
    const bool answered = WaitFor([&] { return shown.has_value(); });
    QObject::disconnect(connection);
    EXPECT_TRUE(answered) << path << ": no answer";
    return shown.value_or("(no answer)");
}

// A path is found by reading each folder on its road once, hidden folders
// included; a folder not found is looked for again in a fresh listing of the
// folder above, once; and the rows are the folders in the list's order, the
// hidden ones only once a path led through them.
TEST(FolderTree, EachFolderOnTheRoadIsReadOnceAndAMissingOneOnceMore) {
    auto folders = std::make_shared<FakeFolders>();
    folders->Set("/", {".hidden", "home", "locked", "tmp"});
    folders->Set("/home", {"ann", "bob"});
    folders->Set("/home/bob", {});
    folders->Set("/.hidden", {"in"});
    folders->Set("/locked", {}, EACCES);
    FolderTree tree(nullptr, FakeFolders::ListerOf(folders));
    struct Step {
        const char* path;
        // What it shows; "" for nothing.
        const char* shown;
        std::map<std::string, int> reads;
        std::function<void()> before;
    };
    const Step steps[] = {
        {"/home/bob", "/home/bob", {{"/", 1}, {"/home", 1}, {"/home/bob", 0}}, {}},
        {"/home/./bob/", "/home/bob", {{"/", 1}, {"/home", 1}}, {}},
        {"/tmp/../home//bob", "/home/bob", {{"/", 1}, {"/home", 1}, {"/tmp", 0}}, {}},
        {"/", "/", {{"/", 1}}, {}},
        {"/.hidden/in", "/.hidden/in", {{"/", 1}, {"/.hidden", 1}}, {}},
        {"/home/carol", "", {{"/home", 2}}, {}},
        {"/home/carol", "/home/carol", {{"/home", 3}}, [&] { folders->Set("/home", {"ann", "bob", "carol"}); }},
        {"/locked/x", "", {{"/", 1}, {"/locked", 1}}, {}},
        {"/missing/deeper", "", {{"/", 2}, {"/missing", 0}}, {}},
        {"home/bob", "", {{"/", 2}}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path);
        if (step.before) step.before();
        EXPECT_EQ(RevealAndWait(tree, step.path), step.shown);
        for (const auto& [folder, count] : step.reads) EXPECT_EQ(folders->Reads(folder), count) << folder;
    }
    EXPECT_EQ(RowNames(tree, {}), Names{"/"});
    EXPECT_EQ(RowNames(tree, tree.TopIndex()), (Names{".hidden", "home", "locked", "tmp"}));
    EXPECT_EQ(RowNames(tree, FolderRow(tree, "/home")), (Names{"ann", "bob", "carol"}));
    // What the view draws an expander for: a folder not read yet may hold
    // folders; one read holds those it lists; one that cannot be read, none.
    const struct {
        const char* path;
        bool children;
    } expanders[] = {{"/home", true}, {"/home/bob", true}, {"/locked", false}, {"/tmp", true}};
    for (const auto& e : expanders) EXPECT_EQ(tree.hasChildren(FolderRow(tree, e.path)), e.children) << e.path;
    EXPECT_EQ(tree.ListingsUnderWay(), 0);
    tree.Refresh(FolderRow(tree, "/home/bob"));
    ASSERT_TRUE(WaitFor([&] { return tree.ListingsUnderWay() == 0; }));
    EXPECT_FALSE(tree.hasChildren(FolderRow(tree, "/home/bob")));
}

// A folder read again keeps the rows that are still there, with what was
// read under them, and the view's hold on them; rows that are gone go, and
// new ones come in their place in the list's order.
TEST(FolderTree, AFolderReadAgainKeepsTheRowsThatStay) {
    auto folders = std::make_shared<FakeFolders>();
    folders->Set("/", {"a", "b", "c", "e"});
    folders->Set("/b", {"x"});
    FolderTree tree(nullptr, FakeFolders::ListerOf(folders));
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(RevealAndWait(tree, "/b/x"), "/b/x");
    const QPersistentModelIndex b = FolderRow(tree, "/b"), x = FolderRow(tree, "/b/x"), c = FolderRow(tree, "/c");
    const struct {
        Names now;
        Names rows;
    } cases[] = {
        {{"0", "b", "c2", "d", "z"}, {"0", "b", "c2", "d", "z"}},
        {{"b"}, {"b"}},
        {{"A", "B", "b", "c"}, {"A", "B", "b", "c"}},
        {{}, {}},
    };
    for (const auto& step : cases) {
        folders->Set("/", step.now);
        tree.Refresh(tree.TopIndex());
        ASSERT_TRUE(WaitFor([&] { return tree.ListingsUnderWay() == 0; }));
        EXPECT_EQ(RowNames(tree, tree.TopIndex()), step.rows);
        if (!step.rows.empty()) {
            EXPECT_TRUE(b.isValid());
            EXPECT_EQ(tree.PathOf(x), "/b/x");
        }
    }
    EXPECT_FALSE(b.isValid());
    EXPECT_FALSE(c.isValid());
}

// A folder whose listing never comes (a mount that does not answer) holds
// neither the window's events, nor other folders, nor the list's end; what
// it gives once it answers after the list is gone is dropped.
TEST(FolderTree, AFolderThatNeverAnswersHoldsNothing) {
    auto folders = std::make_shared<FakeFolders>();
    folders->Set("/", {"fast", "slow"});
    folders->Set("/fast", {"in"});
    folders->Set("/slow", {"in"});
    folders->Hold("/slow");
    const test::HangGuard guard(std::chrono::seconds(20), "a folder list with a folder that does not answer");
    auto view = std::make_unique<QTreeView>();
    auto* tree = new FolderTree(view.get(), FakeFolders::ListerOf(folders));
    view->setModel(tree);
    view->show();
    view->expand(tree->TopIndex());
    ASSERT_TRUE(WaitFor([&] { return tree->rowCount(tree->TopIndex()) == 2; }));
    view->expand(FolderRow(*tree, "/slow"));
    tree->Reveal("/slow/in");
    ASSERT_TRUE(WaitFor([&] { return folders->Waiting() == 1; }));
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_TRUE(WaitFor([&] { return ticked; })) << "the window's events wait";
    EXPECT_EQ(RevealAndWait(*tree, "/fast/in"), "/fast/in");
    EXPECT_EQ(tree->ListingsUnderWay(), 1);
    view.reset();
    folders->Release();
    ASSERT_TRUE(WaitFor([&] { return folders->Waiting() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(folders->Reads("/slow"), 1);
}

}  // namespace
}  // namespace dw
