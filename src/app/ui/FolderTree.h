// The backup-folder dialog's folder list: a tree of folders from "/" whose
// levels are read off the window's thread, so that no folder (a kernel's
// folder, a device folder, a mount that does not answer) holds the window.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/FolderList.h"

namespace dw {

class FolderTree : public QAbstractItemModel {
    Q_OBJECT
public:
    // Reads one folder's listing; called on a thread of its own, never on
    // the window's.
    using Lister = std::function<FolderListing(const std::string& folder)>;

    explicit FolderTree(QObject* parent, Lister lister = ListFolders);
    // Does not wait for a listing under way: its result is dropped.
    ~FolderTree() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A folder not read yet may have folders in it; a read one has them when
    // it lists any; one that could not be read has none.
    bool hasChildren(const QModelIndex& parent = {}) const override;
    // The view's expanding a folder not read yet asks for its listing.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The one top row, "/".
    QModelIndex TopIndex() const;
    // The folder's path; "" for no row.
    std::string PathOf(const QModelIndex& index) const;
    // Asks for the folder's listing again (a folder read before keeps its
    // rows, and the ones that are gone or new are taken out or put in).
    void Refresh(const QModelIndex& index);
    // Finds the folder of an absolute path, reading each folder on its road
    // that is not read yet, and the one above again when the next is not in
    // its listing; then Revealed gives its row. A later call replaces an earlier one
    // still under way. A hidden folder, which the list otherwise leaves out,
    // is listed once a path leads through it. Revealed gives no row (an
    // invalid index) for a path that does not lead to a folder.
    void Reveal(const std::string& path);
    // Listings asked for and not yet in.
    int ListingsUnderWay() const { return static_cast<int>(tickets_.size()); }

signals:
    // The path as Reveal was given it, and its folder's row.
    void Revealed(const std::string& path, const QModelIndex& index);

private:
    struct Node {
        std::string name;
        Node* parent = nullptr;
        int row = 0;
        std::vector<std::unique_ptr<Node>> children;
        // Hidden folders of the last listing that are not rows.
        std::vector<std::string> hidden;
        enum class Read { Not, Done, Failed } read = Read::Not;
        bool reading = false;
        // The reveal during which it was last read.
        int readForReveal = 0;
    };
    // What the reading threads share with the model: they hand it their
    // results only while it lives.
    struct Mailbox;

    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const Node* node) const;
    std::string PathOfNode(const Node* node) const;
    void Read(Node* node);
    void Take(int ticket, FolderListing listing);
    // Makes the node's rows those of the listing: the shown folders, and the
    // hidden ones that are rows already.
    void Merge(Node* node, const FolderListing& listing);
    static std::unique_ptr<Node> NewChild(Node* parent, const std::string& name);
    // The row the name has, or would have, among the node's rows.
    static size_t RowFor(const Node* node, const std::string& name);
    Node* ChildNamed(Node* node, const std::string& name) const;
    // Rows for the names (in the listing's order) from row `at` on.
    using Names = std::vector<std::string>;
    void InsertRows(Node* node, size_t at, Names::const_iterator first, Names::const_iterator last);
    // A row for a hidden folder, in its place; the new row's node.
    Node* InsertChild(Node* node, const std::string& name);
    void RemoveChildren(Node* node, size_t first, size_t last);
    void Renumber(Node* node, size_t from);
    void DropTickets(const Node* under);
    // One step of the reveal under way: on to the next folder, or wait for
    // a listing.
    void GoOnRevealing();

    Lister lister_;
    std::shared_ptr<Mailbox> mailbox_;
    Node root_;
    mutable QIcon folderIcon_;
    std::map<int, Node*> tickets_;
    int lastTicket_ = 0;
    // The reveal under way: its path, the names on its road, and its number.
    std::string revealPath_;
    std::vector<std::string> road_;
    bool revealing_ = false;
    int reveal_ = 0;
};

}  // namespace dw
