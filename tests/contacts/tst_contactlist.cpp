/*
 * Checks the contact search, its search table and stored contacts against a ContactsDatabase
 * fixture, with a new one in each test. Filters go through contactKeys and contactsByKey. The
 * results are compared either with hand-written name lists or, through plainKeys, with what the
 * statement from buildContactList finds on VNcon63 directly. The search table VNcon63_find must
 * follow inserts, updates, duplicates and deletes, and schema::ensureSchema must rebuild it when
 * it or a trigger is missing, but only when writes are allowed. The rest covers savedContact, the
 * column layout file and ContactListModel reading rows on demand.
 */
#include "tests.h"

#include "ContactsFixture.h"
#include "contacts/ContactList.h"
#include "contacts/ContactListModel.h"
#include "store/PreparedRun.h"
#include "store/Schema.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::contacts;
using namespace vellamora::test;

namespace {

// A small address book where every search field has something to find or miss.
void fillBook(ContactsDatabase &f)
{
    // Each row is built by contact() and then gets its telephone, mobile and note, so the texts
    // the cases below search for sit in known columns.
    auto add = [&f](const char *name, const char *company, const char *group, const char *tel,
                   const char *mobile, const char *note) {
        Contact c = contact(QString::fromUtf8(name), QString::fromUtf8(company), QString::fromUtf8(group));
        c.tel = QString::fromUtf8(tel);
        c.mobile = QString::fromUtf8(mobile);
        c.note = QString::fromUtf8(note);
        f.add(c);
    };
    // Only Omar and Elena have a telephone, and only Bruno and Elena a mobile. Only Carla has a
    // note, and only Carla and Elena have no group. The expected lists in search_data follow from
    // these rows.
    add("Omar", "", "Amico", "06 1234", "", "");
    add("Bruno", "Marmi srl", "Cliente", "", "333 111", "");
    add("Carla", "", "", "", "", "ha detto \"sì\"");
    add("D'Angelo", "SOCIETÀ 50%", "Amante", "", "", "");
    add("Elena", "x_y", "", "02 99", "347 5", "");
}

QStringList names(Database &db, const ContactFilter &filter)
{
    QStringList list;
    // The keys go straight into contactsByKey, so the names come out in the order contactKeys
    // chose, and search() compares them as an ordered list.
    for (const Contact &c : contactsByKey(db, contactKeys(db, filter)))
        list << c.ragsoc;
    return list;
}

// The keys the plain statement on VNcon63 lists (UPPER() of every row), in its order.
std::vector<qint64> plainKeys(Database &db, const ContactFilter &filter)
{
    // Only codcon is selected, so column 0 of each row is the key. These keys come from the
    // statement buildContactList makes for the filter, the reference contactKeys must match when
    // it reads through the search table.
    const ContactStatement s = buildContactList(filter, QStringLiteral("codcon"));
    QSqlQuery query = db.select(s.sql, s.params);
    std::vector<qint64> keys;
    while (query.next())
        keys.push_back(query.value(0).toLongLong());
    return keys;
}

// What decides the order of a list: the name, company and group of each row.
QStringList orderKeys(Database &db, const std::vector<qint64> &keys)
{
    QStringList list;
    for (const Contact &c : contactsByKey(db, keys))
        list << c.ragsoc + QLatin1Char('|') + c.company + QLatin1Char('|') + c.gruppo;
    return list;
}

// Rows where upper-casing, NULL and empty texts, wildcards and quotes matter.
void fillTrickyBook(ContactsDatabase &f)
{
    auto add = [&f](const char *name, const char *company, const char *group, const char *other) {
        Contact c = contact(QString::fromUtf8(name), QString::fromUtf8(company), QString::fromUtf8(group));
        const QString text = QString::fromUtf8(other);
        // One text is copied into every other searchable column, so whichever search field is
        // tested, the row is found or missed by that same text.
        c.tel = c.mobile = c.skype = c.fax = c.email = c.site = c.indirizzo = c.note = text;
        f.add(c);
    };
    // Società/società and Omar/omar differ only in case, and the two Omar rows with company
    // Marmi_srl are set apart by the group alone. This exercises both case folding and
    // tie-breaking in the order.
    add("Società Rossi", "", "Amico", "06 1234");
    add("società bianchi", "SOCIETÀ", "amica", "perché\r\nPERCHÉ");
    add("Straße", "Ærø", "AMANTE", "straße 5%");
    add("Omar", "Marmi_srl", "", "mario@esempio.it");
    add("omar", "marmi srl", "Cliente", "a_b");
    add("Zoe 🙂", "D'Angelo \"sì\"", "Lavoro", "🙂");
    add("Ärger", "", "", "");
    add("Omar", "Marmi_srl", "Amico", "06 99");
    // Texts written by other programs: empty instead of NULL, a number in a text column.
    f.db.exec(QStringLiteral("INSERT INTO VNcon63 (ragsoc, company, gruppo, tel, note) "
                             "VALUES ('Vuota', '', '', 5551234, '')"));
}

} // namespace

