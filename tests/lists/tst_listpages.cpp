// The four list pages driven by their controls, over a real database.
#include "tests.h"

#include "AgendaFixture.h"
#include "agenda/AppointmentListPage.h"
#include "support/TestDoubles.h"
#include "support/TestMain.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::agenda;

// Registers AppointmentKind with Qt's meta-type system, which QTest::addColumn<AppointmentKind>
// and QFETCH need before the enum can be a data column.
Q_DECLARE_METATYPE(vellamora::agenda::AppointmentKind)

namespace {

using test::italian;

// A page of one kind over its own database, with the main window's part played by doubles.
struct PageFixture
{
    // Builds the page's host from callbacks that mostly record what the page asked for into this
    // fixture's fields, so each test can check the calls afterwards. Most callbacks capture
    // `this`, so the fixture must not be copied or moved once built.
    explicit PageFixture(AppointmentKind kind)
    {
        ListPageHost host;
        host.db = &data.db;
        host.regional = &italian();
        host.prompter = &prompter;
        // A fixed today, 16 March 2026, makes date panels, year counts and filters independent of
        // when the tests run.
        host.today = [] { return QDate(2026, 3, 16); };
        // Yearly pages get a picture without the year; every other kind gets the full weekday,
        // day, month and year.
        host.datePicture = [](AppointmentKind k) {
            return k == AppointmentKind::Yearly ? QStringLiteral("d mmmm")
                                                : QStringLiteral("dddd d mmmm yyyy");
        };
        // Only a count that is present is recorded, as the kind letter, '=' and the number: a
        // monthly page with three rows adds "M=3".
        host.countPanel = [this](QChar letter, std::optional<int> rows) {
            if (rows)
                counts << QString(letter) + QLatin1Char('=') + QString::number(*rows);
        };
        // The page's delete question ends with this phrase, which is why the delete test expects `
        // Stai per eliminare "2"?` for the second row.
        host.deletionPhrase = [] { return QStringLiteral("\"?"); };
        host.listOpened = [this] { ++opened; };
        // The read-only and lock flags are read at each call, so a test can flip them after
        // refresh() and the next click sees the new value.
        host.readOnly = [this] { return readOnly; };
        host.plainRows = [this] { return plainRows; };
        // Records the edited row's id, or "new" when no row is passed, and always reports success.
        host.openEditor = [this](AppointmentKind, std::optional<Appointment> row) {
            edited << (row ? row->id : QStringLiteral("new"));
            return true;
        };
        host.gridStyle = [this] { return style; };
        host.sectionColour = [] { return QColor(0x40, 0x80, 0xC0); };
        host.locked = [this] { return locked; };
        host.requestEnlargedNote = [this] { ++enlargedRequests; };
        // Both callbacks append a letter to the same list, so the menu test reads one ordered list
        // whichever callback each entry goes through.
        host.agendaAdd = [this](AppointmentKind k) { added << kindLetter(k); };
        host.newEntry = [this](QChar page) { added << QString(page); };
        // Records the row and the widget the page passes along, so the attachments test can check
        // both.
        host.showAttachments = [this](const Appointment &a, QWidget *button) {
            attachmentsOf << a.id;
            attachmentsUnder = button;
        };
        // The page has no Qt parent; the unique_ptr alone owns it.
        page = std::make_unique<AppointmentListPage>(kind, host, nullptr);
        // A fixed size gives the tests that show, grab or click the page the same geometry on
        // every run.
        page->resize(800, 500);
    }
    // A missing control stops the whole run through qFatal with its name, instead of a null
    // dereference later on.
    template<typename T> T *child(const char *name) const
    {
        T *c = page->findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // Reads ids from the page's model in display order, so the result reflects the current search,
    // filters and sort. The test helpers give each appointment its description as its id, which
    // lets expectations be written as descriptions.
    QStringList shown() const
    {
        QStringList ids;
        for (int r = 0; r < page->model().rowCount(); ++r)
            ids << page->model().appointment(r).id;
        return ids;
    }

    // Declared before `page`, so it outlives the page; page is destroyed first, before any field
    // its callbacks touch.
    test::AgendaDatabase data;
    test::ScriptedPrompter prompter;
    QStringList counts;
    QStringList edited;
    int opened = 0;
    // Read by the grid delegate through gridStyle: 0 gives the plain colours, 1 the blended ones
    // checked in gridColours.
    int style = 0;
    bool readOnly = false;
    bool plainRows = false;
    bool locked = false;
    int enlargedRequests = 0;
    QStringList added;
    QStringList attachmentsOf;
    QWidget *attachmentsUnder = nullptr;
    // Declared last, so it is destroyed first, while every field its host callbacks capture still
    // exists.
    std::unique_ptr<AppointmentListPage> page;
};

} // namespace

// One row per list page: the kind, the object name of its add button, that button's tooltip and
// the object name of its search box.
void TestListPages::controlsAndHints_data()
{
    QTest::addColumn<AppointmentKind>("kind");
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("find");
    QTest::newRow("Giornalieri") << AppointmentKind::OneShot << "SpeedButtonadShot"
                                 << "Inserisci un nuovo impegno giornaliero"
                                 << "Edit_Find_Shot";
    QTest::newRow("Annuali") << AppointmentKind::Yearly << "SpeedButtonAddYear"
                             << "Inserisci un nuovo impegno annuale"
                             << "Edit_Find_Anno";
    QTest::newRow("Mensili") << AppointmentKind::Monthly << "SpeedButtonAggMese"
                             << "Inserisci un nuovo impegno mensile"
                             << "Edit_Find_Mese";
    QTest::newRow("Settimanali") << AppointmentKind::Weekly << "SpeedButtonAggWeek"
                                 << "Inserisci un nuovo impegno settimanale"
                                 << "Edit_Find_Week";
}

// An empty list disables what needs a row; the first appointment enables it.
void TestListPages::controlsAndHints()
{
    QFETCH(AppointmentKind, kind);
    QFETCH(QString, add);
    QFETCH(QString, hint);
    QFETCH(QString, find);
    PageFixture f(kind);
    // The first refresh runs on an empty table, which is the state where the row buttons must be
    // disabled.
    f.page->refresh();
    QCOMPARE(f.child<QToolButton>(add.toLatin1().constData())->toolTip(), hint);
    QVERIFY(f.child<QLineEdit>(find.toLatin1().constData()));
    QVERIFY(!f.page->deleteButton->isEnabled());
    QVERIFY(!f.page->modifyButton->isEnabled());
    QVERIFY(!f.page->orderButton->isEnabled());
    const QDate d(2026, 3, 16);
    // Picks the helper that matches the page's kind; the yearly and weekly helpers also take the
    // regional settings.
    f.data.add(kind == AppointmentKind::OneShot ? test::oneShot(QStringLiteral("a"), d)
            : kind == AppointmentKind::Yearly   ? test::yearly(QStringLiteral("a"), d, italian())
            : kind == AppointmentKind::Monthly  ? test::monthly(QStringLiteral("a"), d)
                                                : test::weekly(QStringLiteral("a"), d, italian()));
    f.page->refresh();
    for (QToolButton *b : { f.page->deleteButton, f.page->modifyButton, f.page->duplicateButton,
             f.page->printButton, f.page->orderButton })
        QVERIFY(b->isEnabled());
    // Each refresh reports the list as opened, so two refreshes give at least two.
    QVERIFY(f.opened >= 2);
    // The count panel is keyed by the kind's letter, so one row on the monthly page gives "M=1".
    QCOMPARE(f.counts.last(), QString(kindLetter(kind)) + QStringLiteral("=1"));
}

void TestListPages::typingSearches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("expected");
    // A double quote and an apostrophe in the typed text must match literally; the check on
    // prompter.shown below confirms the search raised no error. Field 1 searches the notes, where
    // only the rent's note holds "fattura".
    QTest::newRow("double quote") << "\"dott" << 0 << QStringList { "Visita \"Dott. Neri\"" };
    QTest::newRow("apostrophe") << "l'av" << 0 << QStringList { "Dall'avvocato" };
    QTest::newRow("note alone") << "fattura" << 1 << QStringList { "Affitto" };
    QTest::newRow("nothing") << "zzz" << 0 << QStringList {};
}

