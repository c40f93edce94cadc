/*
 * Tests contact import, where CSV text is parsed into records and an ImportMapping gives each
 * target field up to three source columns. ImportOptions choose the mode, an added group, skipping
 * the first record and deleting everything first. ContactImport takes the database, source,
 * mapping and options; plan() returns the report a run would give, run() performs the import, and
 * undo() then holds what is needed to reverse it. The tests cover a round trip of the program's
 * own export, each mode's behaviour, joined columns, a short row stopping the run, batches kept
 * after a stop or a write error, undo and its refusal, and birthdays linked to contacts.
 */
#include "tests.h"

#include "ContactsFixture.h"
#include "contacts/ContactImport.h"
#include "contacts/ContactList.h"
#include "contacts/ContactRules.h"
#include "support/TestDoubles.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::contacts;

// Needed so ImportMode can be a QTest data column.
Q_DECLARE_METATYPE(vellamora::contacts::ImportMode)

namespace {

std::vector<Contact> allContacts(Database &db)
{
    std::vector<Contact> rows;
    // Ordered by codcon, so the lists follow insertion order and can be compared with the expected
    // "after" rows.
    QSqlQuery q = db.select(QStringLiteral("SELECT * FROM VNcon63 ORDER BY codcon"));
    while (q.next())
        rows.push_back(contactFromQuery(q));
    return rows;
}

QStringList names(Database &db)
{
    QStringList out;
    for (const Contact &c : allContacts(db))
        out << c.ragsoc;
    return out;
}

// Only the parsed records are set; the rest of ImportSource keeps its defaults.
ImportSource sourceOf(const QString &text, QChar separator = QLatin1Char(';'))
{
    ImportSource s;
    s.records = parseCsv(text, separator);
    return s;
}

// Name, phone, e-mail in fields 0, 1, 2.
ImportMapping threeFields()
{
    ImportMapping m;
    // Each field maps to a list of three source columns; only the first slot is set here, and the
    // others keep the default, which maps nothing.
    m.positions[TName][0] = 0;
    m.positions[TTel][0] = 1;
    m.positions[TEmail][0] = 2;
    return m;
}

ImportReport runImport(Database &db, const ImportSource &s, const ImportMapping &m, const ImportOptions &o,
    ImportUndo *undo = nullptr)
{
    ContactImport run(db, s, m, o);
    // Runs with empty hooks, so nothing can stop it early; the undo record is copied out only when
    // asked for.
    ImportReport r = run.run({});
    if (undo)
        *undo = run.undo();
    return r;
}

Contact person(
    const QString &name, const QString &tel = {}, const QString &email = {}, const QString &group = {})
{
    // Tel and e-mail are set after test::contact, replacing whatever it filled in.
    Contact c = test::contact(name, {}, group);
    c.tel = tel;
    c.email = email;
    return c;
}

} // namespace

void TestContactImport::ownExportRoundTrip_data()
{
    QTest::addColumn<ImportMode>("mode");
    QTest::newRow("Ignora duplicati") << ImportMode::IgnoreDuplicates;
    QTest::newRow("Aggiorna esistente") << ImportMode::UpdateExisting;
    QTest::newRow("Integra dati") << ImportMode::Merge;
}

void TestContactImport::ownExportRoundTrip()
{
    QFETCH(ImportMode, mode);
    test::ContactsDatabase book;
    Contact a = person(QStringLiteral("Società Bianchi"), QStringLiteral("06 1"), QStringLiteral("a@b.it"),
        QStringLiteral("Amico"));
    a.note = QStringLiteral("Una nota");
    a.company = QStringLiteral("Ditta \"Alfa\"");
    book.add(a);
    book.add(person(QStringLiteral("Niccolò Rossi"), {}, {}, {}));
    book.add(person(QStringLiteral("Zeno, detto Z"), QStringLiteral("333"), {}, {}));
    const std::vector<Contact> before = allContacts(book.db);

    // The whole book is exported in the complete layout and parsed back with ';', so the first
    // record is the export header.
    const ImportSource s
        = sourceOf(QString::fromUtf8(contactsCsv(ExportLayout::Complete, before)), QLatin1Char(';'));
    QVERIFY(isCompleteExportHeader(s.records.front().fields, QLatin1Char(';')));
    ImportOptions o;
    o.mode = mode;
    // skipFirst drops that header record, so the run must then find every contact already present.
    o.skipFirst = true;
    const ImportReport r = runImport(book.db, s, completeExportMapping(), o);
    QCOMPARE(r.inserted, 0);
    QCOMPARE(r.skipped, 0);
    // Nothing new, and every column as it was: the file held exactly the book.
    QCOMPARE(allContacts(book.db), before);
    // Only Aggiorna esistente counts the three matched rows, even though nothing changes; the
    // other modes count none.
    QCOMPARE(r.counter, mode == ImportMode::UpdateExisting ? 3 : 0);
}