void TestContactList::search_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("expected");
    // SearchField values travel as int and search() casts them back, so each row names its field
    // by the enum value.
    const int nameCompany = int(SearchField::NameCompany);
    // "mar" hits Omar by name and Bruno by his company Marmi srl. The list is sorted by name, as
    // the default filter orders.
    QTest::newRow("name or company, any case") << nameCompany << "mar"
                                               << "" << QStringList { "Bruno", "Omar" };
    QTest::newRow("empty text: every name")
        << nameCompany << ""
        << "" << QStringList { "Bruno", "Carla", "D'Angelo", "Elena", "Omar" };
    QTest::newRow("apostrophe") << nameCompany << "d'a"
                                << "" << QStringList { "D'Angelo" };
    QTest::newRow("double quote") << int(SearchField::Note) << "\"sì\""
                                  << "" << QStringList { "Carla" };
    QTest::newRow("accented capitals") << int(SearchField::Company) << "società"
                                       << "" << QStringList { "D'Angelo" };
    // A typed % is not escaped, so s%l matches Bruno's company Marmi srl and nothing else.
    QTest::newRow("percent is a wildcard") << int(SearchField::Company) << "s%l"
                                           << "" << QStringList { "Bruno" };
    QTest::newRow("underscore is a wildcard") << int(SearchField::Company) << "x_y"
                                              << "" << QStringList { "Elena" };
    // An empty text on the telephone field lists only rows that have a telephone (Omar 06 1234,
    // Elena 02 99). This differs from the name search, where an empty text lists everyone.
    QTest::newRow("empty telephone misses empty rows") << int(SearchField::Phone) << ""
                                                       << "" << QStringList { "Elena", "Omar" };
    // "3" is found in Omar's 06 1234, Bruno's mobile 333 111 and Elena's mobile 347 5, so both
    // columns are searched together.
    QTest::newRow("telephone or mobile") << int(SearchField::PhoneMobile) << "3"
                                         << "" << QStringList { "Bruno", "Elena", "Omar" };
    // "am" matches Omar's group Amico and D'Angelo's Amante but not Bruno's Cliente.
    QTest::newRow("group substring") << nameCompany << ""
                                     << "am" << QStringList { "D'Angelo", "Omar" };
    // Both markers select the rows with no group, Carla and Elena, instead of searching for the
    // marker text.
    QTest::newRow("group marker: no group") << nameCompany << ""
                                            << "[ VUOTO ]" << QStringList { "Carla", "Elena" };
    QTest::newRow("group marker IS NULL") << nameCompany << ""
                                          << "[ IS NULL ]" << QStringList { "Carla", "Elena" };
    // A quote in the group text is searched as a character. No group contains one, so nothing is
    // listed.
    QTest::newRow("group with a quote") << nameCompany << ""
                                        << "\"" << QStringList {};
    // The empty-field search tests the company alone for "Nome/Società", ignores the group box.
    QTest::newRow("empty field: company, no group") << nameCompany << "[ VUOTO ]"
                                                    << "Amico" << QStringList { "Carla" };
    // Carla alone has neither telephone nor mobile and no group. D'Angelo has no number either,
    // but his group Amante keeps him out, since the empty-field search also asks for an empty
    // group.
    QTest::newRow("empty field: telephone and mobile") << int(SearchField::PhoneMobile) << "[ IS NULL ]"
                                                       << "" << QStringList { "Carla" };
    // Omar, Bruno, D'Angelo and Elena have no note, but only Elena also has no group.
    QTest::newRow("empty field: note") << int(SearchField::Note) << "[ VUOTO ]"
                                       << "" << QStringList { "Elena" };
}

