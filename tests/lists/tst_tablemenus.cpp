#include "tests.h"

#include "AgendaFixture.h"
#include "MainFormFixture.h"
#include "agenda/TodayPage.h"
#include "common/TableMenu.h"
#include "contacts/ContactsPage.h"
#include "notes/NoteStore.h"
#include "notes/NotesPage.h"
#include "notes/ToDoPage.h"
#include "themes/SectionTabs.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QToolButton>

using namespace vellamora;

namespace {

// One table page of the window: where it sits, the controls that open its context menu,
// its own delete and modify buttons and the table its rows come from.
struct TablePage
{
    QWidget *tab;
    QWidget *page;
    QStringList menuHosts;
    const char *deleteButton;
    const char *modifyButton;
    QString table;
};

TablePage tablePage(TMainForm &form, const QString &name)
{
    if (name == QLatin1String("Impegni"))
        return { form.TabSheetTODAY, form.todayPage(), { "panel_today", "DBGrid_Today", "DBMemoToday" },
            "SpeedButtonDelToday", "SpeedButtonModToday", QStringLiteral("VNarc66") };
    if (name == QLatin1String("Contatti"))
        return { form.TabSheetCONTACTS, form.contactsPage(),
            { "panel_contact", "DBGrid_Contact", "DBMemo_Contact_bottom" }, "SpeedButtonDelContact",
            "SpeedButtonModContact", QStringLiteral("VNcon63") };
    if (name == QLatin1String("Note"))
        return { form.TabSheetNotes, form.notesPage(), { "panelllo", "DBGrid_Note" }, "SpeedButtonDelnote",
            "SpeedButtonmodNote", QStringLiteral("VNnot80") };
    return { form.TabSheetToDo, form.toDoPage(), { "Panel_ToDo", "DBGrid_ToDo", "DBMemoToDo" },
        "SpeedButtonDelToDo", "SpeedButtonModToDo", QStringLiteral("VNtod63") };
}

const char *const kPages[] = { "Impegni", "Contatti", "Note", "Compiti" };

// A window with one row on each table page (or none), locked or in read-only mode on request.
struct MenuWindow : test::MainFormFixture
{
    MenuWindow(bool rows, const QString &mode)
    {
        prepareDatabase([&](Database &db) {
            if (mode != QLatin1String("normale"))
                db.update(QStringLiteral("VNset63"),
                    { { QStringLiteral("psw"), QStringLiteral("pw") },
                        { QStringLiteral("blocco"), QStringLiteral("Y") },
                        { QStringLiteral("solalettura"), true } });
            if (!rows)
                return;
            db.insert(QStringLiteral("VNarc66"),
                agenda::appointmentValues(test::oneShot(QStringLiteral("Dentista"), clock.today())));
            db.insert(
                QStringLiteral("VNcon63"), { { QStringLiteral("ragsoc"), QStringLiteral("Rossi Mario") } });
            notes::insert(db, QStringLiteral("Alfa"), QStringLiteral("uno"), {});
            db.insert(QStringLiteral("VNtod63"),
                { { QStringLiteral("id"), QStringLiteral("Pane") }, { QStringLiteral("priority"), 5.0 },
                    { QStringLiteral("flag"), QStringLiteral("No") }, { QStringLiteral("percento"), 0.0 } });
        });
        start();
        comeUp();
        if (mode == QLatin1String("sola lettura"))
            form->SpeedButton_SolaLetturaClick();
        onModal = [this](QDialog &d) {
            dialogs << d.objectName();
            return int(QDialog::Rejected);
        };
    }
    TablePage show(const QString &name)
    {
        TablePage p = tablePage(*form, name);
        form->PageControlMenu->setCurrentWidget(p.tab);
        menu = p.page->findChild<TableMenu *>(QStringLiteral("PopupMenuTabelle"));
        return p;
    }
    QAction *entry(const char *name) const
    {
        QAction *a = menu->findChild<QAction *>(QString::fromLatin1(name));
        if (!a)
            qFatal("no entry %s", name);
        return a;
    }
    int rowsIn(const QString &table)
    {
        return form->database().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    QStringList dialogs;
    TableMenu *menu = nullptr;
};

} // namespace

void TestTableMenus::enabling_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QString>("mode"); // "normale", "bloccata" or "sola lettura"
    for (const char *page : kPages) {
        const QString name = QString::fromLatin1(page);
        QTest::addRow("%s, with rows", page) << name << true << QStringLiteral("normale");
        QTest::addRow("%s, empty", page) << name << false << QStringLiteral("normale");
        QTest::addRow("%s, locked", page) << name << true << QStringLiteral("bloccata");
        QTest::addRow("%s, read-only", page) << name << true << QStringLiteral("sola lettura");
    }
}

