/*
 * Tests the note store directly against a database. It checks how list() filters by search field,
 * text and group, and how it orders rows. It checks that the indexed search copy finds exactly the
 * rows of the plain condition, how an older trigram index is upgraded, and that writes take any
 * text as bound values. Each test builds its own NotesDatabase. searchFields runs each case twice,
 * before and after ensureSearchIndex, so both query paths must meet the same expected list.
 */
#include "NotesFixture.h"
#include "tests.h"

#include "notes/NoteStore.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlError>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::notes;
using vellamora::test::NotesDatabase;

namespace {

// Keeps the list order, so comparisons check order as well as membership.
QStringList titles(const std::vector<NoteRow> &rows)
{
    QStringList out;
    for (const NoteRow &r : rows)
        out << r.id;
    return out;
}

// Six notes chosen for case folding beyond ASCII, a sharp s, quotes, SQL wildcard characters and
// one note with no text.
void fill(NotesDatabase &d)
{
    d.add(QStringLiteral("Lista spesa"), QStringLiteral("pane\r\nlatte"));
    d.add(QStringLiteral("Cena"), QStringLiteral("comprare la spesa domani"));
    d.add(QStringLiteral("Società"), QStringLiteral("assemblea dei SOCI"));
    d.add(QStringLiteral("Citazione"), QStringLiteral("l'ha detto lui: \"basta\" 100%"));
    d.add(QStringLiteral("Straße"), QStringLiteral("indirizzo"));
    d.add(QStringLiteral("Vuota"), QString());
}

} // namespace

void TestNoteQuery::searchFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // in title order
    // The rows show the field numbers: 1 searches titles, 2 searches text, and 0 searches both. So
    // "spesa" in field 0 finds Cena by its text and Lista spesa by its title.
    QTest::newRow("Titolo spesa") << 1 << QStringLiteral("spesa")
                                  << QStringList { QStringLiteral("Lista spesa") };
    QTest::newRow("Tutto spesa") << 0 << QStringLiteral("spesa")
                                 << QStringList { QStringLiteral("Cena"), QStringLiteral("Lista spesa") };
    QTest::newRow("Testo spesa") << 2 << QStringLiteral("SPESA") << QStringList { QStringLiteral("Cena") };
    // Matching ignores case for accented letters too, even when the search is a short tail of the
    // title.
    QTest::newRow("unicode case: SOCIETÀ")
        << 1 << QStringLiteral("SOCIETÀ") << QStringList { QStringLiteral("Società") };
    QTest::newRow("unicode case, short: tà")
        << 1 << QStringLiteral("TÀ") << QStringList { QStringLiteral("Società") };
    // ß is treated as SS, so "strasse" finds "Straße".
    QTest::newRow("sharp s folds to SS")
        << 1 << QStringLiteral("strasse") << QStringList { QStringLiteral("Straße") };
    QTest::newRow("apostrophe") << 0 << QStringLiteral("l'ha") << QStringList { QStringLiteral("Citazione") };
    QTest::newRow("double quote") << 2 << QStringLiteral("\"basta\"")
                                  << QStringList { QStringLiteral("Citazione") };
    // % and _ act as wildcards: "L%spesa" matches "Lista spesa" and "C_na" matches "Cena".
    QTest::newRow("wildcard percent")
        << 1 << QStringLiteral("L%spesa") << QStringList { QStringLiteral("Lista spesa") };
    QTest::newRow("wildcard underscore")
        << 1 << QStringLiteral("C_na") << QStringList { QStringLiteral("Cena") };
    QTest::newRow("empty text: every titled note")
        << 1 << QString()
        << QStringList { QStringLiteral("Cena"), QStringLiteral("Citazione"), QStringLiteral("Lista spesa"),
               QStringLiteral("Società"), QStringLiteral("Straße"), QStringLiteral("Vuota") };
    // An empty search in the text field leaves out the note whose text is empty.
    QTest::newRow("empty text, Testo: the empty note is left out")
        << 2 << QString()
        << QStringList { QStringLiteral("Cena"), QStringLiteral("Citazione"), QStringLiteral("Lista spesa"),
               QStringLiteral("Società"), QStringLiteral("Straße") };
    // The statement-like search matches as plain text, and no note contains it.
    QTest::newRow("SQL in the text is text") << 0 << QStringLiteral("\") OR 1=1 --") << QStringList();
}