void TestContactList::search()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, group);
    QFETCH(QStringList, expected);
    // Each data row gets a new database filled by fillBook, so rows cannot affect one another.
    ContactsDatabase f;
    fillBook(f);
    ContactFilter filter;
    filter.field = SearchField(field);
    filter.text = text;
    filter.group = group;
    QCOMPARE(names(f.db, filter), expected);
}

void TestContactList::orders()
{
    ContactsDatabase f;
    f.add(QStringLiteral("Bea"));
    f.add(QStringLiteral("Anna"), QStringLiteral("Z"));
    f.add(QStringLiteral("Anna"), QStringLiteral("A"));
    ContactFilter filter;
    // The default filter sorts ascending by name, so the two Annas come before Bea.
    QCOMPARE(names(f.db, filter), (QStringList { "Anna", "Anna", "Bea" }));
    // Equal names by company.
    QCOMPARE(contactsByKey(f.db, contactKeys(f.db, filter)).front().company, QStringLiteral("A"));
    // Descending by name puts Bea first.
    filter.descending = true;
    QCOMPARE(names(f.db, filter).first(), QStringLiteral("Bea"));
    // By insertion the order is Bea, Anna Z, Anna A, whatever the names.
    filter.byInsertion = true;
    filter.descending = false;
    QCOMPARE(names(f.db, filter), (QStringList { "Bea", "Anna", "Anna" }));
    filter.descending = true;
    // Insertion order reversed gives Anna A, Anna Z, Bea.
    QCOMPARE(names(f.db, filter), (QStringList { "Anna", "Anna", "Bea" }));
    // The empty-field search sorts by name whatever the order menu says.
    filter.text = QStringLiteral("[ VUOTO ]");
    // byInsertion is still true here. Bea is the only row with neither company nor group, so she
    // alone is listed.
    filter.descending = false;
    QCOMPARE(names(f.db, filter), (QStringList { "Bea" }));
}

void TestContactList::savedNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The first letter is upper-cased when plain, but é stays as typed. An empty name becomes "Mr.
    // X", every semicolon becomes a space (the trailing one included), and a leading emoji is left
    // alone.
    QTest::newRow("first letter") << "mario rossi"
                                  << "Mario rossi";
    QTest::newRow("accented first letter unchanged") << "élodie"
                                                     << "élodie";
    QTest::newRow("empty") << ""
                           << "Mr. X";
    QTest::newRow("semicolons") << "rossi;mario;"
                                << "Rossi mario ";
    QTest::newRow("emoji kept") << "🙂 ciao"
                                << "🙂 ciao";
}

void TestContactList::savedNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Contact c;
    // Only the name is set; nothing else of what savedContact returns is checked.
    c.ragsoc = typed;
    QCOMPARE(savedContact(c).ragsoc, stored);
}

void TestContactList::writeKeepsTexts()
{
    ContactsDatabase f;
    // The name is N plus 50 x characters, 51 in all. The company holds quotes and a semicolon,
    // which are kept, unlike a semicolon in a name.
    Contact c
        = contact(QStringLiteral("N") + QString(50, QLatin1Char('x')), QStringLiteral("Caffè \"Roma\"; ok"));
    c.indirizzo = QStringLiteral("Via Roma 1\r\n00100 Roma");
    c.note = QStringLiteral("🙂 nota");
    // The contact passes through savedContact before insertContact, which returns the key the new
    // row was given.
    const qint64 key = insertContact(f.db, savedContact(c));
    const auto read = contactByKey(f.db, key);
    QVERIFY(read);
    // A 51-character name is cut to the column's 50; the rest is stored as typed.
    QCOMPARE(read->ragsoc.size(), 50);
    QCOMPARE(read->company, c.company);
    QCOMPARE(read->indirizzo, c.indirizzo);
    QCOMPARE(read->note, c.note);
    // A duplicate copies every column under a new key.
    const qint64 copy = duplicateContact(f.db, *read);
    QVERIFY(copy != key);
    // The copy must equal the original in every field once its own key is put in.
    Contact expected = *read;
    expected.codcon = copy;
    QCOMPARE(*contactByKey(f.db, copy), expected);
    deleteContact(f.db, key);
    // After deleteContact the key no longer reads back.
    QVERIFY(!contactByKey(f.db, key));
}