void TestListPages::typingSearches()
{
    QFETCH(QString, typed);
    QFETCH(int, field);
    QFETCH(QStringList, expected);
    PageFixture f(AppointmentKind::Monthly);
    f.data.add(test::monthly(QStringLiteral("Visita \"Dott. Neri\""), QDate(2026, 3, 2)));
    f.data.add(test::monthly(QStringLiteral("Dall'avvocato"), QDate(2026, 3, 3)));
    Appointment rent = test::monthly(QStringLiteral("Affitto"), QDate(2026, 3, 1));
    rent.note = QStringLiteral("con la fattura");
    f.data.add(rent);
    f.page->refresh();
    QCOMPARE(f.shown().size(), 3);
    // The clear button stays disabled while the search box is empty and is enabled by typing.
    QVERIFY(!f.page->clearFind->isEnabled());
    f.page->kindFind->setCurrentIndex(field);
    QTest::keyClicks(f.page->findEdit, typed);
    QCOMPARE(f.shown(), expected);
    QCOMPARE(f.counts.last(), QStringLiteral("M=%1").arg(expected.size()));
    QVERIFY(f.prompter.shown.empty()); // no engine error
    QVERIFY(f.page->clearFind->isEnabled());
    QTest::mouseClick(f.page->clearFind, Qt::LeftButton);
    QCOMPARE(f.shown().size(), 3);
    QVERIFY(!f.page->clearFind->isEnabled());
}

