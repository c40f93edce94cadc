/*
 * Tests the five assembled documents (agenda, list by kind, week, contacts and to-do list) against
 * a DocumentsDatabase holding one fixed week. Each data row ticks options through a string of
 * letters. The test body turns those letters into the options struct, builds the document from the
 * database and compares described() lines, where '=' marks a title, '#' a heading and '~' a note
 * line. Contacts and tasks are inserted by each test itself before the document is built.
 */
#include "DocumentsFixture.h"
#include "tests.h"

#include "reports/Documents.h"
#include "support/TestDoubles.h"

#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::reports;
using test::italian;
using test::monday;

namespace {

// The day picture passed to the agenda and the list of one-shot appointments.
const QString kShotPicture = QStringLiteral("dddd d mmmm yyyy");
const QString kMonday = QStringLiteral("# lunedì 7 dicembre 2026");
// Monday's two rows as every listing shows them. The untimed one comes first, with __.__ in place
// of its times, and the title is separated from the times by three blanks.
const QString kMondayLines[]
    = { QStringLiteral("__.__ - __.__   Senza orario"), QStringLiteral("09:30 - 10:00   Dentista") };

} // namespace

// The fixture: Monday a timed and an untimed one-shot appointment (the timed one with a
// two-line note); Tuesday one done; Wednesday a birthday and a suspended one; Thursday the
// weekly gym and the monthly rent; Sunday a lunch with a note.
void TestDocuments::agenda_data()
{
    QTest::addColumn<int>("days"); // from Monday
    QTest::addColumn<QString>("boxes"); // ticked: L Liberi, N Note, S Sospesi, V Svolti; y left out: yearly
    QTest::addColumn<QStringList>("lines");
    // One day gives an IMPEGNI DEL title. The title is followed by two empty lines and then the
    // day's heading.
    QTest::newRow("one day: its title and the day")
        << 1 << QString()
        << QStringList { QStringLiteral("= IMPEGNI DEL 7-12-2026"), QString(), QString(), kMonday,
               kMondayLines[0], kMondayLines[1] };
    // A range gives DAL ... AL, with an empty line before each further day. Tuesday holds only a
    // done appointment, so without V it disappears together with its heading.
    QTest::newRow("three days, the last included; a day with only done rows has no heading")
        << 3 << QString()
        << QStringList { QStringLiteral("= IMPEGNI DAL 7-12-2026 AL 9-12-2026"), QString(), QString(),
               kMonday, kMondayLines[0], kMondayLines[1], QString(),
               QStringLiteral("# mercoledì 9 dicembre 2026"),
               QStringLiteral("__.__ - __.__   Compleanno di Anna") };
    // With L, Tuesday gets a heading followed by an empty line, even though it has no rows to
    // show.
    QTest::newRow("free days get their heading")
        << 3 << QStringLiteral("L")
        << QStringList { QStringLiteral("= IMPEGNI DAL 7-12-2026 AL 9-12-2026"), QString(), QString(),
               kMonday, kMondayLines[0], kMondayLines[1], QString(),
               QStringLiteral("# martedì 8 dicembre 2026"), QString(),
               QStringLiteral("# mercoledì 9 dicembre 2026"),
               QStringLiteral("__.__ - __.__   Compleanno di Anna") };
    // kinds[1] off removes the yearly birthday on Wednesday, while S and V bring in the suspended
    // and done rows.
    QTest::newRow("done and suspended on request, yearly left out")
        << 3 << QStringLiteral("SVy")
        << QStringList { QStringLiteral("= IMPEGNI DAL 7-12-2026 AL 9-12-2026"), QString(), QString(),
               kMonday, kMondayLines[0], kMondayLines[1], QString(),
               QStringLiteral("# martedì 8 dicembre 2026"), QStringLiteral("08:00 - 08:30   Bolletta pagata"),
               QString(), QStringLiteral("# mercoledì 9 dicembre 2026"),
               QStringLiteral("11:00 - 12:00   Riunione sospesa") };
    // Each line of the \r\n note becomes its own italic line under its appointment.
    QTest::newRow("notes: one italic line each")
        << 1 << QStringLiteral("N")
        << QStringList { QStringLiteral("= IMPEGNI DEL 7-12-2026"), QString(), QString(), kMonday,
               kMondayLines[0], kMondayLines[1], QStringLiteral("~ Portare"),
               QStringLiteral("~ la tessera") };
}