void TestContactList::columnLayoutFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kUserLayoutFile);
    // With no file yet, readColumnLayout gives nothing.
    QVERIFY(!readColumnLayout(path));
    std::vector<ColumnState> columns = designedColumns();
    // Swapping two columns, changing a width and hiding one lets the round trip check order, width
    // and visibility at once.
    std::swap(columns[0], columns[3]);
    columns[1].width = 77;
    columns[2].visible = false;
    QVERIFY(writeColumnLayout(path, columns));
    QCOMPARE(*readColumnLayout(path), columns);
    // Unknown fields, repeated fields and broken lines are skipped.
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    // Three lines are appended: an unknown field name, a second tel entry and a line with no tabs
    // at all.
    file.write("nonesiste\tX\tleft\t10\t1\ntel\tTelefono\tleft\t5\t1\nrotto\n");
    file.close();
    QCOMPARE(*readColumnLayout(path), columns);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A file with no valid line reads as no layout, not as an empty one.
    file.write("spazzatura\n");
    file.close();
    QVERIFY(!readColumnLayout(path));
}

void TestContactList::modelReadsOnlyWhatIsShown()
{
    ContactsDatabase f;
    // BEGIN and COMMIT wrap the thousand inserts in one transaction.
    f.db.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 1000; ++i) {
        // Numbers are zero-padded to four digits so name order matches numeric order and row 1 is
        // Nome 0001.
        Contact c = contact(QStringLiteral("Nome %1").arg(i, 4, 10, QLatin1Char('0')));
        // Odd rows get a two-line note and even rows none, so rows 0 and 1 differ in the note
        // column.
        c.note = i % 2 ? QStringLiteral("nota\ncon due righe") : QString();
        f.add(c);
    }
    f.db.exec(QStringLiteral("COMMIT"));
    ContactListModel model(f.db);
    model.refresh({});
    QCOMPARE(model.rowCount(), 1000);
    // rowCount is known after refresh without any contact having been read.
    QCOMPARE(model.rowsRead(), 0);
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Nome 0001"));
    // Reading one cell loads a whole block of kBlock rows, not just row 1.
    QCOMPARE(model.rowsRead(), ContactListModel::kBlock);
    // A note of several lines shows on one line; the note column tells there is a note.
    const int note = ContactListModel::columnOfField(QStringLiteral("Presenza"));
    QVERIFY(model.data(model.index(1, note), ContactListModel::HasNoteRole).toBool());
    QVERIFY(!model.data(model.index(0, note), ContactListModel::HasNoteRole).toBool());
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // key(999) lies past the first block, and rowOfKey must map it back to the same row.
    QCOMPARE(model.rowOfKey(model.key(999)), 999);
}

void TestContactList::searchTableFindsTheSameRows_data()
{
    QTest::addColumn<int>("field");
    // There is one data row per search field, named after it, and its index is taken as the
    // SearchField value.
    for (int field = 0; field < searchFieldNames().size(); ++field)
        QTest::newRow(searchFieldNames().at(field).toUtf8().constData()) << field;
}

void TestContactList::searchTableFindsTheSameRows()
{
    // Every search field, text, group text and order lists through the search table the
    // rows the plain statement lists, in the same order.
    QFETCH(int, field);
    ContactsDatabase f;
    fillTrickyBook(f);
    // The search table must be ready here. Otherwise contactKeys would read the contacts table and
    // the test would compare that path with itself.
    QVERIFY(schema::contactSearchReady(f.db));
    const QStringList texts { "", "a", "à", "À", "soc", "SOCIETÀ", "ß", "ss", "ærø", "%", "_", "s_c", "o%r",
        "'", "\"", "06", "\r\n", "perché", "🙂", "5551", "zzz", "[ VUOTO ]", "[ IS NULL ]" };
    const QStringList groupTexts { "", "am", "AMI", "[ VUOTO ]", "[ IS NULL ]", "%", "ami_", "\"" };
    int found = 0;
    for (const QString &text : texts) {
        for (const QString &group : groupTexts) {
            // order encodes the menu: 0 is name ascending, 1 name descending, 2 insertion
            // ascending and 3 insertion descending. That gives 23 texts by 8 group texts by 4
            // orders, 736 filters per field.
            for (const int order : { 0, 1, 2, 3 }) {
                ContactFilter filter;
                filter.field = SearchField(field);
                filter.text = text;
                filter.group = group;
                filter.byInsertion = order >= 2;
                filter.descending = order % 2;
                const std::vector<qint64> expected = plainKeys(f.db, filter);
                const std::vector<qint64> keys = contactKeys(f.db, filter);
                const QString what
                    = QStringLiteral("text \"%1\", group \"%2\", order %3").arg(text, group).arg(order);
                // is_permutation checks that the same rows were found. The orderKeys comparison
                // then checks the order while letting rows tied on name, company and group swap.
                QVERIFY2(std::is_permutation(keys.begin(), keys.end(), expected.begin(), expected.end()),
                    qPrintable(what));
                QVERIFY2(orderKeys(f.db, keys) == orderKeys(f.db, expected), qPrintable(what));
                found += int(keys.size());
            }
        }
    }
    // At least one filter must find rows, or every comparison above could pass on empty lists.
    QVERIFY(found > 0);
}

