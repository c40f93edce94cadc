/*
 * Serves the contact list to views by reading rows lazily. refresh() reads only the keys for a
 * filter. contact() fetches the rows of one block of kBlock keys through contactsByKey the first
 * time any row in that block is asked for, and keeps them in m_blocks until the next refresh.
 * data(), headerData() and cellText() turn a logical column into its field through
 * designedColumns() and read the field with fieldText(). Column fitting skips the block cache and
 * asks the store for the distinct texts of one column over the whole filter.
 */
#include "contacts/ContactListModel.h"

namespace vellamora::contacts {

// Maps a field name to a pointer to a QString member of Contact, with the table built once on
// first call; a name not in the table (as "Presenza") gives a null pointer and so an empty text.
QString fieldText(const Contact &c, const QString &field)
{
    static const QHash<QString, QString Contact::*> members { { QStringLiteral("ragsoc"), &Contact::ragsoc },
        { QStringLiteral("company"), &Contact::company }, { QStringLiteral("gruppo"), &Contact::gruppo },
        { QStringLiteral("tel"), &Contact::tel }, { QStringLiteral("mobile"), &Contact::mobile },
        { QStringLiteral("skype"), &Contact::skype }, { QStringLiteral("fax"), &Contact::fax },
        { QStringLiteral("email"), &Contact::email }, { QStringLiteral("site"), &Contact::site },
        { QStringLiteral("indirizzo"), &Contact::indirizzo }, { QStringLiteral("note"), &Contact::note } };
    const auto member = members.value(field);
    return member ? c.*member : QString();
}

ContactListModel::ContactListModel(Database &db, QObject *parent) : QAbstractTableModel(parent), m_db(db) { }

// The keys are read before beginResetModel, so a failing read leaves the model as it was; the
// cached blocks and the read counter are cleared inside the reset because they belong to the old
// key order.
void ContactListModel::refresh(ContactFilter filter)
{
    std::vector<qint64> keys = contactKeys(m_db, filter);
    beginResetModel();
    m_filter = std::move(filter);
    m_keys = std::move(keys);
    m_blocks.clear();
    m_rowsRead = 0;
    endResetModel();
}

int ContactListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int ContactListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(designedColumns().size());
}

const Contact &ContactListModel::contact(int row) const
{
    // Example with kBlock 64: row 130 lies in block 2, which covers keys 128 to 191 (fewer at the
    // end of the list), and is element 2 of that block.
    const int block = row / kBlock;
    auto it = m_blocks.find(block);
    if (it == m_blocks.end()) {
        const size_t first = size_t(block) * kBlock;
        const size_t last = std::min(m_keys.size(), first + kBlock);
        std::vector<qint64> keys(m_keys.begin() + qsizetype(first), m_keys.begin() + qsizetype(last));
        // contactsByKey keeps the order of the keys it is given and gives codcon 0 for a vanished
        // key, so element row % kBlock still matches the row.
        it = m_blocks.insert(block, contactsByKey(m_db, keys));
        // Counts the rows fetched since the last refresh, whether or not a view showed them.
        m_rowsRead += int(keys.size());
    }
    return it->at(size_t(row % kBlock));
}

int ContactListModel::rowOfKey(qint64 key) const
{
    // A linear search over the whole key list; -1 when the key is not in the current list.
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    return it == m_keys.end() ? -1 : int(it - m_keys.begin());
}

QString ContactListModel::field(int column)
{
    return designedColumns().at(size_t(column)).field;
}

int ContactListModel::columnOfField(const QString &name)
{
    const auto &columns = designedColumns();
    for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].field == name)
            return int(c);
    }
    return -1;
}

QString ContactListModel::cellText(int row, int column) const
{
    return fieldText(contact(row), field(column));
}

QStringList ContactListModel::columnTexts(int column) const
{
    QStringList texts = contactColumnTexts(m_db, m_filter, field(column));
    // removeDuplicates keeps the first of equal texts, so column fitting measures each text once.
    texts.removeDuplicates();
    return texts;
}

QVariant ContactListModel::data(const QModelIndex &index, int role) const
{
    // Guards an index a view kept across a refresh that shortened the list.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // A grid cell shows one line, as a single-line edit shows the text.
        QString text = cellText(index.row(), index.column());
        // A "\r\n" pair becomes one blank: the \n turns into a blank and the \r is dropped.
        return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    }
    case Qt::TextAlignmentRole:
        // Cells are always centred vertically; horizontal centring follows the column's designed
        // flag, not its current position.
        return QVariant::fromValue(Qt::AlignVCenter
            | (designedColumns().at(size_t(index.column())).centred ? Qt::AlignHCenter : Qt::AlignLeft));
    // Read by the grid painter to mark contacts that have a note.
    case HasNoteRole:
        return !contact(index.row()).note.isEmpty();
    case KeyRole:
        return key(index.row());
    default:
        return {};
    }
}

QVariant ContactListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections inside the designed columns get titles; anything else falls back to
    // the base class.
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole)
            return designedColumns().at(size_t(section)).title;
        if (role == Qt::TextAlignmentRole && designedColumns().at(size_t(section)).centred)
            return QVariant::fromValue(Qt::AlignCenter);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vellamora::contacts
