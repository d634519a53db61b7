/*
 * Serves a folder tree whose levels are filled lazily. Each listing is read by the lister on a
 * detached thread and comes back as a queued call to Take, matched to its node by a ticket number.
 * Take merges the listing into rows with the model's insert and remove notices, then moves on any
 * reveal under way. The shared mailbox is emptied by the destructor under its mutex, so a thread
 * that finishes later posts nothing. Tickets under removed rows are dropped, so a late result
 * never reaches a freed node.
 */
#include "app/ui/FolderTree.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

namespace dw {

struct FolderTree::Mailbox {
    // The mutex is held both while a thread posts its result and while the destructor clears tree,
    // so a post never names a destroyed model.
    std::mutex mutex;
    // Null once the model is gone.
    FolderTree* tree = nullptr;
};

FolderTree::FolderTree(QObject* parent, Lister lister)
    : QAbstractItemModel(parent), lister_(std::move(lister)), mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->tree = this;
    // The invisible root holds the single "/" row and counts as read, so the view never asks to
    // fetch it.
    root_.children.push_back(NewChild(&root_, std::string(1, '/')));
    root_.read = Node::Read::Done;
}

FolderTree::~FolderTree() {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->tree = nullptr;
}

FolderTree::Node* FolderTree::NodeOf(const QModelIndex& index) const {
    // The invalid index stands for the invisible root. Every other index carries its node, with
    // the row kept current by Renumber.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : const_cast<Node*>(&root_);
}

QModelIndex FolderTree::IndexOf(const Node* node) const {
    return node == &root_ ? QModelIndex() : createIndex(node->row, 0, const_cast<Node*>(node));
}

QModelIndex FolderTree::index(int row, int column, const QModelIndex& parent) const {
    const Node* node = NodeOf(parent);
    if (row < 0 || column != 0 || row >= static_cast<int>(node->children.size())) return {};
    return IndexOf(node->children[static_cast<size_t>(row)].get());
}

QModelIndex FolderTree::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    return IndexOf(NodeOf(child)->parent);
}

int FolderTree::rowCount(const QModelIndex& parent) const {
    // Only column 0 has rows under it.
    if (parent.column() > 0) return 0;
    return static_cast<int>(NodeOf(parent)->children.size());
}

int FolderTree::columnCount(const QModelIndex&) const { return 1; }

QVariant FolderTree::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Node* node = NodeOf(index);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return QFile::decodeName(QByteArray::fromStdString(node->name));
    }
    if (role == Qt::DecorationRole) {
        // Made when the list first shows, not at start-up: the style's icons
        // load the picture readers.
        if (folderIcon_.isNull()) folderIcon_ = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
        return folderIcon_;
    }
    return {};
}

bool FolderTree::hasChildren(const QModelIndex& parent) const {
    const Node* node = NodeOf(parent);
    switch (node->read) {
        // An unread folder claims rows so that the view shows an expander. Take emits a layout
        // change if the folder turns out to hold none.
        case Node::Read::Not: return true;
        case Node::Read::Done: return !node->children.empty();
        case Node::Read::Failed: return false;
    }
    return false;
}

bool FolderTree::canFetchMore(const QModelIndex& parent) const {
    const Node* node = NodeOf(parent);
    // A folder already being read is not asked for again, so a second expand starts no second
    // thread.
    return node->read == Node::Read::Not && !node->reading;
}

void FolderTree::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) Read(NodeOf(parent));
}

QModelIndex FolderTree::TopIndex() const { return IndexOf(root_.children.front().get()); }

std::string FolderTree::PathOfNode(const Node* node) const {
    if (node == &root_) return {};
    std::vector<const Node*> road;
    // Walks up to, but not including, the "/" row. For example, b under a under "/" gives the road
    // [b, a] and the path "/a/b", and the "/" row itself gives an empty road and "/".
    for (; node->parent != &root_; node = node->parent) road.push_back(node);
    std::string path;
    for (auto it = road.rbegin(); it != road.rend(); ++it) path += "/" + (*it)->name;
    return path.empty() ? "/" : path;
}

std::string FolderTree::PathOf(const QModelIndex& index) const {
    return index.isValid() ? PathOfNode(NodeOf(index)) : std::string();
}

void FolderTree::Refresh(const QModelIndex& index) {
    Node* node = NodeOf(index);
    // The invisible root has no path to read.
    if (node != &root_) Read(node);
}