void TestListPages::oneShotAutomaticSearchOff()
{
    PageFixture f(AppointmentKind::OneShot);
    f.data.add(test::oneShot(QStringLiteral("Cena"), QDate(2026, 5, 10)));
    f.data.add(test::oneShot(QStringLiteral("Pranzo"), QDate(2026, 5, 11)));
    f.page->refresh();
    // Clicking unticks the automatic search, and the page explains once how to search by hand.
    f.page->autoFind->click();
    QVERIFY(!f.page->autoFind->isChecked());
    QCOMPARE(f.prompter.texts(QStringLiteral("information")),
        QStringList {
            "Hai disattivato la ricerca automatica mentre digiti. \rPer avviare la ricerca premi il "
            "tasto INVIO nella casella di ricerca." });
    QTest::keyClicks(f.page->findEdit, QStringLiteral("cena"));
    // With the automatic search off, typing leaves both rows; only Return runs the search.
    QCOMPARE(f.shown().size(), 2);
    QTest::keyClick(f.page->findEdit, Qt::Key_Return);
    QCOMPARE(f.shown(), QStringList { "Cena" });
    // The clear button ticks the automatic search again.
    QTest::mouseClick(f.page->clearFind, Qt::LeftButton);
    QVERIFY(f.page->autoFind->isChecked());
    QCOMPARE(f.shown().size(), 2);
}

void TestListPages::filters()
{
    PageFixture one(AppointmentKind::OneShot);
    for (int day = 9; day <= 13; ++day)
        one.data.add(test::oneShot(QString::number(day), QDate(2026, 5, day)));
    one.page->refresh();
    // The period dates stay disabled until the period box is ticked.
    QVERIFY(!one.page->periodFrom->isEnabled());
    // The bounds are set in reverse order, 12 then 10, and the filter still keeps days 10 to 12.
    one.page->periodFrom->setDate(QDate(2026, 5, 12));
    one.page->periodTo->setDate(QDate(2026, 5, 10));
    one.page->periodBox->click();
    QVERIFY(one.page->periodFrom->isEnabled());
    QCOMPARE(one.shown(), (QStringList { "10", "11", "12" }));
    // The order button reverses the current sort.
    QTest::mouseClick(one.page->orderButton, Qt::LeftButton);
    QCOMPARE(one.shown(), (QStringList { "12", "11", "10" }));

    PageFixture year(AppointmentKind::Yearly);
    year.data.add(test::yearly(QStringLiteral("marzo"), QDate(1990, 3, 20), italian()));
    year.data.add(test::yearly(QStringLiteral("dicembre"), QDate(2000, 12, 4), italian()));
    year.page->refresh();
    QCOMPARE(year.page->monthFilter->currentText(), QStringLiteral("Tutti"));
    // Index 2 of the month filter leaves only the March row; index 0 is "Tutti".
    year.page->monthFilter->setCurrentIndex(2);
    QCOMPARE(year.shown(), QStringList { "marzo" });

    PageFixture week(AppointmentKind::Weekly);
    week.data.add(test::weekly(QStringLiteral("lun"), QDate(2026, 3, 16), italian()));
    week.data.add(test::weekly(QStringLiteral("mer"), QDate(2026, 3, 18), italian()));
    week.page->refresh();
    QCOMPARE(week.page->weekdayFilter->itemText(0), QStringLiteral("lunedì"));
    // The weekday filter starts at Monday with no "all" entry, so index 2 is Wednesday; 18 March
    // 2026 is a Wednesday.
    week.page->weekdayFilter->setCurrentIndex(2);
    QCOMPARE(week.shown(), QStringList { "mer" });
}