void TestNoteQuery::searchFields()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    NotesDatabase d;
    fill(d);
    // The first pass uses the plain condition; once ensureSearchIndex has run, the second pass
    // goes through the search copy.
    for (bool indexed : { false, true }) {
        if (indexed)
            QVERIFY(ensureSearchIndex(d.db));
        ListRequest r;
        r.field = SearchField(field);
        r.text = text;
        QCOMPARE(titles(list(d.db, r)), found);
    }
}

void TestNoteQuery::groupClause_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("no filter") << QString()
                               << QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                      QStringLiteral("D") };
    // The group filter is a case-insensitive part match: "LAV" finds Lavoro and lavoretti.
    QTest::newRow("part of the name, any case")
        << QStringLiteral("LAV") << QStringList { QStringLiteral("A"), QStringLiteral("C") };
    // Both markers select notes with no group, such as B, which was added without one.
    QTest::newRow("empty marker") << QStringLiteral("[ VUOTO ]") << QStringList { QStringLiteral("B") };
    QTest::newRow("is null marker") << QStringLiteral("[ IS NULL ]") << QStringList { QStringLiteral("B") };
    QTest::newRow("quote in the group") << QStringLiteral("o\"k") << QStringList { QStringLiteral("D") };
}

void TestNoteQuery::groupClause()
{
    QFETCH(QString, group);
    QFETCH(QStringList, found);
    NotesDatabase d;
    d.add(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("Lavoro"));
    d.add(QStringLiteral("B"), QStringLiteral("x"));
    d.add(QStringLiteral("C"), QStringLiteral("x"), QStringLiteral("lavoretti"));
    d.add(QStringLiteral("D"), QStringLiteral("x"), QStringLiteral("o\"k"));
    ListRequest r;
    r.group = group;
    QCOMPARE(titles(list(d.db, r)), found);
}

// Three notes, two of them titled "b" with groups y and x, show how the order options combine.
void TestNoteQuery::orders()
{
    NotesDatabase d;
    d.add(QStringLiteral("b"), QStringLiteral("1"), QStringLiteral("y"));
    d.add(QStringLiteral("a"), QStringLiteral("2"));
    d.add(QStringLiteral("b"), QStringLiteral("3"), QStringLiteral("x"));
    ListRequest r;
    QCOMPARE(titles(list(d.db, r)), (QStringList { "a", "b", "b" }));
    // Equal titles follow their group.
    QCOMPARE(list(d.db, r)[1].gruppo, QStringLiteral("x"));
    // Descending title order only reverses the titles: b, b, a.
    r.descending = true;
    QCOMPARE(titles(list(d.db, r)), (QStringList { "b", "b", "a" }));
    // With descending still set, insertion order runs from the newest note, b in group x, back to
    // the first, b in group y.
    r.byInsertion = true;
    QCOMPARE(titles(list(d.db, r)), (QStringList { "b", "a", "b" }));
    QCOMPARE(list(d.db, r)[0].gruppo, QStringLiteral("x"));
    // Ascending insertion order starts from the first note added, b in group y.
    r.descending = false;
    QCOMPARE(titles(list(d.db, r)), (QStringList { "b", "a", "b" }));
    QCOMPARE(list(d.db, r)[0].gruppo, QStringLiteral("y"));
}

namespace {

// The keys and titles a statement lists, in its order.
QStringList listed(Database &db, const ListStatement &s)
{
    // Joins each row's first two columns with a space, so the text can be sorted and compared.
    QSqlQuery q = db.select(s.sql, s.params);
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    return out;
}

// Every search of `searches` in every field, with and without a group filter, lists through
// the search copy exactly what the plain condition over VNnot80 lists.
void compareWithPlainCondition(Database &db, const QStringList &searches)
{
    for (const QString &text : searches) {
        for (int field = 0; field < 3; ++field) {
            // Each search is tried with no group filter, a named group and the empty-group marker.
            for (const QString &group : { QString(), QStringLiteral("g"), QStringLiteral("[ VUOTO ]") }) {
                ListRequest r;
                r.field = SearchField(field);
                r.text = text;
                r.group = group;
                // The second argument chooses between the statement through the search copy and
                // the plain one.
                QStringList indexed = listed(db, listStatement(r, true));
                QStringList plain = listed(db, listStatement(r, false));
                // Equal titles may come in either order: the rows found must be the same.
                indexed.sort();
                plain.sort();
                if (indexed != plain)
                    qWarning() << "search" << text << "field" << field << "group" << group;
                QCOMPARE(indexed, plain);
            }
        }
    }
}

} // namespace

