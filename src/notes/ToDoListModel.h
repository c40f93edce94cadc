#pragma once
// A table model over the to-do list. Refreshing reads only the keys, in the list's order;
// the tasks are read a block at a time when a view first asks for them.
#include "notes/ToDoList.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>

namespace vellamora::notes {

class ToDoListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The designed grid columns: field name, title, width, hidden, centred.
    struct Column
    {
        QString field;
        QString title;
        int width = 0;
        bool hidden = false;
        bool centred = false;
    };
    static const std::vector<Column> &columns();
    enum ColumnIndex { Description = 0, Priority, Percent, Presence, Done };
    // The roles the grid painter reads: a note is there; the row is drawn struck out.
    enum Role {
        HasNoteRole = Qt::UserRole + 1,
        KeyRole = Qt::UserRole + 4,
        StruckOutRole = Qt::UserRole + 7
    };

    explicit ToDoListModel(Database &db, QObject *parent = nullptr);

    void refresh(const ToDoFilter &filter);
    const ToDoFilter &filter() const { return m_filter; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const Task &task(int row) const;
    int rowOfKey(qint64 key) const;
    // Every task of the list in its order (the export), read a block at a time.
    std::vector<Task> allTasks() const;
    static QString cellText(const Task &task, int column);

    static constexpr int kBlock = 64;

private:
    Database &m_db;
    ToDoFilter m_filter;
    std::vector<qint64> m_keys;
    mutable QHash<int, std::vector<Task>> m_blocks;
};

} // namespace vellamora::notes
