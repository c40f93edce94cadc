/*
 * Backs the to-do grid with a table model. refresh() reads only the ordered keys, and task() reads
 * whole tasks in blocks of kBlock rows the first time a row of that block is asked for, caching
 * them in m_blocks until the next refresh.
 */
#include "notes/ToDoListModel.h"

namespace vellamora::notes {

const std::vector<ToDoListModel::Column> &ToDoListModel::columns()
{
    // The entries follow ColumnIndex, so the position in this table is the column number; "fatto"
    // is hidden and 20 wide.
    static const std::vector<Column> columns {
        { QStringLiteral("id"), QStringLiteral("Descrizione"), 300, false, false },
        { QStringLiteral("priority"), QStringLiteral("P"), 42, false, true },
        { QStringLiteral("percento"), QStringLiteral("%"), 42, false, true },
        { QStringLiteral("presenza"), QStringLiteral("Note"), 42, false, true },
        { QStringLiteral("fatto"), QStringLiteral("Fatto"), 20, true, true },
    };
    return columns;
}

ToDoListModel::ToDoListModel(Database &db, QObject *parent) : QAbstractTableModel(parent), m_db(db) { }

void ToDoListModel::refresh(const ToDoFilter &filter)
{
    // Reads the keys before the reset begins, so the view still shows the old rows while the query
    // runs.
    std::vector<qint64> keys = toDoKeys(m_db, filter);
    beginResetModel();
    m_filter = filter;
    m_keys = std::move(keys);
    // Drops every cached block: rows read under the previous filter would no longer match the new
    // keys.
    m_blocks.clear();
    endResetModel();
}

int ToDoListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int ToDoListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

const Task &ToDoListModel::task(int row) const
{
    // Example: row 130 is block 2; a miss reads keys 128 to 191, or up to the end of the list, and
    // returns element 130 % 64 = 2.
    const int block = row / kBlock;
    auto it = m_blocks.find(block);
    if (it == m_blocks.end()) {
        const size_t first = size_t(block) * kBlock;
        const size_t last = std::min(m_keys.size(), first + kBlock);
        it = m_blocks.insert(block,
            tasksByKey(m_db,
                std::vector<qint64>(m_keys.begin() + qsizetype(first), m_keys.begin() + qsizetype(last))));
    }
    return it->at(size_t(row % kBlock));
}

int ToDoListModel::rowOfKey(qint64 key) const
{
    // A linear search through the keys; -1 when the key is not in the current list.
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    return it == m_keys.end() ? -1 : int(it - m_keys.begin());
}

std::vector<Task> ToDoListModel::allTasks() const
{
    std::vector<Task> tasks;
    tasks.reserve(m_keys.size());
    // Goes through task(), so every block is read and stays cached.
    for (int row = 0; row < rowCount(); ++row)
        tasks.push_back(task(row));
    return tasks;
}

QString ToDoListModel::cellText(const Task &task, int column)
{
    switch (column) {
    case Description:
        return task.id;
    case Priority:
        return numberText(task.priority);
    case Percent:
        return numberText(task.percento);
    case Done:
        return task.isDone() ? QStringLiteral("X") : QString();
    default:
        // The Presence column has no text; the grid's delegate draws it from HasNoteRole.
        return {}; // presenza: drawn as the note picture
    }
}

QVariant ToDoListModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows beyond the keys before any block is read.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(task(index.row()), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
            | (columns().at(size_t(index.column())).centred ? Qt::AlignHCenter : Qt::AlignLeft));
    case HasNoteRole:
        return task(index.row()).hasNote();
    case StruckOutRole:
        return task(index.row()).isDone();
    case KeyRole:
        // Answers from the keys alone, without reading the task.
        return m_keys.at(size_t(index.row()));
    default:
        return {};
    }
}

QVariant ToDoListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole)
            return columns().at(size_t(section)).title;
        if (role == Qt::TextAlignmentRole && columns().at(size_t(section)).centred)
            return QVariant::fromValue(Qt::AlignCenter);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vellamora::notes