void TestDocuments::agenda()
{
    QFETCH(int, days);
    QFETCH(QString, boxes);
    QFETCH(QStringList, lines);
    test::DocumentsDatabase data;
    AgendaDocumentOptions options;
    options.first = monday();
    // The last day is included, so days = 3 covers Monday through Wednesday.
    options.last = monday().addDays(days - 1);
    options.freeDays = boxes.contains(QLatin1Char('L'));
    options.notes = boxes.contains(QLatin1Char('N'));
    options.suspended = boxes.contains(QLatin1Char('S'));
    options.done = boxes.contains(QLatin1Char('V'));
    options.kinds[1] = !boxes.contains(QLatin1Char('y'));
    options.dayPicture = kShotPicture;
    QCOMPARE(test::described(agendaDocument(data.db, options, italian())), lines);
}

void TestDocuments::kindList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>(
        "boxes"); // N Note, S Sospesi, V Svolti; P the period Monday..Tuesday; F search "ri"
    QTest::addColumn<QStringList>("lines");
    // With no boxes ticked, the one-shot list leaves out the done appointment on Tuesday and the
    // suspended one on Wednesday.
    const QString daily = QStringLiteral("= GIORNALIERI");
    QTest::newRow("one-shot: neither done nor suspended")
        << int(AppointmentKind::OneShot) << QString()
        << QStringList { daily, QString(),
               QStringLiteral("lunedì 7 dicembre 2026: __.__ - __.__   Senza orario"),
               QStringLiteral("lunedì 7 dicembre 2026: 09:30 - 10:00   Dentista"),
               QStringLiteral("domenica 13 dicembre 2026: 12:30 - 14:00   Pranzo in città") };
    // The period covers Monday and Tuesday only, so the Sunday row drops out while the done row
    // comes in, with its note lines.
    QTest::newRow("one-shot in the period, done and suspended, with notes")
        << int(AppointmentKind::OneShot) << QStringLiteral("NSVP")
        << QStringList { daily, QString(),
               QStringLiteral("lunedì 7 dicembre 2026: __.__ - __.__   Senza orario"),
               QStringLiteral("lunedì 7 dicembre 2026: 09:30 - 10:00   Dentista"),
               QStringLiteral("~ Portare"), QStringLiteral("~ la tessera"),
               QStringLiteral("martedì 8 dicembre 2026: 08:00 - 08:30   Bolletta pagata") };
    // The search ri matches both the untimed title and the capitalised Riunione, so the match
    // ignores case. The suspended row appears only because S is ticked.
    QTest::newRow("one-shot with the search of the list")
        << int(AppointmentKind::OneShot) << QStringLiteral("SF")
        << QStringList { daily, QString(),
               QStringLiteral("lunedì 7 dicembre 2026: __.__ - __.__   Senza orario"),
               QStringLiteral("mercoledì 9 dicembre 2026: 11:00 - 12:00   Riunione sospesa") };
    // Yearly rows are dated with the d mmmm picture, monthly rows by their day number, and weekly
    // rows by their weekday name.
    QTest::newRow("yearly with the yearly format")
        << int(AppointmentKind::Yearly) << QString()
        << QStringList { QStringLiteral("= ANNUALI"), QString(),
               QStringLiteral("9 dicembre: __.__ - __.__   Compleanno di Anna") };
    QTest::newRow("monthly by the day") << int(AppointmentKind::Monthly) << QString()
                                        << QStringList { QStringLiteral("= MENSILI"), QString(),
                                               QStringLiteral("10: __.__ - __.__   Affitto") };
    QTest::newRow("weekly by the weekday") << int(AppointmentKind::Weekly) << QString()
                                           << QStringList { QStringLiteral("= SETTIMANALI"), QString(),
                                                  QStringLiteral("giovedì: 18:00 - 19:00   Palestra") };
}

void TestDocuments::kindList()
{
    QFETCH(int, kind);
    QFETCH(QString, boxes);
    QFETCH(QStringList, lines);
    test::DocumentsDatabase data;
    agenda::ListFilter filter;
    filter.kind = AppointmentKind(kind);
    if (boxes.contains(QLatin1Char('P')))
        filter.period = std::pair { monday().addDays(1), monday() }; // either order
    if (boxes.contains(QLatin1Char('F')))
        filter.text = QStringLiteral("ri");
    KindListOptions options;
    options.notes = boxes.contains(QLatin1Char('N'));
    options.suspended = boxes.contains(QLatin1Char('S'));
    options.done = boxes.contains(QLatin1Char('V'));
    options.shotPicture = kShotPicture;
    options.yearPicture = QStringLiteral("d mmmm");
    QCOMPARE(test::described(kindListDocument(data.db, filter, options, italian())), lines);
}