void TestNoteQuery::indexMatchesScan()
{
    // On generated notes (accents, every case, other alphabets, a NUL byte, quotes and
    // wildcards) the rows found through the search copy are exactly those of the plain
    // condition, for search texts of one, two and more characters, after inserts, text
    // saves, renames, duplicates and deletes.
    NotesDatabase d;
    QVERIFY(ensureSearchIndex(d.db));
    // A fixed seed makes the generated notes the same on every run.
    QRandomGenerator random(20261213);
    const QStringList words = { QStringLiteral("casa"), QStringLiteral("Città"), QStringLiteral("perché"),
        QStringLiteral("STRASSE"), QStringLiteral("straße"), QStringLiteral("l'auto"),
        QStringLiteral("\"x\""), QStringLiteral("100%"), QStringLiteral("a_b"), QStringLiteral("ΑΘΗΝΑ"),
        QStringLiteral("Москва"), QStringLiteral("😀ok"), QStringLiteral("ÉTÉ"), QStringLiteral("été"),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("dopo"), QStringLiteral("ı"), QStringLiteral("İ") };
    // Builds a phrase of n words drawn from the list, separated by spaces.
    auto phrase = [&](int n) {
        QStringList parts;
        for (int i = 0; i < n; ++i)
            parts << words[random.bounded(int(words.size()))];
        return parts.join(QLatin1Char(' '));
    };
    std::vector<qint64> keys;
    // Every 25th note has no title, every 20th has no text, and about one in three is in group
    // "g".
    for (int i = 0; i < 150; ++i)
        keys.push_back(d.add(i % 25 ? phrase(2) : QString(), i % 20 ? phrase(6) : QString(),
            random.bounded(3) ? QString() : QStringLiteral("g")));
    // The searches mix single characters, spaces, wildcards, other alphabets, emoji and case
    // variants.
    const QStringList searches = { QStringLiteral("c"), QStringLiteral("à"), QStringLiteral("É"),
        QStringLiteral("ca"), QStringLiteral("TÀ"), QStringLiteral("é "), QStringLiteral("cas"),
        QStringLiteral("CITTÀ"), QStringLiteral("ittà p"), QStringLiteral("strasse"),
        QStringLiteral("STRAßE"), QStringLiteral("l'au"), QStringLiteral("\"x\""), QStringLiteral("0%"),
        QStringLiteral("a_b"), QStringLiteral("_"), QStringLiteral("%"), QStringLiteral("αθη"),
        QStringLiteral("МОСК"), QStringLiteral("😀OK"), QStringLiteral("😀"), QStringLiteral("ca%tà"),
        QStringLiteral("casa casa"), QStringLiteral("dopo"), QStringLiteral("NUL"), QStringLiteral("I"),
        QStringLiteral("i"), QStringLiteral("zzz"), QStringLiteral(" ") };
    // The first comparison is on the freshly inserted notes.
    compareWithPlainCondition(d.db, searches);
    // Keys are picked at random and may repeat; every tenth new text is empty.
    for (int i = 0; i < 30; ++i)
        updateText(d.db, keys[size_t(random.bounded(int(keys.size())))], i % 10 ? phrase(4) : QString());
    for (int i = 0; i < 20; ++i)
        update(d.db, keys[size_t(random.bounded(int(keys.size())))], phrase(1), phrase(3),
            i % 2 ? QStringLiteral("g") : QString());
    // Duplicates join keys, so the deletes below can pick them too.
    for (int i = 0; i < 10; ++i)
        keys.push_back(duplicate(d.db, keys[size_t(random.bounded(int(keys.size())))]));
    for (int i = 0; i < 20; ++i)
        remove(d.db, keys[size_t(random.bounded(int(keys.size())))]);
    // The second comparison shows the search copy followed every write.
    compareWithPlainCondition(d.db, searches);
}

