// The rows of the backup-folder dialog's folder list, by name and by path.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <string>
#include <vector>

namespace dw::test {

// The names of the rows under a row.
inline std::vector<std::string> RowNames(const QAbstractItemModel& model, const QModelIndex& parent) {
    std::vector<std::string> names;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        names.push_back(model.index(row, 0, parent).data().toString().toStdString());
    }
    return names;
}

// The row of a folder whose road is read already, under the list's one top
// row "/"; an invalid index when it is not there.
inline QModelIndex FolderRow(const QAbstractItemModel& model, const std::string& path) {
    QModelIndex index = model.index(0, 0);
    for (const QString& name : QString::fromStdString(path).split('/', Qt::SkipEmptyParts)) {
        QModelIndex next;
        for (int row = 0; row < model.rowCount(index) && !next.isValid(); ++row) {
            if (model.index(row, 0, index).data().toString() == name) next = model.index(row, 0, index);
        }
        if (!next.isValid()) return {};
        index = next;
    }
    return index;
}

}  // namespace dw::test
