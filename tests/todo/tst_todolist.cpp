// The to-do list of the core: which tasks the list holds and in which order, the changes
// of the page and the dialogs, and the export read back by a real CSV reader.
#include "tests.h"

#include "ToDoFixture.h"
#include "agenda/DayExport.h"
#include "notes/ToDoList.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <cmath>

using namespace vellamora;
using namespace vellamora::notes;

// Declared as metatypes so the enums can be QTest data columns.
Q_DECLARE_METATYPE(vellamora::notes::ToDoField)
Q_DECLARE_METATYPE(vellamora::notes::ToDoState)
Q_DECLARE_METATYPE(vellamora::notes::ToDoOrder)

namespace {

// Four tasks in insertion order: Pane, Latte, Società "Rossi", Zucchero 50%.
void addFour(test::ToDoDatabase &data)
{
    // Priorities 5, 8, 1, 5 and percentages 0, 100, 30, 100; only Latte and Zucchero are done, and
    // Zucchero has no group.
    data.add(QStringLiteral("Pane"), 5, 0, false, QStringLiteral("a\nB"), QStringLiteral("Spesa"));
    data.add(QStringLiteral("Latte"), 8, 100, true, {}, QStringLiteral("Spesa grande"));
    data.add(QStringLiteral("Società \"Rossi\""), 1, 30, false, {}, QStringLiteral("Regali"));
    data.add(QStringLiteral("Zucchero 50%"), 5, 100, true, QStringLiteral("l'ultimo"), {});
}

QStringList ids(Database &db, const ToDoFilter &filter)
{
    QStringList list;
    for (const Task &t : tasksByKey(db, toDoKeys(db, filter)))
        list << t.id;
    return list;
}

} // namespace

void TestToDoList::listRows_data()
{
    QTest::addColumn<ToDoField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ToDoState>("state");
    QTest::addColumn<QString>("group");
    QTest::addColumn<ToDoOrder>("order");
    QTest::addColumn<QStringList>("expected");
    const auto D = ToDoField::Description;
    const auto N = ToDoField::Note;
    const auto all = ToDoState::All;
    // Highest priority first; Pane and Zucchero share 5 and keep insertion order, Pane first, as
    // they also do in Priorità ASC.
    const QStringList start { "Latte", "Pane", "Zucchero 50%", "Società \"Rossi\"" };
    QTest::newRow("start") << D << "" << all << "" << ToDoOrder::PriorityDesc << start;
    QTest::newRow("Svolti") << D << "" << ToDoState::Done << "" << ToDoOrder::PriorityDesc
                            << QStringList { "Latte", "Zucchero 50%" };
    QTest::newRow("Incompleti") << D << "" << ToDoState::Open << "" << ToDoOrder::PriorityDesc
                                << QStringList { "Pane", "Società \"Rossi\"" };
    // "AT" matches only Latte: the search is a substring with case ignored.
    QTest::newRow("substring, any case")
        << D << "AT" << all << "" << ToDoOrder::PriorityDesc << QStringList { "Latte" };
    // Case is ignored for accented letters too: "SOCIETÀ" finds "Società".
    QTest::newRow("accented capitals")
        << D << "SOCIETÀ" << all << "" << ToDoOrder::PriorityDesc << QStringList { "Società \"Rossi\"" };
    QTest::newRow("double quote searched")
        << D << "\"Rossi\"" << all << "" << ToDoOrder::PriorityDesc << QStringList { "Società \"Rossi\"" };
    QTest::newRow("apostrophe searched")
        << N << "l'u" << all << "" << ToDoOrder::PriorityDesc << QStringList { "Zucchero 50%" };
    QTest::newRow("note, any case") << N << "b" << all << "" << ToDoOrder::PriorityDesc
                                    << QStringList { "Pane" };
    QTest::newRow("empty note search lists all") << N << "" << all << "" << ToDoOrder::PriorityDesc << start;
    // The group filter is a case-blind substring as well, so SPESA finds both Spesa and Spesa
    // grande.
    QTest::newRow("group substring") << D << "" << all << "SPESA" << ToDoOrder::PriorityDesc
                                     << QStringList { "Latte", "Pane" };
    QTest::newRow("group and state") << D << "" << ToDoState::Open << "spesa" << ToDoOrder::PriorityDesc
                                     << QStringList { "Pane" };
    // A quote in the group text is matched as text and finds nothing, since no group holds one.
    QTest::newRow("group with a quote")
        << D << "" << all << "\"" << ToDoOrder::PriorityDesc << QStringList {};
    QTest::newRow("Priorità ASC") << D << "" << all << "" << ToDoOrder::PriorityAsc
                                  << QStringList { "Società \"Rossi\"", "Pane", "Zucchero 50%", "Latte" };
    // Percentage ties at 100 keep insertion order, Latte before Zucchero, in both directions.
    QTest::newRow("Percentuale ASC") << D << "" << all << "" << ToDoOrder::PercentAsc
                                     << QStringList { "Pane", "Società \"Rossi\"", "Latte", "Zucchero 50%" };
    QTest::newRow("Percentuale DESC") << D << "" << all << "" << ToDoOrder::PercentDesc
                                      << QStringList { "Latte", "Zucchero 50%", "Società \"Rossi\"", "Pane" };
    QTest::newRow("Alfabetico ASC") << D << "" << all << "" << ToDoOrder::AlphaAsc
                                    << QStringList { "Latte", "Pane", "Società \"Rossi\"", "Zucchero 50%" };
    QTest::newRow("Alfabetico DESC") << D << "" << all << "" << ToDoOrder::AlphaDesc
                                     << QStringList { "Zucchero 50%", "Società \"Rossi\"", "Pane", "Latte" };
    QTest::newRow("Inserimento ASC") << D << "" << all << "" << ToDoOrder::InsertAsc
                                     << QStringList { "Pane", "Latte", "Società \"Rossi\"", "Zucchero 50%" };
    QTest::newRow("Inserimento DESC") << D << "" << all << "" << ToDoOrder::InsertDesc
                                      << QStringList { "Zucchero 50%", "Società \"Rossi\"", "Latte", "Pane" };
}