void TestContactImport::commaHeaderNotRecognised()
{
    // The same header joined by commas and parsed with ',' is not taken as the program's own
    // export header.
    const std::vector<CsvRecord> r = parseCsv(completeHeader().join(QLatin1Char(',')), QLatin1Char(','));
    QVERIFY(!isCompleteExportHeader(r.front().fields, QLatin1Char(',')));
    QVERIFY(!ImportMapping().nameMapped());
}

void TestContactImport::modes_data()
{
    QTest::addColumn<ImportMode>("mode");
    QTest::addColumn<QStringList>("book"); // "name|tel|email|group"
    QTest::addColumn<QString>("file"); // name;tel;email
    QTest::addColumn<bool>("addGroup");
    QTest::addColumn<QStringList>("after"); // the book afterwards, by key
    QTest::addColumn<int>("counter");

    // "anna" matches the book's "Anna" ignoring case and is left alone, and "bruno" counts as a
    // duplicate of the "Bruno" the file itself added, so only one insert is counted.
    QTest::newRow("0: a name twice in the file goes in once")
        << ImportMode::IgnoreDuplicates << QStringList { "Anna|1||" } << "anna;9;\r\nBruno;2;\r\nbruno;3;\r\n"
        << false << QStringList { "Anna|1||", "Bruno|2||" } << 1;
    // The file's values replace the mapped fields, including the name's case and the empty e-mail,
    // while the unmapped group is emptied; the unmatched "Carlo" is not added.
    QTest::newRow("1: exact match apart from case, unmapped column emptied")
        << ImportMode::UpdateExisting << QStringList { "Anna|1|a@a.it|G" } << "ANNA;5;\r\nCarlo;6;\r\n"
        << false << QStringList { "ANNA|5||" } << 1;
    // Two book names that match ignoring case make the match ambiguous, so nothing is updated.
    QTest::newRow("1: a name twice in the book changes nothing")
        << ImportMode::UpdateExisting << QStringList { "Anna|1||", "anna|2||" } << "Anna;5;x@y.it\r\n"
        << false << QStringList { "Anna|1||", "anna|2||" } << 0;
    // Every file row is inserted, even when it equals a row already in the book.
    QTest::newRow("2: no lookup") << ImportMode::CreateNew << QStringList { "Anna|1||" }
                                  << "Anna;1;\r\nAnna;1;\r\n"
                                  << false << QStringList { "Anna|1||", "Anna|1||", "Anna|1||" } << 2;
    // The filled phone is kept, the empty e-mail is filled and the name takes the file's case,
    // while Dina is new; each of the two rows counts once.
    QTest::newRow("3: fills only empty columns")
        << ImportMode::Merge << QStringList { "Anna|1||" } << "anna;9;a@a.it\r\nDina;4;\r\n"
        << false << QStringList { "anna|1|a@a.it|", "Dina|4||" } << 2;
    QTest::newRow("3: all filled, no group: case only, not counted")
        << ImportMode::Merge << QStringList { "Anna|1|a@a.it|G" } << "ANNA;9;z@z.it\r\n"
        << false << QStringList { "ANNA|1|a@a.it|G" } << 0;
    // With addGroup the import group is appended after a blank to an existing group, as here, and
    // becomes the whole group of a new row, as in the next case.
    QTest::newRow("3: group added to a filled group")
        << ImportMode::Merge << QStringList { "Anna|1|a@a.it|Amico" } << "Anna;9;z@z.it\r\n"
        << true << QStringList { "Anna|1|a@a.it|Amico Importati-2024-03-05" } << 1;
    QTest::newRow("0: group of a new row") << ImportMode::IgnoreDuplicates << QStringList {} << "Ugo;1;\r\n"
                                           << true << QStringList { "Ugo|1||Importati-2024-03-05" } << 1;
    // Rows whose name is empty or only blanks, and the empty line, are skipped, so only Eva is
    // inserted.
    QTest::newRow("empty and blank names skipped in every mode")
        << ImportMode::CreateNew << QStringList {} << ";1;\r\n   ;2;\r\n\r\nEva;3;\r\n"
        << false << QStringList { "Eva|3||" } << 1;
}