void FolderTree::Read(Node* node) {
    if (node->reading) return;
    node->reading = true;
    // Each request gets a new ticket. A node is freed only through RemoveChildren, which drops its
    // tickets first.
    const int ticket = ++lastTicket_;
    tickets_[ticket] = node;
    // The result comes back as an event for the model, posted while the
    // model is known to live; an event for a model that is gone by the time
    // it would run is dropped with the model.
    auto read = [mailbox = mailbox_, lister = lister_, folder = PathOfNode(node), ticket] {
        FolderListing listing = lister(folder);
        const std::lock_guard lock(mailbox->mutex);
        FolderTree* tree = mailbox->tree;
        if (!tree) return;
        QMetaObject::invokeMethod(
            tree, [tree, ticket, listing = std::move(listing)]() mutable { tree->Take(ticket, std::move(listing)); },
            Qt::QueuedConnection);
    };
    // A thread for each listing, left to run on its own: one that a mount
    // holds for good holds nothing else, not even the program's end.
    try {
        std::thread(std::move(read)).detach();
    } catch (const std::system_error&) {
        // When no thread can be started, the failure comes back the same queued way with EAGAIN,
        // and Take marks the folder Failed.
        FolderListing none;
        none.Error = EAGAIN;
        QMetaObject::invokeMethod(
            this, [this, ticket, none] { Take(ticket, none); }, Qt::QueuedConnection);
    }
}

void FolderTree::Take(int ticket, FolderListing listing) {
    const auto found = tickets_.find(ticket);
    // The folder was taken out of the list while it was read.
    if (found == tickets_.end()) return;
    Node* node = found->second;
    tickets_.erase(found);
    node->reading = false;
    // GoOnRevealing uses this to read a folder again at most once per reveal.
    if (revealing_) node->readForReveal = reveal_;
    const bool hadRows = !node->children.empty();
    if (listing.Error != 0) {
        // A failed read takes out every row. The hadRows check keeps size() − 1 from wrapping on
        // an empty list.
        if (hadRows) RemoveChildren(node, 0, node->children.size() - 1);
        node->hidden.clear();
        node->read = Node::Read::Failed;
    } else {
        node->read = Node::Read::Done;
        Merge(node, listing);
    }
    // A folder that turned out to hold none loses the view's expander.
    if (!hadRows && node->children.empty()) {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }
    GoOnRevealing();
}