// Rows are 0-based; `selected` is the row current after the answer. Deleting row 1 of three leaves
// row 1 on "3"; deleting row 2 moves to the new last row, 1; answering No keeps row 1.
void TestListPages::deleteSelectsTheRightRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selected");
    QTest::newRow("middle: the next takes its place") << 1 << true << QStringList { "1", "3" } << 1;
    QTest::newRow("last: the new last") << 2 << true << QStringList { "1", "2" } << 1;
    QTest::newRow("No keeps everything") << 1 << false << QStringList { "1", "2", "3" } << 1;
}

void TestListPages::deleteSelectsTheRightRow()
{
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QStringList, left);
    QFETCH(int, selected);
    PageFixture f(AppointmentKind::Monthly);
    for (int day = 1; day <= 3; ++day)
        f.data.add(test::monthly(QString::number(day), QDate(2026, 3, day)));
    f.page->refresh();
    f.page->selectRow(row);
    f.prompter.answers = { yes };
    QTest::mouseClick(f.page->deleteButton, Qt::LeftButton);
    // Ids equal the day numbers, so row 1 is the appointment "2".
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
        QStringList { QStringLiteral(" Stai per eliminare \"%1\"?").arg(row + 1) });
    QCOMPARE(f.shown(), left);
    QCOMPARE(f.page->currentRow(), selected);
}

// The row is deleted behind the page's back; the page must warn instead of deleting, then reload
// the list without it.
void TestListPages::deleteOfARowGoneMeanwhile()
{
    PageFixture f(AppointmentKind::Monthly);
    for (int day = 1; day <= 3; ++day)
        f.data.add(test::monthly(QString::number(day), QDate(2026, 3, day)));
    f.page->refresh();
    f.page->selectRow(1);
    {
        // The inner scope closes this second connection before the delete button is clicked.
        Database other; // another instance on the same working folder
        other.open(f.data.db.filePath());
        other.exec(QStringLiteral("DELETE FROM VNarc66 WHERE id = '2'"));
    }
    f.prompter.answers = { true };
    QTest::mouseClick(f.page->deleteButton, Qt::LeftButton);
    QCOMPARE(f.prompter.texts(QStringLiteral("warning")),
        QStringList { QStringLiteral("Questo impegno non esiste più: è stato eliminato nel frattempo, forse "
                                     "da un'altra copia di Vellamora "
                                     "che usa la stessa cartella di lavoro.") });
    QCOMPARE(f.shown(), (QStringList { "1", "3" }));
}

void TestListPages::duplicate()
{
    PageFixture f(AppointmentKind::Yearly);
    Appointment birthday = test::yearly(QStringLiteral("Compleanno di Anna"), QDate(1990, 3, 20), italian());
    // A dayindex of 4 makes this row one the page refuses to duplicate, with the contact message
    // checked below.
    birthday.dayindex = 4;
    f.data.add(birthday);
    f.data.add(test::yearly(QStringLiteral("Anniversario"), QDate(2000, 4, 1), italian()));
    f.page->refresh();
    // Rows are sorted by date, so row 0 is the birthday of 20 March and row 1 is the anniversary
    // of 1 April.
    f.page->selectRow(0);
    QTest::mouseClick(f.page->duplicateButton, Qt::LeftButton);
    QCOMPARE(
        f.prompter.texts(), QStringList { "Gli eventi collegati ai contatti non possono essere duplicati." });
    QCOMPARE(f.shown().size(), 2);
    f.page->selectRow(1);
    QTest::mouseClick(f.page->duplicateButton, Qt::LeftButton);
    // The copy sits next to its original, and the selection stays on row 1.
    QCOMPARE(f.shown(), (QStringList { "Compleanno di Anna", "Anniversario", "Anniversario" }));
    QCOMPARE(f.page->currentRow(), 1);
}