void TestContactList::searchTableFollowsChanges()
{
    ContactsDatabase f;
    ContactFilter filter;
    // The default field is name or company, and società finds the company SOCIETÀ whatever the
    // case.
    filter.text = QStringLiteral("società");
    const qint64 key
        = insertContact(f.db, savedContact(contact(QStringLiteral("Omar"), QStringLiteral("SOCIETÀ"))));
    QCOMPARE(contactKeys(f.db, filter), std::vector<qint64> { key });
    // Changed: the old texts are no longer found, the new ones are.
    Contact c = *contactByKey(f.db, key);
    // The company is cleared and a note added; updateContact must carry both changes into the
    // search table.
    c.company.clear();
    c.note = QStringLiteral("Perché sì");
    updateContact(f.db, c);
    QVERIFY(contactKeys(f.db, filter).empty());
    filter.field = SearchField::Note;
    filter.text = QStringLiteral("PERCHÉ");
    QCOMPARE(contactKeys(f.db, filter), std::vector<qint64> { key });
    // Duplicated: both are found; deleted: the copy alone.
    const qint64 copy = duplicateContact(f.db, c);
    QCOMPARE(contactKeys(f.db, filter), (std::vector<qint64> { key, copy }));
    deleteContact(f.db, key);
    QCOMPARE(contactKeys(f.db, filter), std::vector<qint64> { copy });
    // One row is left in VNcon63_find; the deleted contact's entry went with it.
    QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM VNcon63_find")), 1);
}

void TestContactList::searchTableBuiltForEarlierFiles()
{
    ContactsDatabase f;
    fillTrickyBook(f);
    ContactFilter filter;
    filter.text = QStringLiteral("società");
    const std::vector<qint64> expected = plainKeys(f.db, filter);
    // Società Rossi and società bianchi are the two matches.
    QCOMPARE(expected.size(), size_t(2));
    // A file of an earlier version (no search table, or a contacts table re-created without
    // its triggers): the list reads the contacts table itself.
    f.db.exec(QStringLiteral("DROP TABLE VNcon63_find"));
    QVERIFY(!schema::contactSearchReady(f.db));
    QCOMPARE(contactKeys(f.db, filter), expected);
    // Read-only: nothing is created and nothing fails.
    f.db.setWriteRefusal(QStringLiteral("sola lettura"));
    schema::ensureSchema(f.db, { f.dir.path(), f.dir.path(), true });
    QVERIFY(!schema::contactSearchReady(f.db));
    QCOMPARE(contactKeys(f.db, filter), expected);
    // Writable: built and filled from the contacts at the next opening.
    f.db.setWriteRefusal(QString());
    schema::ensureSchema(f.db, { f.dir.path(), f.dir.path(), true });
    QVERIFY(schema::contactSearchReady(f.db));
    QCOMPARE(contactKeys(f.db, filter), expected);
    // A missing trigger: the table is built again, not trusted as it is.
    f.db.exec(QStringLiteral("DROP TRIGGER VNcon63_find_update"));
    // Without the update trigger this change would not reach the search table, so only a rebuild
    // by ensureSchema makes it agree with plainKeys again.
    f.db.exec(QStringLiteral("UPDATE VNcon63 SET company = NULL"));
    schema::ensureSchema(f.db, { f.dir.path(), f.dir.path(), true });
    QVERIFY(schema::contactSearchReady(f.db));
    QCOMPARE(contactKeys(f.db, filter), plainKeys(f.db, filter));
    // Every company is now NULL, so an empty company search finds nothing, as in the
    // empty-telephone case of search_data.
    filter.field = SearchField::Company;
    filter.text.clear();
    QVERIFY(contactKeys(f.db, filter).empty());
}