// The context menu of every table page opens on its tool bar, grid and notes box: "Elimina",
// "Modifica" and "Stampa" follow the page's delete button, nothing that changes data or prints
// while the window is locked, and it does not open at all in read-only mode. The note page
// has no preview.
void TestTableMenus::enabling()
{
    QFETCH(QString, page);
    QFETCH(bool, rows);
    QFETCH(QString, mode);
    MenuWindow w(rows, mode);
    const bool locked = mode == QLatin1String("bloccata");
    const bool readOnly = mode == QLatin1String("sola lettura");
    QCOMPARE(w.form->locked(), locked);
    QCOMPARE(w.form->readOnly(), readOnly);
    const TablePage p = w.show(page);
    QVERIFY(w.menu);
    for (const QString &host : p.menuHosts) {
        auto *widget = p.page->findChild<QWidget *>(host);
        QVERIFY2(widget, qPrintable(host));
        QCOMPARE(widget->contextMenuPolicy(), Qt::CustomContextMenu);
        Q_EMIT widget->customContextMenuRequested(QPoint(2, 2));
        QVERIFY2(w.menu->isVisible() == !readOnly, qPrintable(host));
        w.menu->hide();
    }
    if (readOnly)
        return;
    QCOMPARE(w.entry("Nuovo1")->isEnabled(), !locked);
    for (const char *name : { "Elimina1", "Modifica1", "Stampa2" })
        QVERIFY2(w.entry(name)->isEnabled() == (rows && !locked), name);
    QCOMPARE(w.entry("Anteprima2")->isEnabled(), page != QLatin1String("Note"));
    QVERIFY(w.entry("Stampa3")->isEnabled());
    QVERIFY(w.entry("Annulla1")->isEnabled());
    for (const char *name :
        { "Giornaliero1", "Annuale1", "Mensile1", "Settimanale1", "Contatto1", "Nota1", "Compito1" })
        QVERIFY2(w.entry(name)->isEnabled(), name);
}

void TestTableMenus::commands_data()
{
    QTest::addColumn<QString>("page");
    for (const char *page : kPages)
        QTest::newRow(page) << QString::fromLatin1(page);
}

// "Elimina" and "Modifica" take the page's own delete and modify paths (the same question,
// the same dialog); "Nuovo" > "Nota" opens the note add dialog from every page.
void TestTableMenus::commands()
{
    QFETCH(QString, page);
    MenuWindow w(true, QStringLiteral("normale"));
    const TablePage p = w.show(page);
    QVERIFY(w.menu && w.menu->prepare());

    p.page->findChild<QToolButton *>(QString::fromLatin1(p.modifyButton))->click();
    QCOMPARE(w.dialogs.size(), 1);
    w.entry("Modifica1")->trigger();
    QCOMPARE(w.dialogs.size(), 2);
    QCOMPARE(w.dialogs.at(1), w.dialogs.at(0));

    w.dialogs.clear();
    w.entry("Nota1")->trigger();
    QCOMPARE(w.dialogs, QStringList { QStringLiteral("TAggNoteForm") });

    // The button answered No keeps the row; the menu answered Yes deletes it.
    w.prompter.clear();
    w.prompter.answers = { false };
    p.page->findChild<QToolButton *>(QString::fromLatin1(p.deleteButton))->click();
    // The question's closing words are drawn at random: its start names the row.
    auto askedAbout = [&w] {
        QStringList starts;
        for (const QString &text : w.prompter.texts(QStringLiteral("question")))
            starts << text.section(QLatin1Char(','), 0, 0);
        return starts;
    };
    const QStringList asked = askedAbout();
    QVERIFY(!asked.isEmpty());
    QCOMPARE(w.rowsIn(p.table), 1);
    w.prompter.clear();
    w.prompter.answers = { true };
    QVERIFY(w.menu->prepare());
    w.entry("Elimina1")->trigger();
    QCOMPARE(askedAbout(), asked);
    QCOMPARE(w.rowsIn(p.table), 0);
}