void TestContactImport::modes()
{
    QFETCH(ImportMode, mode);
    QFETCH(QStringList, book);
    QFETCH(QString, file);
    QFETCH(bool, addGroup);
    QFETCH(QStringList, after);
    QFETCH(int, counter);
    test::ContactsDatabase db;
    for (const QString &row : book) {
        const QStringList f = row.split(QLatin1Char('|'));
        db.add(person(f[0], f[1], f[2], f[3]));
    }
    ImportOptions o;
    o.mode = mode;
    o.addGroup = addGroup;
    o.groupName = QStringLiteral("Importati-2024-03-05");
    const ImportSource s = sourceOf(file);
    // The plan is made first with its own ContactImport, and every count in it must match the real
    // run that follows.
    ContactImport planned(db.db, s, threeFields(), o);
    const ImportReport plan = planned.plan();
    const ImportReport r = runImport(db.db, s, threeFields(), o);
    QCOMPARE(r.counter, counter);
    // The report before the run says what the run did.
    QCOMPARE(plan.inserted, r.inserted);
    QCOMPARE(plan.updated, r.updated);
    QCOMPARE(plan.unchanged, r.unchanged);
    QCOMPARE(plan.skipped, r.skipped);
    QCOMPARE(plan.counter, r.counter);
    QStringList got;
    for (const Contact &c : allContacts(db.db))
        got << QStringList { c.ragsoc, c.tel, c.email, c.gruppo }.join(QLatin1Char('|'));
    QCOMPARE(got, after);
}