void TestToDoList::listRows()
{
    QFETCH(ToDoField, field);
    QFETCH(QString, text);
    QFETCH(ToDoState, state);
    QFETCH(QString, group);
    QFETCH(ToDoOrder, order);
    QFETCH(QStringList, expected);
    test::ToDoDatabase data;
    addFour(data);
    // The filter's fields are, in order, the searched field, its text, the state, the group text
    // and the order.
    QCOMPARE(ids(data.db, ToDoFilter { field, text, state, group, order }), expected);
}

void TestToDoList::changes()
{
    test::ToDoDatabase data;
    TaskInput in;
    in.id = QStringLiteral("comprare il pane");
    in.note = QStringLiteral("integrale");
    in.priority = 7;
    in.gruppo = QStringLiteral("Spesa");
    in.done = true; // a new task is never done
    in.percento = 50;
    // insertTask capitalises the first letter and stores a new task open at 0%, whatever done and
    // percento say.
    const qint64 key = insertTask(data.db, in);
    Task t = data.task(key);
    QCOMPARE(t.id, QStringLiteral("Comprare il pane"));
    QCOMPARE(t.priority, 7.0);
    QCOMPARE(t.flag, kTaskOpen);
    QCOMPARE(t.percento, 0.0);
    QCOMPARE(t.gruppo, QStringLiteral("Spesa"));

    // toggleDone flips the flag and sets the percentage to match: done at 100, open at 0.
    toggleDone(data.db, t);
    t = data.task(key);
    QCOMPARE(t.flag, kTaskDone);
    QCOMPARE(t.percento, 100.0);
    toggleDone(data.db, t);
    t = data.task(key);
    QCOMPARE(t.flag, kTaskOpen);
    QCOMPARE(t.percento, 0.0);

    in.id = QStringLiteral("pane e latte");
    in.done = true;
    in.percento = 100;
    in.gruppo.clear();
    // updateTask, unlike insertTask, stores done and percento as given and clears the group.
    updateTask(data.db, key, in);
    t = data.task(key);
    QCOMPARE(t.id, QStringLiteral("Pane e latte"));
    QCOMPARE(t.flag, kTaskDone);
    QCOMPARE(t.percento, 100.0);
    QVERIFY(t.gruppo.isEmpty());

    // The copy keeps everything but the group; its numbers are whole.
    const qint64 other = data.add(
        QStringLiteral("Torta"), 2.6, 33.4, false, QStringLiteral("uova"), QStringLiteral("Spesa"));
    // duplicateTask returns the copy's new key; the copy rounds 2.6 to 3 and 33.4 to 33, is open
    // and has no group.
    const qint64 copy = duplicateTask(data.db, data.task(other));
    QVERIFY(copy != other);
    const Task c = data.task(copy);
    QCOMPARE(c.id, QStringLiteral("Torta"));
    QCOMPARE(c.note, QStringLiteral("uova"));
    QCOMPARE(c.priority, 3.0);
    QCOMPARE(c.percento, 33.0);
    QCOMPARE(c.flag, kTaskOpen);
    QVERIFY(c.gruppo.isEmpty());

    // After deleting the copied-from task, the updated task and the copy remain.
    deleteTask(data.db, other);
    QVERIFY(!taskByKey(data.db, other));
    QCOMPARE(data.count(QStringLiteral("SELECT count(*) FROM VNtod63")), 2);
}