void TestNoteQuery::searchCopyUpgrade()
{
    // A file with the trigram index of earlier versions: the index and its triggers give way
    // to the search copy, filled with the notes already there and kept in step afterwards.
    NotesDatabase d;
    // This note exists before the upgrade, so finding it later shows the new copy was filled.
    const qint64 kept = d.add(QStringLiteral("Vecchia"), QStringLiteral("città antica"));
    // fts is false when this SQLite build lacks fts5 or its trigram tokenizer; the upgrade is then
    // checked from a file without the old table.
    const bool fts
        = d.db.connection()
              .exec(QStringLiteral(
                  "CREATE VIRTUAL TABLE VNnot80_search USING fts5(id, note, tokenize = 'trigram')"))
              .lastError()
              .type()
        == QSqlError::NoError;
    if (fts) {
        QSqlQuery q(d.db.connection());
        // Recreates an insert trigger like the old index's, so the upgrade has one to remove.
        QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER VNnot80_search_insert AFTER INSERT ON VNnot80 BEGIN "
                                      "INSERT INTO VNnot80_search (rowid, id, note) VALUES (new.codnot, "
                                      "UPPER(new.id), UPPER(new.note)); END")));
    }
    // The old table does not count as the search index.
    QVERIFY(!hasSearchIndex(d.db));
    QVERIFY(ensureSearchIndex(d.db));
    QVERIFY(hasSearchIndex(d.db));
    QVERIFY(!d.db.tableExists(QStringLiteral("VNnot80_search")));
    QVERIFY(d.db.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'VNnot80_search_insert'"))
                .isNull());
    // The documented columns of the notes stay as they were.
    QCOMPARE(d.db.columns(QStringLiteral("VNnot80")),
        (QStringList { QStringLiteral("codnot"), QStringLiteral("id"), QStringLiteral("note"),
            QStringLiteral("gruppo") }));
    ListRequest r;
    r.text = QStringLiteral("CITTÀ");
    // An uppercase search finds the lowercase "città" in the note from before the upgrade.
    QCOMPARE(titles(list(d.db, r)), QStringList { QStringLiteral("Vecchia") });
    d.add(QStringLiteral("Nuova"), QStringLiteral("in città"));
    QCOMPARE(titles(list(d.db, r)), (QStringList { QStringLiteral("Nuova"), QStringLiteral("Vecchia") }));
    // A text save reaches the copy: Vecchia no longer matches.
    updateText(d.db, kept, QStringLiteral("paese"));
    QCOMPARE(titles(list(d.db, r)), QStringList { QStringLiteral("Nuova") });
    // A second start finds the copy in place and leaves it as it is.
    QVERIFY(ensureSearchIndex(d.db));
    QCOMPARE(titles(list(d.db, r)), QStringList { QStringLiteral("Nuova") });
}

void TestNoteQuery::writesAreBound()
{
    NotesDatabase d;
    // Quotes, a semicolon and a statement go into title, text and group alike.
    const QString tricky = QStringLiteral("it's \"quoted\"; DROP TABLE VNnot80; --");
    const qint64 key = insert(d.db, tricky, tricky, tricky);
    QCOMPARE(d.stored(key), tricky);
    // Line ends are stored as given, and the empty group is passed as an empty string.
    update(d.db, key, QStringLiteral("t"), QStringLiteral("n\r\n"), QString());
    QCOMPARE(d.stored(key), QStringLiteral("n\r\n"));
    // An empty group is stored as no group, so the empty marker finds it.
    ListRequest r;
    r.group = QStringLiteral("[ VUOTO ]");
    QCOMPARE(list(d.db, r).size(), size_t(1));
    const qint64 copy = duplicate(d.db, key);
    // A duplicate gets a new, larger key and the stored text of the original.
    QVERIFY(copy > key);
    QCOMPARE(d.stored(copy), QStringLiteral("n\r\n"));
    remove(d.db, key);
    // After the delete, text() for the key is null.
    QVERIFY(text(d.db, key).isNull());
    // Duplicating a missing key returns 0 rather than a key.
    QCOMPARE(duplicate(d.db, key), qint64(0));
}

void TestNoteQuery::badInput()
{
    NotesDatabase d;
    QVERIFY(ensureSearchIndex(d.db));
    // 5 MB, a NUL byte and emoji survive a write and a read; a 256-character title is cut.
    QString big;
    big.reserve(5 * 1024 * 1024);
    // Appends whole lines until the length reaches 5 MB of UTF-16 units, so the result is slightly
    // longer.
    while (big.size() < 5 * 1024 * 1024)
        big += QStringLiteral("riga di prova 😀 àèìòù\r\n");
    const qint64 a = insert(d.db, QStringLiteral("grande"), big, {});
    QCOMPARE(d.stored(a), big);
    const QString withNul = QStringLiteral("prima") + QChar(0) + QStringLiteral("dopo");
    const qint64 b = insert(d.db, QString(256, QLatin1Char('t')), withNul, {});
    QCOMPARE(d.stored(b), withNul);
    // The 256-character title is read back with length 255.
    QCOMPARE(d.db.scalar(QStringLiteral("SELECT length(id) FROM VNnot80 WHERE codnot = :c"),
                     { { QStringLiteral("c"), b } })
                 .toInt(),
        255);
    ListRequest r;
    // The emoji and the uppercase accents match "😀 àè" inside the large note.
    r.text = QStringLiteral("😀 ÀÈ");
    QCOMPARE(titles(list(d.db, r)), QStringList { QStringLiteral("grande") });
}