void TestDocuments::week_data()
{
    QTest::addColumn<QString>("days"); // the ticked weekdays, 1 Monday .. 7 Sunday
    QTest::addColumn<bool>("notes");
    QTest::addColumn<bool>("suspended");
    QTest::addColumn<QStringList>("lines");
    // The title has two lines, the second naming the week's Monday and Sunday, followed by two
    // empty lines. Each ticked day gets a heading, its rows and one empty line.
    const QStringList title = { QStringLiteral("= IMPEGNI SETTIMANALI"),
        QStringLiteral("= LUNEDÌ, 7 DICEMBRE 2026 - DOMENICA, 13 DICEMBRE 2026"), QString(), QString() };
    // The done row on Tuesday is listed without any option. On Thursday the untimed monthly row
    // comes before the timed weekly one, and Friday and Saturday show only their headings.
    QTest::newRow("Monday to Saturday: done rows too, as the agenda lists them")
        << QStringLiteral("123456") << false << false
        << title
            + QStringList { QStringLiteral("# lunedì"), kMondayLines[0], kMondayLines[1], QString(),
                  QStringLiteral("# martedì"), QStringLiteral("08:00 - 08:30   Bolletta pagata"), QString(),
                  QStringLiteral("# mercoledì"), QStringLiteral("__.__ - __.__   Compleanno di Anna"),
                  QString(), QStringLiteral("# giovedì"), QStringLiteral("__.__ - __.__   Affitto"),
                  QStringLiteral("18:00 - 19:00   Palestra"), QString(), QStringLiteral("# venerdì"),
                  QString(), QStringLiteral("# sabato"), QString() };
    // Only Wednesday and Sunday are ticked. The suspended row appears, and the lunch note becomes
    // an italic line.
    QTest::newRow("Wednesday and Sunday, suspended shown, notes") << QStringLiteral("37") << true << true
                                                                  << title
            + QStringList { QStringLiteral("# mercoledì"),
                  QStringLiteral("__.__ - __.__   Compleanno di Anna"),
                  QStringLiteral("11:00 - 12:00   Riunione sospesa"), QString(), QStringLiteral("# domenica"),
                  QStringLiteral("12:30 - 14:00   Pranzo in città"), QStringLiteral("~ Prenotato € 40"),
                  QString() };
}

void TestDocuments::week()
{
    QFETCH(QString, days);
    QFETCH(bool, notes);
    QFETCH(bool, suspended);
    QFETCH(QStringList, lines);
    test::DocumentsDatabase data;
    WeekDocumentOptions options;
    // Digit '1' + i ticks weekday i + 1, for example "37" ticks Wednesday and Sunday.
    for (int i = 0; i < 7; ++i)
        options.days[size_t(i)] = days.contains(QChar(u'1' + i));
    options.notes = notes;
    options.suspended = suspended;
    // Any day of the week gives its Monday.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(test::described(weekDocument(data.db, monday().addDays(i), options, italian())), lines);
}

void TestDocuments::contacts_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("everyField");
    QTest::addColumn<QStringList>("lines");
    const QString date = QStringLiteral(" AGGIORNATA AL 11 DICEMBRE 2026");
    // The two contacts beginning with A and a share one heading even though their initials differ
    // in case, and È gets its own heading after B. The list also starts with an empty '# '
    // heading.
    QTest::newRow("names only; initials in either case share a heading")
        << QString() << false
        << QStringList { QStringLiteral("= RUBRICA CONTATTI") + date, QString(), QStringLiteral("# "),
               QString(), QStringLiteral("# A"), QStringLiteral("Anna Rossi"),
               QStringLiteral("alberto Verdi"), QString(), QStringLiteral("# B"),
               QStringLiteral("Bruno Neri"), QString(), QStringLiteral("# È"), QStringLiteral("Èrica Blu") };
    // Fields are joined by ' - ' with their labels, and empty fields are left out. Each line of a
    // multi-line field is followed by one blank, so the address's second line is followed by two
    // blanks before ' - Gruppo'.
    QTest::newRow("every field, empty ones left out")
        << QString() << true
        << QStringList { QStringLiteral("= RUBRICA CONTATTI") + date, QString(), QStringLiteral("# "),
               QString(), QStringLiteral("# A"),
               QStringLiteral(
                   "Anna Rossi - Società: Alfa - Tel.: 02 123 - Cell.: 333 1 - Skype: anna.r - Fax: 02 "
                   "124 - E-mail: anna@alfa.it - Sito: alfa.it - Indirizzo: Via Roma 1 Milano  - Gruppo: "
                   "Amici - Note: riga uno riga due "),
               QStringLiteral("alberto Verdi - Gruppo: Lavoro"), QString(), QStringLiteral("# B"),
               QStringLiteral("Bruno Neri - E-mail: bruno@neri.it - Gruppo: Amici"), QString(),
               QStringLiteral("# È"), QStringLiteral("Èrica Blu") };
    // Filtering by group puts the group's name, in capitals, into the title in place of CONTATTI.
    QTest::newRow("the group shown names the book")
        << QStringLiteral("Amici") << false
        << QStringList { QStringLiteral("= RUBRICA AMICI") + date, QString(), QStringLiteral("# "), QString(),
               QStringLiteral("# A"), QStringLiteral("Anna Rossi"), QString(), QStringLiteral("# B"),
               QStringLiteral("Bruno Neri") };
}