void TestToDoList::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("percent");
    // numberText writes whole numbers without decimals; wholeNumber rounds and clamps into 0 to
    // 100.
    QTest::newRow("whole") << 5.0 << "5" << 5;
    QTest::newRow("zero") << 0.0 << "0" << 0;
    // 2.5 becomes 3; in the later rows 150 clamps to 100, -3 to 0, and NaN gives 0.
    QTest::newRow("fraction") << 2.5 << "2.5" << 3;
    QTest::newRow("over the top") << 150.0 << "150" << 100;
    QTest::newRow("negative") << -3.0 << "-3" << 0;
    QTest::newRow("not a number") << std::nan("") << "nan" << 0;
}

void TestToDoList::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(int, percent);
    QCOMPARE(numberText(value), text);
    QCOMPARE(wholeNumber(value, 0, 100), percent);
}

void TestToDoList::exportReadByCsvReader()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Needs a python3 on the path, used as a CSV reader independent of this code.
    if (python.isEmpty())
        QSKIP("python3 is not installed (scripts/test installs it)");
    Task pane;
    pane.id = QStringLiteral("Pane");
    pane.priority = 5;
    // Each CR and LF in a note becomes a space in the export, so "a\r\nb" is written "a  b".
    pane.note = QStringLiteral("a\r\nb");
    Task wine;
    wine.id = QStringLiteral("Vino, \"rosso\" della società");
    wine.priority = 2.5;
    wine.percento = 100;
    wine.note = QStringLiteral("x,y\nz");
    // wine's description holds a comma, quotes and an accent, so it must come back whole from a
    // standard CSV reader.
    const QByteArray text = toDoExportText({ pane, wine });
    // The documented lines of a plain task are kept byte for byte.
    QVERIFY(text.startsWith("DESCRIZIONE,PRIOR,COMPLETO,NOTE\r\nPane,5,0,a  b\r\n"));
    QVERIFY(text.endsWith("\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Da-Fare.csv"));
    // Written through the agenda's CSV writer, then parsed by Python's csv module, which prints
    // the rows as a JSON array of arrays.
    QVERIFY(agenda::writeCsvFile(path, QString::fromUtf8(text)));
    QProcess reader;
    reader.start(python,
        { QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                           "    print(json.dumps(list(csv.reader(f))))\n"),
            path });
    // Up to 20 seconds for the interpreter to start and finish.
    QVERIFY(reader.waitForFinished(20000));
    QCOMPARE(reader.exitCode(), 0);
    const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    // The header and one row per task.
    QCOMPARE(rows.size(), 3);
    // Numbers read back as text: priority 2.5 as "2.5", a default percentage as "0", and the note
    // "x,y\nz" as "x,y z".
    const QStringList expected[] = { { "DESCRIZIONE", "PRIOR", "COMPLETO", "NOTE" },
        { "Pane", "5", "0", "a  b" }, { "Vino, \"rosso\" della società", "2.5", "100", "x,y z" } };
    for (int r = 0; r < 3; ++r) {
        QStringList fields;
        for (const QJsonValue &v : rows.at(r).toArray())
            fields << v.toString();
        QCOMPARE(fields, expected[r]);
    }
}