void TestListPages::panels()
{
    PageFixture year(AppointmentKind::Yearly);
    Appointment a = test::yearly(QStringLiteral("Nozze"), QDate(2000, 3, 20), italian());
    // With dayofmonth set to "SI" the date panel includes the year, and the year count is shown;
    // the second row, without it, shows day and month only.
    a.dayofmonth = QStringLiteral("SI");
    a.note = QStringLiteral("fiori");
    a.allegato = QStringLiteral("foto.jpg");
    year.data.add(a);
    year.data.add(test::yearly(QStringLiteral("Ferie"), QDate(2000, 8, 1), italian()));
    year.page->refresh();
    QCOMPARE(year.page->datePanel->text(), QStringLiteral("20 marzo 2000   "));
    // Worked count: 2026 minus 2000 is 26, but 20 March has not come by the fixed 16 March, so 25
    // years. The panel text is padded with blanks.
    QCOMPARE(year.page->yearCount->text(), QStringLiteral("25 anni                          "));
    QCOMPARE(year.page->notes->toPlainText(), QStringLiteral("fiori"));
    QVERIFY(year.page->attachmentsButton->isEnabled());
    // Navigator button 3 moves to the second row, "Ferie", which has neither a year count nor an
    // attachment.
    QTest::mouseClick(year.page->navigator[3], Qt::LeftButton);
    QCOMPARE(year.page->datePanel->text(), QStringLiteral("1 agosto   "));
    QCOMPARE(year.page->yearCount->text(), QString());
    QVERIFY(!year.page->attachmentsButton->isEnabled());

    PageFixture month(AppointmentKind::Monthly);
    month.data.add(test::monthly(QStringLiteral("Bolletta"), QDate(2026, 3, 5)));
    month.page->refresh();
    // The monthly date panel shows the two-digit day followed by 26 blanks.
    QCOMPARE(month.page->datePanel->text(), QStringLiteral("05") + QString(26, QLatin1Char(' ')));
    QCOMPARE(month.page->grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Giorno"));
}

void TestListPages::readOnlyRefusesEditors()
{
    PageFixture f(AppointmentKind::Weekly);
    f.data.add(test::weekly(QStringLiteral("Nuoto"), QDate(2026, 3, 16), italian()));
    f.page->refresh();
    // Set after refresh(); the add and modify buttons check the flag at the moment they are
    // clicked.
    f.readOnly = true;
    QTest::mouseClick(f.page->addButton, Qt::LeftButton);
    QTest::mouseClick(f.page->modifyButton, Qt::LeftButton);
    QVERIFY(f.edited.isEmpty());
    f.readOnly = false;
    QTest::mouseClick(f.page->addButton, Qt::LeftButton);
    QTest::mouseClick(f.page->modifyButton, Qt::LeftButton);
    QCOMPARE(f.edited, (QStringList { "new", "Nuoto" }));
}

void TestListPages::gridColours()
{
    PageFixture f(AppointmentKind::OneShot);
    Appointment x = test::oneShot(QStringLiteral("x"), QDate(2026, 1, 1));
    // Column 3 is the description; its colours depend on the dayofweek marker: "X" gives red text
    // on a light grey background, "T" blue text on white.
    x.dayofweek = QStringLiteral("X");
    Appointment t = test::oneShot(QStringLiteral("t"), QDate(2026, 1, 2));
    t.dayofweek = QStringLiteral("T");
    Appointment s = test::oneShot(QStringLiteral("s"), QDate(2026, 1, 3));
    s.dayofweek = QStringLiteral("X");
    // A suspended row gets grey text even though it carries the "X" marker.
    s.sospeso = QStringLiteral("Y"); // suspended wins over the marker
    for (const Appointment &a : { x, t, s })
        f.data.add(a);
    f.page->refresh();
    auto *delegate = qobject_cast<ListGridDelegate *>(f.page->grid->itemDelegate());
    QVERIFY(delegate);
    const auto colours = [&](int row, bool selected) {
        return delegate->cellColours(f.page->model().index(row, 3), selected);
    };
    QCOMPARE(colours(0, false), std::pair(QColor(0xF4, 0xF4, 0xF4), QColor(0xFF, 0, 0)));
    QCOMPARE(colours(1, false), std::pair(QColor(Qt::white), QColor(0, 0, 0xFF)));
    QCOMPARE(colours(2, false).second, QColor(0x4F, 0x4F, 0x4F));
    // A selected row's background is the section colour from the host.
    QCOMPARE(colours(1, true).first, QColor(0x40, 0x80, 0xC0));
    // Worked example for row 0: red 0x40 + 191 * 80 / 100 = 64 + 152 = 216 in integer arithmetic,
    // and likewise for green and blue; row 1 uses 70, giving red 64 + 133 = 197.
    f.style = 1; // coloratissime: the section colour blended with white, 80 and 70
    QCOMPARE(colours(0, false).first,
        QColor(
            0x40 + (255 - 0x40) * 80 / 100, 0x80 + (255 - 0x80) * 80 / 100, 0xC0 + (255 - 0xC0) * 80 / 100));
    QCOMPARE(colours(1, false).first,
        QColor(
            0x40 + (255 - 0x40) * 70 / 100, 0x80 + (255 - 0x80) * 70 / 100, 0xC0 + (255 - 0xC0) * 70 / 100));
    // A page in the button-face colour: "colorate" rows keep the grid's own background.
    f.style = 0;
    f.plainRows = true;
    // An invalid QColor means the delegate paints no background of its own and the grid's shows
    // through; selection still uses the section colour.
    QCOMPARE(colours(0, false).first, QColor());
    QCOMPARE(colours(1, true).first, QColor(0x40, 0x80, 0xC0));
    f.page->show();
    // Grabbing the shown grid paints every cell through the delegate with these settings.
    QVERIFY(!f.page->grid->grab().isNull()); // every cell paints without a fault
}

// `shown` is what prepareTableMenu returns; `newOn` and `editOn` are the expected enabled states
// of "Nuovo1" and of the delete, modify and print entries.
void TestListPages::tableMenu_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("newOn");
    QTest::addColumn<bool>("editOn");
    QTest::newRow("a list with rows") << false << false << true << true << true << true;
    QTest::newRow("an empty list") << false << false << false << true << true << false;
    QTest::newRow("locked window") << false << true << true << true << false << false;
    QTest::newRow("read-only: refused") << true << false << true << false << false << false;
}