void TestDocuments::contacts()
{
    QFETCH(QString, group);
    QFETCH(bool, everyField);
    QFETCH(QStringList, lines);
    test::DocumentsDatabase data;
    Contact anna;
    anna.ragsoc = QStringLiteral("Anna Rossi");
    anna.company = QStringLiteral("Alfa");
    anna.tel = QStringLiteral("02 123");
    anna.mobile = QStringLiteral("333 1");
    anna.skype = QStringLiteral("anna.r");
    anna.fax = QStringLiteral("02 124");
    anna.email = QStringLiteral("anna@alfa.it");
    anna.site = QStringLiteral("alfa.it");
    anna.indirizzo = QStringLiteral("Via Roma 1\r\nMilano");
    anna.gruppo = QStringLiteral("Amici");
    anna.note = QStringLiteral("riga uno\r\nriga due");
    data.addContact(anna);
    Contact alberto;
    alberto.ragsoc = QStringLiteral("alberto Verdi");
    alberto.gruppo = QStringLiteral("Lavoro");
    data.addContact(alberto);
    Contact bruno;
    bruno.ragsoc = QStringLiteral("Bruno Neri");
    bruno.email = QStringLiteral("bruno@neri.it");
    bruno.gruppo = QStringLiteral("Amici");
    data.addContact(bruno);
    Contact erica;
    erica.ragsoc = QStringLiteral("Èrica Blu");
    data.addContact(erica);

    contacts::ContactFilter filter;
    // All ten field flags are set at once when every field is wanted.
    filter.byInsertion = true;
    filter.group = group;
    ContactFields fields;
    if (everyField)
        fields = { true, true, true, true, true, true, true, true, true, true };
    // An empty group names the document Contatti. Otherwise the document takes the group's name.
    QCOMPARE(contactsDocumentName(group), group.isEmpty() ? QStringLiteral("Contatti") : group);
    const Document doc = contactsDocument(
        data.db, filter, contactsDocumentName(group), fields, QDate(2026, 12, 11), italian());
    QCOMPARE(test::described(doc), lines);
}

void TestDocuments::toDo_data()
{
    QTest::addColumn<QString>("boxes"); // V Svolti, N Note, P Priorità, C Percentuale
    QTest::addColumn<QStringList>("lines");
    const QStringList title = { QStringLiteral("= LISTA AGGIORNATA AL 11 DICEMBRE 2026"), QString() };
    // By default only open tasks are listed, each marked [   ].
    QTest::newRow("open tasks only") << QString()
                                     << title
            + QStringList { QStringLiteral("[   ]  Comprare il pane"),
                  QStringLiteral("[   ]  Chiamare l'idraulico") };
    // Done tasks show [ X ]. The priority keeps its fraction (2.5) but prints whole values without
    // one, the percentage gets a % sign, and the two-line note is joined with a trailing blank.
    QTest::newRow("done ones on request, with every piece") << QStringLiteral("VNPC")
                                                            << title
            + QStringList {
                  QStringLiteral(
                      "[ X ]  Pagare le bollette - Priorità: 8 - Completo: 100% - Note: entro venerdì a "
                      "mezzogiorno "),
                  QStringLiteral("[   ]  Comprare il pane - Priorità: 5 - Completo: 0%"),
                  QStringLiteral("[   ]  Chiamare l'idraulico - Priorità: 2.5 - Completo: 30%")
              };
}

void TestDocuments::toDo()
{
    QFETCH(QString, boxes);
    QFETCH(QStringList, lines);
    test::DocumentsDatabase data;
    data.addTask(QStringLiteral("Comprare il pane"), 5, 0, false);
    data.addTask(
        QStringLiteral("Pagare le bollette"), 8, 100, true, QStringLiteral("entro venerdì\r\na mezzogiorno"));
    data.addTask(QStringLiteral("Chiamare l'idraulico"), 2.5, 30, false);
    ToDoDocumentOptions options;
    options.done = boxes.contains(QLatin1Char('V'));
    options.notes = boxes.contains(QLatin1Char('N'));
    options.priority = boxes.contains(QLatin1Char('P'));
    options.percent = boxes.contains(QLatin1Char('C'));
    // The to-do list is named after its date in day-month-year form, separated by '-'.
    QCOMPARE(toDoDocumentName(QDate(2026, 12, 11)), QStringLiteral("Lista aggiornata al 11-12-2026"));
    const Document doc = toDoDocument(data.db, notes::ToDoFilter {}, options, QDate(2026, 12, 11), italian());
    QCOMPARE(test::described(doc), lines);
}
