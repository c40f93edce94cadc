#pragma once
// A table model over the contact list (QueryContact). A refresh reads only the keys in
// the list's order; rows are read a block at a time when a view first asks for them.
#include "contacts/ContactList.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>

namespace vellamora::contacts {

class ContactListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        HasNoteRole = Qt::UserRole + 1,
        KeyRole = Qt::UserRole + 4
    }; // as the grid painter reads them

    explicit ContactListModel(Database &db, QObject *parent = nullptr);

    // Re-reads the list for `filter`.
    void refresh(ContactFilter filter);
    const ContactFilter &filter() const { return m_filter; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const Contact &contact(int row) const;
    qint64 key(int row) const { return m_keys.at(size_t(row)); }
    int rowOfKey(qint64 key) const;
    // The field name of a logical column (designedColumns() order).
    static QString field(int column);
    static int columnOfField(const QString &field);
    QString cellText(int row, int column) const;
    // The distinct texts a column shows over the list, read in one statement.
    QStringList columnTexts(int column) const;
    int rowsRead() const { return m_rowsRead; }

    static constexpr int kBlock = 64;

private:
    Database &m_db;
    ContactFilter m_filter;
    std::vector<qint64> m_keys;
    mutable QHash<int, std::vector<Contact>> m_blocks;
    mutable int m_rowsRead = 0;
};

// The text of a contact's column by field name ("Presenza" and unknown names: empty).
QString fieldText(const Contact &c, const QString &field);

} // namespace vellamora::contacts