// PopupMenuTabelle: "Elimina", "Modifica" and "Stampa" follow the delete button, nothing
// that changes data while locked, nothing at all in read-only mode.
void TestListPages::tableMenu()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, locked);
    QFETCH(bool, rows);
    QFETCH(bool, shown);
    QFETCH(bool, newOn);
    QFETCH(bool, editOn);
    PageFixture f(AppointmentKind::Weekly);
    if (rows)
        f.data.add(test::weekly(QStringLiteral("Nuoto"), QDate(2026, 3, 16), italian()));
    f.page->refresh();
    f.readOnly = readOnly;
    f.locked = locked;
    QMenu *menu = f.page->PopupMenuTabelle;
    QCOMPARE(menu->objectName(), QStringLiteral("PopupMenuTabelle"));
    // In read-only mode the menu is refused outright, and nothing else is checked.
    QCOMPARE(f.page->prepareTableMenu(), shown);
    if (!shown)
        return;
    auto action = [menu](const char *name) {
        QAction *a = menu->findChild<QAction *>(QString::fromLatin1(name));
        if (!a)
            qFatal("no action %s", name);
        return a;
    };
    QCOMPARE(action("Nuovo1")->isEnabled(), newOn);
    for (const char *name : { "Elimina1", "Modifica1", "Stampa2" })
        QCOMPARE(action(name)->isEnabled(), editOn);
    // The cancel entry stays enabled in every case where the menu opens.
    QVERIFY(action("Annulla1")->isEnabled());
    if (editOn) {
        action("Modifica1")->trigger();
        QCOMPARE(f.edited, QStringList { "Nuoto" });
    }
    for (const char *name :
        { "Giornaliero1", "Annuale1", "Mensile1", "Settimanale1", "Contatto1", "Nota1", "Compito1" })
        action(name)->trigger();
    // Each new-entry action adds its own letter in the order triggered, through the host's
    // agendaAdd or newEntry callback.
    QCOMPARE(f.added, (QStringList { "O", "Y", "M", "W", "C", "N", "L" }));
}