void TestContactImport::joinedFields()
{
    ImportMapping m;
    m.positions[TName] = { 1, 0, -1 }; // surname column first, then the first name
    m.positions[TCompany] = { -1, 2, -1 };
    // Mapped values are joined in slot order, so columns 1 then 0 give "Rossi Mario"; the company,
    // mapped only in its second slot, comes out with a leading blank.
    const auto v
        = importValues({ QStringLiteral("Mario"), QStringLiteral("Rossi"), QStringLiteral("Alfa") }, m, {});
    QCOMPARE(v[TName], QStringLiteral("Rossi Mario"));
    QCOMPARE(v[TCompany], QStringLiteral(" Alfa"));
    // The empty entry maps nothing even on a row longer than the first one.
    QCOMPARE(
        importValues({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") },
            m, {})[TTel],
        QString());
}

void TestContactImport::shortRowStopsTheRun()
{
    test::ContactsDatabase db;
    ImportMapping m;
    m.positions[TName][0] = 2;
    const ImportSource s = sourceOf(QStringLiteral("x;y;Anna\r\nx;y;Bruno\r\nx;Carlo\r\nx;y;Dora\r\n"));
    ImportOptions o;
    o.mode = ImportMode::CreateNew;
    ContactImport planned(db.db, s, m, o);
    // The plan already reports the short line; the run stops there, keeping Anna and Bruno and
    // never reaching Dora.
    QCOMPARE(planned.plan().shortLine, 3);
    const ImportReport r = runImport(db.db, s, m, o);
    QCOMPARE(r.shortLine, 3);
    QCOMPARE(r.shortFields, 2);
    QCOMPARE(names(db.db), (QStringList { "Anna", "Bruno" }));
    QVERIFY(shortRowMessage(3, 2, 2).contains(QStringLiteral("riga 3")));
    QVERIFY(importReportText(planned.plan(), o.mode).contains(QStringLiteral("La riga 3")));
}

void TestContactImport::stopKeepsCommittedBatches()
{
    test::ContactsDatabase db;
    QString file;
    // 1200 rows with distinct new names, so in Integra dati mode each one is an insert.
    for (int i = 0; i < 1200; ++i)
        file += QStringLiteral("Nome %1;%2;\r\n").arg(i).arg(i);
    const ImportSource s = sourceOf(file);
    ImportOptions o;
    o.mode = ImportMode::Merge;
    // The log is cleared and switched on just before the run, so the lookups counted below come
    // from this run only.
    db.db.clearLog();
    db.db.setLogging(true);
    ContactImport run(db.db, s, threeFields(), o);
    ContactImport::RunHooks hooks;
    // beforeRow returns false from row index 700 on, which stops the run with rows 0 to 699
    // committed.
    hooks.beforeRow = [](int index, int) { return index < 700; };
    const ImportReport r = run.run(hooks);
    QVERIFY(r.stopped);
    QCOMPARE(r.counter, 700);
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM VNcon63")), 700);
    QCOMPARE(run.undo().inserted.size(), size_t(700));
    // One read of the book, not one lookup per row.
    const QStringList lookups
        = db.db.log().filter(QRegularExpression(QStringLiteral("^SELECT.*FROM VNcon63")));
    QVERIFY2(lookups.size() < 5, qPrintable(lookups.join(QLatin1Char('\n'))));
}

void TestContactImport::errorKeepsCommittedBatches()
{
    test::ContactsDatabase db;
    QString file;
    for (int i = 0; i < 800; ++i)
        file += QStringLiteral("Nome %1;%2;\r\n").arg(i).arg(i);
    const ImportSource s = sourceOf(file);
    ContactImport run(db.db, s, threeFields(), {});
    ContactImport::RunHooks hooks;
    // The engine refuses writes from row 600 on: the batch under way is rolled back.
    hooks.beforeRow = [&db](int index, int) {
        if (index == 600)
            db.db.setWriteRefusal(QStringLiteral("sola lettura"));
        return true;
    };
    QVERIFY_THROWS_EXCEPTION(StoreError, run.run(hooks));
    db.db.setWriteRefusal({});
    // The refusal is lifted first so that the count and the undo can write and read. A count of
    // exactly kBatch means one full batch was committed before row 600, while the batch holding
    // row 600 was not kept.
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM VNcon63")), ContactImport::kBatch);
    QCOMPARE(run.undo().inserted.size(), size_t(ContactImport::kBatch));
    // Undo still works for the rows that were committed.
    QVERIFY(canUndoImport(db.db, run.undo()));
    undoImport(db.db, run.undo());
    QCOMPARE(db.count(QStringLiteral("SELECT COUNT(*) FROM VNcon63")), 0);
}

void TestContactImport::undo()
{
    test::ContactsDatabase db;
    db.add(person(QStringLiteral("Anna"), QStringLiteral("1")));
    db.add(person(QStringLiteral("Bruno")));
    const std::vector<Contact> before = allContacts(db.db);
    const ImportSource s = sourceOf(QStringLiteral("Anna;9;a@a.it\r\nBruno;;b@b.it\r\nCarla;3;\r\n"));

    // Mode 3 with everything deleted first: the run, then the undo gives the book back.
    for (bool deleteAll : { false, true }) {
        ImportOptions o;
        o.mode = ImportMode::Merge;
        o.deleteAll = deleteAll;
        ImportUndo u;
        runImport(db.db, s, threeFields(), o, &u);
        // Three contacts either way: without deleteAll, Anna and Bruno are merged and Carla is
        // added; with it, only the three file rows remain.
        QCOMPARE(allContacts(db.db).size(), size_t(3));
        QVERIFY(canUndoImport(db.db, u));
        undoImport(db.db, u);
        // Undo restores every column, and with deleteAll it also brings back the contacts that
        // were removed.
        QCOMPARE(allContacts(db.db), before);
    }

    // A contact of the run changed since: refused.
    ImportOptions o;
    o.mode = ImportMode::Merge;
    ImportUndo u;
    runImport(db.db, s, threeFields(), o, &u);
    Contact carla = allContacts(db.db).back();
    carla.note = QStringLiteral("scritta dopo");
    updateContact(db.db, carla);
    // A later change to a contact the run added makes undo refuse, and deleting that contact keeps
    // it refused.
    QVERIFY(!canUndoImport(db.db, u));
    deleteContact(db.db, carla.codcon);
    QVERIFY(!canUndoImport(db.db, u));
}

void TestContactImport::birthdayLink()
{
    test::ContactsDatabase db;
    Contact c = person(QStringLiteral("Anna Bò"), {}, QStringLiteral("anna@b.it, x@y.it"));
    c.codcon = db.add(c);
    // The arguments are the contact, the birth date, whether its year is known, today's date and
    // the test's Italian settings.
    const qint64 key
        = insertLinkedBirthday(db.db, c, QDate(1980, 4, 12), true, QDate(2026, 12, 11), test::italian());
    const auto linked = linkedBirthday(db.db, c.codcon);
    QVERIFY(linked);
    QCOMPARE(linked->codimp, key);
    QCOMPARE(linked->id, QStringLiteral("Compleanno di Anna Bò"));
    QCOMPARE(linked->datefull, QDate(1980, 4, 12));
    // Only the first of the comma-separated addresses goes into the mailto link.
    QCOMPARE(linked->allegato, QStringLiteral("mailto:anna@b.it"));
    // With the year known, the birth date itself is kept and dayofmonth is "SI".
    QCOMPARE(linked->dayofmonth, QStringLiteral("SI"));
    // Without a year: this year, years not counted.
    Contact d = person(QStringLiteral("Dino"));
    d.codcon = db.add(d);
    insertLinkedBirthday(db.db, d, QDate(2000, 4, 12), false, QDate(2026, 12, 11), test::italian());
    // The date moves into the year of the given today, 2026, keeping its month and day.
    QCOMPARE(linkedBirthday(db.db, d.codcon)->datefull, QDate(2026, 4, 12));
    QCOMPARE(linkedBirthday(db.db, d.codcon)->dayofmonth, QStringLiteral("NO"));
}