void FolderTree::Merge(Node* node, const FolderListing& listing) {
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    const auto isRow = [this, node](const std::string& name) { return ChildNamed(node, name) != nullptr; };
    // A hidden name that is already a row stays shown. Only hidden names that are not rows are set
    // aside.
    for (const std::string& name : listing.Names) {
        (IsHiddenName(name) && !isRow(name) ? hidden : shown).push_back(name);
    }
    node->hidden = std::move(hidden);
    // Rows that are gone, in runs from the last.
    auto& children = node->children;
    const auto isShown = [&](size_t i) {
        // binary_search relies on the listing's names being in FolderNameLess order, which is also
        // the order of the rows.
        return std::binary_search(shown.begin(), shown.end(), children[i]->name, FolderNameLess);
    };
    // Gone rows are removed in runs from the end, so rows not yet checked keep their indexes. For
    // example, rows [a,b,c,d] with shown [a,d] lose rows 1 to 2 in one removal.
    for (size_t end = children.size(); end > 0;) {
        if (isShown(end - 1)) {
            --end;
            continue;
        }
        size_t first = end - 1;
        while (first > 0 && !isShown(first - 1)) --first;
        RemoveChildren(node, first, end - 1);
        end = first;
    }
    // The rows left are in the listing's order: new ones go in, in runs.
    for (size_t i = 0; i < shown.size();) {
        if (i < children.size() && children[i]->name == shown[i]) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < shown.size() && (i >= children.size() || shown[end] != children[i]->name)) ++end;
        InsertRows(node, i, shown.begin() + static_cast<std::ptrdiff_t>(i),
                   shown.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
}

std::unique_ptr<FolderTree::Node> FolderTree::NewChild(Node* parent, const std::string& name) {
    auto child = std::make_unique<Node>();
    child->name = name;
    child->parent = parent;
    return child;
}

size_t FolderTree::RowFor(const Node* node, const std::string& name) {
    const auto& children = node->children;
    const auto at = std::lower_bound(children.begin(), children.end(), name, [](const auto& child, const std::string& n) {
        return FolderNameLess(child->name, n);
    });
    return static_cast<size_t>(at - children.begin());
}

FolderTree::Node* FolderTree::ChildNamed(Node* node, const std::string& name) const {
    const size_t at = RowFor(node, name);
    return at < node->children.size() && node->children[at]->name == name ? node->children[at].get() : nullptr;
}

void FolderTree::InsertRows(Node* node, size_t at, Names::const_iterator first, Names::const_iterator last) {
    // The notice's last row is at + count − 1, announced before the rows exist.
    beginInsertRows(IndexOf(node), static_cast<int>(at), static_cast<int>(at + (last - first) - 1));
    std::vector<std::unique_ptr<Node>> run;
    for (auto name = first; name != last; ++name) run.push_back(NewChild(node, *name));
    node->children.insert(node->children.begin() + static_cast<std::ptrdiff_t>(at),
                          std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
    // Rows after the insertion point move down, so their numbers are fixed before the view is
    // told.
    Renumber(node, at);
    endInsertRows();
}

FolderTree::Node* FolderTree::InsertChild(Node* node, const std::string& name) {
    const size_t at = RowFor(node, name);
    const Names one{name};
    InsertRows(node, at, one.begin(), one.end());
    return node->children[at].get();
}

void FolderTree::RemoveChildren(Node* node, size_t first, size_t last) {
    // Tickets are dropped before the erase, while the removed nodes and their parents can still be
    // walked.
    for (size_t i = first; i <= last; ++i) DropTickets(node->children[i].get());
    beginRemoveRows(IndexOf(node), static_cast<int>(first), static_cast<int>(last));
    node->children.erase(node->children.begin() + static_cast<std::ptrdiff_t>(first),
                         node->children.begin() + static_cast<std::ptrdiff_t>(last + 1));
    Renumber(node, first);
    endRemoveRows();
}

void FolderTree::Renumber(Node* node, size_t from) {
    for (size_t i = from; i < node->children.size(); ++i) node->children[i]->row = static_cast<int>(i);
}

void FolderTree::DropTickets(const Node* under) {
    for (auto it = tickets_.begin(); it != tickets_.end();) {
        const Node* node = it->second;
        while (node && node != under) node = node->parent;
        it = node ? tickets_.erase(it) : std::next(it);
    }
}

void FolderTree::Reveal(const std::string& path) {
    revealPath_ = path;
    // The path becomes a road of names: empty parts and "." are skipped, and ".." drops the last
    // name. For example, "/home//x/../y" gives [home, y].
    road_.clear();
    // A new reveal number makes folders read for an earlier reveal count as not read for this one.
    ++reveal_;
    revealing_ = !path.empty() && path.front() == '/';
    for (size_t start = 0; revealing_ && start < path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(start, end - start);
        if (name == "..") {
            if (!road_.empty()) road_.pop_back();
        } else if (!name.empty() && name != ".") {
            road_.push_back(name);
        }
        start = end + 1;
    }
    if (revealing_) {
        GoOnRevealing();
    } else {
        // A relative or empty path ends at once, with no row.
        emit Revealed(revealPath_, {});
    }
}

void FolderTree::GoOnRevealing() {
    // Each step starts again from "/" and is called again from Take after each listing, stopping
    // at the first folder still unread or being read.
    if (!revealing_) return;
    Node* node = root_.children.front().get();
    for (const std::string& name : road_) {
        if (node->reading) return;
        if (node->read == Node::Read::Not) {
            Read(node);
            return;
        }
        if (Node* child = ChildNamed(node, name)) {
            node = child;
            continue;
        }
        const auto hidden = std::find(node->hidden.begin(), node->hidden.end(), name);
        // A hidden folder becomes a row once the path leads through it.
        if (node->read == Node::Read::Done && hidden != node->hidden.end()) {
            node->hidden.erase(hidden);
            node = InsertChild(node, name);
            continue;
        }
        // Not there when the folder was read before this reveal: it may be
        // new, so the folder is read again, once.
        if (node->readForReveal != reveal_) {
            Read(node);
            return;
        }
        revealing_ = false;
        emit Revealed(revealPath_, {});
        return;
    }
    revealing_ = false;
    // Every name was found. A path of "/" alone gives the "/" row itself.
    emit Revealed(revealPath_, IndexOf(node));
}

}  // namespace dw