// A double click on the notes box, or a click on the note picture, asks for the enlarged
// notes area and opens the modify dialog; Enter in the grid opens it as it is.
void TestListPages::notesOpenTheEnlargedEditor()
{
    PageFixture f(AppointmentKind::OneShot);
    Appointment withNote = test::oneShot(QStringLiteral("Cena"), QDate(2026, 5, 10));
    withNote.note = QStringLiteral("portare il vino");
    f.data.add(withNote);
    f.data.add(test::oneShot(QStringLiteral("Pranzo"), QDate(2026, 5, 11)));
    f.page->refresh();
    f.page->show();
    // Waiting for the window to be exposed ensures the grid is laid out, so visualRect and the
    // mouse events hit the real cells.
    QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
    QTest::mouseDClick(f.page->notes->viewport(), Qt::LeftButton);
    QCOMPARE(f.enlargedRequests, 1);
    QCOMPARE(f.edited, QStringList { "Cena" });

    auto clickCell = [&](int row, int column) {
        const QRect cell = f.page->grid->visualRect(f.page->model().index(row, column));
        QTest::mouseClick(f.page->grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // Column 4 holds the note picture; a click there on a row with a note opens the enlarged
    // editor for that row.
    clickCell(0, 4); // the note picture
    QCOMPARE(f.enlargedRequests, 2);
    QCOMPARE(f.edited, (QStringList { "Cena", "Cena" }));
    // Clicking the picture column of a row without a note, or any other column, opens nothing.
    clickCell(1, 4); // no note
    clickCell(0, 3); // the description
    QCOMPARE(f.enlargedRequests, 2);
    QCOMPARE(f.edited.size(), 2);
    f.page->selectRow(1);
    // Enter edits the current row without asking for the enlarged notes area, so the request count
    // stays at 2.
    QTest::keyClick(f.page->grid, Qt::Key_Return);
    QCOMPARE(f.edited.last(), QStringLiteral("Pranzo"));
    QCOMPARE(f.enlargedRequests, 2);
}

// The theme's grid font and colours, and the section colour on the frame, the grid titles
// and the notes box.
void TestListPages::lookAndSectionColour()
{
    PageFixture f(AppointmentKind::Monthly);
    Appointment a = test::monthly(QStringLiteral("Affitto"), QDate(2026, 3, 1));
    a.note = QStringLiteral("bonifico");
    f.data.add(a);
    f.page->refresh();
    ListPageLook look;
    look.gridFont = QFont(QStringLiteral("Liberation Sans"), 13);
    look.colours.gridText = QColor(Qt::darkGreen);
    look.colours.titleText = QColor(Qt::yellow);
    f.page->applyLook(look);
    f.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
    const QColor section(0x40, 0x80, 0xC0);
    QCOMPARE(f.page->objectName(), QStringLiteral("Panel_Contorno_Month"));
    // The top-left pixel belongs to the page's frame, which is painted in the section colour.
    QCOMPARE(f.page->grab().toImage().pixelColor(0, 0), section);
    QHeaderView *header = f.page->grid->horizontalHeader();
    const QImage title = header->grab().toImage();
    // Samples 4 pixels into the header's description section, away from its border line.
    QCOMPARE(title.pixelColor(header->sectionViewportPosition(3) + 4, 1), section);
    // The notes box takes the section colour as its background and the theme's title colour as its
    // text.
    QCOMPARE(f.page->notes->palette().color(QPalette::Base), section);
    QCOMPARE(f.page->notes->palette().color(QPalette::Text), QColor(Qt::yellow));
    QCOMPARE(f.page->grid->font().pointSize(), 13);
    QCOMPARE(f.page->notes->font().pointSize(), 13);
    auto *delegate = qobject_cast<ListGridDelegate *>(f.page->grid->itemDelegate());
    const QModelIndex cell = f.page->model().index(0, 3);
    // In the grid, unselected text uses the theme's grid colour and selected text uses its title
    // colour.
    QCOMPARE(delegate->cellColours(cell, false).second, QColor(Qt::darkGreen));
    QCOMPARE(delegate->cellColours(cell, true).second, QColor(Qt::yellow));
}

// Each column as wide as its widest text (or field name) plus 10; times and notes 42,
// the day of the month 50; the hidden column stays hidden.
void TestListPages::fitColumns()
{
    PageFixture one(AppointmentKind::OneShot);
    const QString longest = QStringLiteral("Una descrizione davvero molto lunga per la colonna");
    one.data.add(test::oneShot(longest, QDate(2026, 5, 10)));
    one.data.add(test::oneShot(QStringLiteral("Breve"), QDate(2026, 5, 11)));
    one.page->refresh();
    one.page->fitColumns();
    const QFontMetrics metrics(one.page->grid->font());
    QTableView *grid = one.page->grid;
    // The description column is as wide as its longest text plus 10.
    QCOMPARE(grid->columnWidth(3), metrics.horizontalAdvance(longest) + 10);
    QCOMPARE(grid->columnWidth(0), metrics.horizontalAdvance(one.page->model().cellText(0, 0)) + 10);
    // Columns 1, 2 and 4 get the fixed width of 42.
    for (int c : { 1, 2, 4 })
        QCOMPARE(grid->columnWidth(c), 42);
    QVERIFY(grid->isColumnHidden(5));
    QVERIFY(!grid->isHidden());
    // Only what the list shows is measured; a quote in the search text is just a character.
    one.data.add(test::oneShot(QStringLiteral("Dall'avvocato"), QDate(2026, 5, 12)));
    // Typing runs a new search that also reads the row added after the last refresh, and the
    // apostrophe matches literally.
    QTest::keyClicks(one.page->findEdit, QStringLiteral("l'a"));
    QCOMPARE(one.page->model().columnTexts(3), QStringList { "Dall'avvocato" });
    one.page->fitColumns();
    // The header never goes below its minimum section size, so the expected width is the larger of
    // the two.
    QCOMPARE(grid->columnWidth(3),
        std::max(metrics.horizontalAdvance(QStringLiteral("Dall'avvocato")) + 10,
            grid->horizontalHeader()->minimumSectionSize()));
    QCOMPARE(one.page->model().columnTexts(0), QStringList { one.page->model().cellText(0, 0) });

    PageFixture month(AppointmentKind::Monthly);
    month.page->refresh();
    month.page->fitColumns();
    // On a monthly page column 0 is the day of the month, fixed at 50 even with no rows.
    QCOMPARE(month.page->grid->columnWidth(0), 50);
    // An empty list: the field name, or the narrowest section the grid allows.
    QCOMPARE(month.page->grid->columnWidth(3),
        std::max(QFontMetrics(month.page->grid->font()).horizontalAdvance(QStringLiteral("id")) + 10,
            month.page->grid->horizontalHeader()->minimumSectionSize()));
}

// "Allegati" hands the row and the button to the agenda page.
void TestListPages::attachmentsButton()
{
    PageFixture f(AppointmentKind::Yearly);
    Appointment a = test::yearly(QStringLiteral("Nozze"), QDate(2000, 3, 20), italian());
    a.allegato = QStringLiteral("foto.jpg");
    f.data.add(a);
    f.page->refresh();
    QVERIFY(f.page->attachmentsButton->isEnabled());
    QTest::mouseClick(f.page->attachmentsButton, Qt::LeftButton);
    // The host receives both the current row and the button that was clicked.
    QCOMPARE(f.attachmentsOf, QStringList { "Nozze" });
    QCOMPARE(f.attachmentsUnder, f.page->attachmentsButton);
}

void TestListPages::widestText_data()
{
    QTest::addColumn<QStringList>("texts");
    // Cases cover an empty list, many narrow letters against fewer wide ones, surrounding blanks,
    // accents and kerning pairs, and a long list.
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("narrow letters outnumber wide ones")
        << QStringList { "iiiiiiiiiiiiiiiiiiil", "WWWWWWWWW", "mmmmmmmm" };
    QTest::newRow("blanks around do not count") << QStringList { "  Cena          ", "Pranzo" };
    QTest::newRow("accents and kerning pairs")
        << QStringList { "AVAVAVAVAVAV", "Caffè con Luca", "Perché è così", "To Ty Yo Wa" };
    QStringList many;
    static const char *const words[]
        = { "Riunione", "Caffè con Luca", "Dentista", "Palestra", "Telefonare a Anna", "Festa" };
    for (int i = 0; i < 3000; ++i)
        many << QString::fromUtf8(words[i % 6]) + QLatin1Char(' ') + QString::number(i * 7919 % 1000);
    QTest::newRow("a long list of similar texts") << many;
}

// The widest text found through the character-width estimate is the one found by laying out
// every text.
void TestListPages::widestText()
{
    QFETCH(QStringList, texts);
    // Two fonts of different family, size and weight, so one font's metrics cannot stand in for
    // the other's.
    for (const QFont &font : { QFont(QStringLiteral("Liberation Sans"), 9),
             QFont(QStringLiteral("Liberation Serif"), 12, QFont::Bold) }) {
        const QFontMetrics metrics(font);
        int expected = 0;
        // Each text is trimmed before measuring, because blanks at either end do not count toward
        // the width.
        for (const QString &t : texts)
            expected = std::max(expected, metrics.horizontalAdvance(t.trimmed()));
        // widestText must return exactly the width found by laying out every trimmed text, for
        // each font.
        QCOMPARE(agenda::widestText(texts, metrics), expected);
    }
}
