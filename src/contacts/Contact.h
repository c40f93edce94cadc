#pragma once
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <utility>
#include <vector>

class QSqlQuery;

namespace vellamora {

using SqlParams = std::vector<std::pair<QString, QVariant>>;

namespace contacts {

// One row of the address book VNcon63. An empty text and NULL read alike.
struct Contact
{
    qint64 codcon = 0;
    QString ragsoc;    // name, CHAR(50)
    QString indirizzo; // address, MEMO
    QString tel;
    QString email;
    QString note; // MEMO
    QString fax;
    QString gruppo; // group name, CHAR(50)
    QString site;
    QString company; // CHAR(50)
    QString mobile;
    QString allegato;
    QString allegato2;
    QString allegato3;
    QString foto;
    QString skype;

    bool operator==(const Contact &) const = default;
};

// The 16 columns, in table order.
const QStringList &contactColumns();

// Reads the current row of a query that selected the contact columns (any order; a
// column not selected stays empty).
Contact contactFromQuery(const QSqlQuery &query);
// Every column but the key, ready for Database::insert() / update().
SqlParams contactValues(const Contact &c);

} // namespace contacts

using contacts::Contact;

} // namespace vellamora
