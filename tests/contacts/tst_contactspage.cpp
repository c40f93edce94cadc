/*
 * Drives the contacts page of the main form through its widgets and checks what it shows. Window
 * fills a database with the given contacts plus an optional extra step, opens the form through
 * MainFormFixture, moves to the contacts tab and keeps pointers to form and page. Calling start()
 * again reopens the form on the same data, which is how remembered settings and layout files are
 * tested. Tests click buttons, type into boxes and trigger menu actions, then read the page model,
 * button states, tooltips and saved settings. Questions are answered from prompter.answers set
 * before each action, and onModal sees and rejects modal dialogs.
 */
#include "tests.h"

#include "ContactsFixture.h"
#include "MainFormFixture.h"
#include "agenda/AppointmentEditor.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/TodayPage.h"
#include "app/ShellRules.h"
#include "contacts/ContactList.h"
#include "contacts/ContactsPage.h"
#include "contacts/GroupBar.h"
#include "store/Schema.h"
#include "themes/SectionTabs.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::contacts;

namespace {

// Turns UTF-8 literals into a test contact; company and group default to empty.
Contact person(const char *name, const char *company = "", const char *group = "")
{
    return test::contact(QString::fromUtf8(name), QString::fromUtf8(company), QString::fromUtf8(group));
}

// Rows go in through insertContact without savedContact, so names are stored exactly as written
// here.
void addContacts(Database &db, const std::vector<Contact> &list)
{
    for (const Contact &c : list)
        insertContact(db, c);
}

// Ten contacts, three of them with "mar" in the name or company.
std::vector<Contact> tenContacts()
{
    // Omar, Bruno (company Marmi) and Marta hold "mar". Only Dario (Amico) and Elena (Amante) have
    // a group, and only Bruno has a company.
    return { person("Omar"), person("Bruno", "Marmi"), person("Carla"), person("Dario", "", "Amico"),
        person("Elena", "", "Amante"), person("Franco"), person("Gina"), person("Marta"), person("Ivo"),
        person("Luca") };
}

// Owns the main form fixture. form and page point into it and are set again by each start().
struct Window
{
    test::MainFormFixture f;
    TMainForm *form = nullptr;
    ContactsPage *page = nullptr;

    // The database is filled before the form opens, first with the contacts and then with the
    // optional extra step, so more can rely on the contacts being there.
    explicit Window(
        const std::vector<Contact> &list = tenContacts(), const std::function<void(Database &)> &more = {})
    {
        f.prepareDatabase([&](Database &db) {
            addContacts(db, list);
            if (more)
                more(db);
        });
        start();
    }
    void start()
    {
        // Destroying the old form first lets a second call act as the next program start on the
        // same database and working folder. The layout, card and group tests rely on this.
        f.form.reset();
        form = &f.start();
        f.comeUp();
        // The tab is switched and then the form's pageChanged handler is run, before the contacts
        // page is fetched.
        form->PageControlMenu->setCurrentWidget(form->TabSheetCONTACTS);
        form->pageChanged();
        page = form->contactsPage();
    }
    template<typename T> T *find(const char *name) const
    {
        // Looks the object up by name anywhere under the form and gives null if there is none.
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    QStringList shown() const
    {
        QStringList names;
        // Reads the name of each row of the page's model, in display order.
        for (int r = 0; r < page->model().rowCount(); ++r)
            names << page->model().contact(r).ragsoc;
        return names;
    }
};

} // namespace

void TestContactsPage::controlsAndHints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    const std::pair<const char *, const char *> rows[] = { { "SpeedButton_AddContact",
                                                               "Inserici un nuovo contatto" },
        { "SpeedButtonDelContact", "Elimina contatto" }, { "SpeedButtonModContact", "Modifica contatto" },
        { "SpeedButtonDupliContact", "Duplica contatto" }, { "SpeedButtonOrderContact", "Ordine" },
        { "SpeedButtonVMC", "Importa contatti" }, { "SpeedButtonHintContact", "Suggerimento" },
        { "SpeedButtonClearName", "Cancella il testo da cercare" },
        { "SpeedButtonCampoVuoto", "Cerca chi ha il campo di ricerca vuoto" },
        { "SpeedButton_AddGroup", "Aggiungi gruppo" }, { "SpeedButtonDelGroup", "Rimuovi gruppo" },
        { "SpeedButtonClearGroup", "Cancella il testo da cercare nel campo gruppo" },
        { "SpeedButtonGruppoVuoto", "Cerca chi ha il campo gruppo vuoto" },
        { "SpeedButtonTele", "Telefona al contatto" },
        { "SpeedButtonMailContact", "Manda una e-mail al contatto" },
        { "SpeedButtonWeb", "Visita il sito web del contatto" },
        { "SpeedButtonGoMap", "Ricerca indirizzo su Google Maps" },
        { "SpeedButton_ApriAllegato", "Lista allegati" },
        { "SpeedButton_Scheda", "Mostra la scheda del contatto selezionato" } };
    // Each data row carries a button's object name and its expected tooltip.
    for (const auto &[name, hint] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(hint);
}

void TestContactsPage::controlsAndHints()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    Window w;
    auto *button = w.form->findChild<QToolButton *>(name);
    // The button must exist before its tooltip is read.
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->toolTip(), hint);
    // These checks don't depend on the data row and run with each one. They cover the attachment
    // caption, the 50-character name box (matching the 50-character name column), twelve search
    // fields with Nome/Società as the default, and automatic search on.
    QCOMPARE(w.find<QToolButton>("SpeedButton_ApriAllegato")->text(), QStringLiteral("Allegati"));
    QCOMPARE(w.find<QLineEdit>("Edit_ragsoc")->maxLength(), 50);
    QCOMPARE(w.find<QComboBox>("ComboBox_KindFindContact")->count(), 12);
    QCOMPARE(w.find<QComboBox>("ComboBox_KindFindContact")->currentText(), QStringLiteral("Nome/Società"));
    QVERIFY(w.find<QCheckBox>("CheckBoxAutoFindContact")->isChecked());
}

void TestContactsPage::searchAndCount()
{
    Window w;
    auto *panel = w.find<QLabel>("Panel_FullName");
    // The panel shows the count followed by three spaces; with a filter it becomes shown / total.
    QCOMPARE(panel->text(), QStringLiteral("10   "));
    // With automatic search on, typing alone refreshes the list.
    QTest::keyClicks(w.find<QLineEdit>("Edit_ragsoc"), QStringLiteral("mar"));
    QCOMPARE(w.shown(), (QStringList { "Bruno", "Marta", "Omar" }));
    QCOMPARE(panel->text(), QStringLiteral("3 / 10   "));
    QVERIFY(w.find<QToolButton>("SpeedButtonClearName")->isEnabled());
    // A quote typed is a character like any other.
    w.find<QLineEdit>("Edit_ragsoc")->setText(QStringLiteral("\""));
    QCOMPARE(w.shown(), QStringList());
    QVERIFY(w.f.prompter.texts(QStringLiteral("error")).isEmpty());
    // With an empty list, every action on a selected row is disabled.
    for (const char *name : { "SpeedButtonDelContact", "SpeedButtonModContact", "SpeedButtonPrintcontact",
             "SpeedButtonDupliContact", "SpeedButtonOrderContact", "SpeedButtonCSV" })
        QVERIFY2(!w.find<QToolButton>(name)->isEnabled(), name);
    QTest::mouseClick(w.find<QToolButton>("SpeedButtonClearName"), Qt::LeftButton);
    QCOMPARE(w.shown().size(), 10);
    QVERIFY(w.find<QToolButton>("SpeedButtonDelContact")->isEnabled());

    // The search field: a click moves the focus to the search box; a change searches again.
    w.find<QLineEdit>("Edit_ragsoc")->setText(QStringLiteral("marmi"));
    w.find<QComboBox>("ComboBox_KindFindContact")->setCurrentText(QStringLiteral("Nome"));
    QCOMPARE(w.shown(), QStringList());

    // Empty-field search: no company and no group, whatever the group box holds.
    w.find<QComboBox>("ComboBox_KindFindContact")->setCurrentIndex(0);
    w.find<QLineEdit>("Edit_ragsoc")->clear();
    w.page->groupBar().box->setEditText(QStringLiteral("am"));
    QCOMPARE(w.shown(), (QStringList { "Dario", "Elena" }));
    // The button puts the marker in the search box and disables itself. The list then holds those
    // with no company and no group, dropping Dario and Elena even though am is still in the group
    // box.
    QTest::mouseClick(w.find<QToolButton>("SpeedButtonCampoVuoto"), Qt::LeftButton);
    QCOMPARE(w.find<QLineEdit>("Edit_ragsoc")->text(), QStringLiteral("[ VUOTO ]"));
    QVERIFY(!w.find<QToolButton>("SpeedButtonCampoVuoto")->isEnabled());
    QCOMPARE(w.shown(), (QStringList { "Carla", "Franco", "Gina", "Ivo", "Luca", "Marta", "Omar" }));
}

void TestContactsPage::automaticSearchOff()
{
    Window w;
    auto *box = w.find<QCheckBox>("CheckBoxAutoFindContact");
    // The click unticks the box and shows an information message.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(w.f.prompter.texts(QStringLiteral("information")).last(),
        QStringLiteral(
            "Hai disattivato la ricerca automatica mentre digiti. \rPer avviare la ricerca premi il tasto "
            "INVIO nella casella di ricerca."));
    auto *edit = w.find<QLineEdit>("Edit_ragsoc");
    QTest::keyClicks(edit, QStringLiteral("gina"));
    // Typed text alone no longer filters; all ten still show until Return is pressed.
    QCOMPARE(w.shown().size(), 10);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w.shown(), QStringList { "Gina" });
    // Clearing ticks the automatic search again.
    QTest::mouseClick(w.find<QToolButton>("SpeedButtonClearName"), Qt::LeftButton);
    QVERIFY(box->isChecked());
    QCOMPARE(w.shown().size(), 10);
}

void TestContactsPage::orderMenu()
{
    Window w({ person("Bea"), person("Anna"), person("Carlo") });
    auto order = [&w](const char *name) {
        // Order actions are found by object name in the page's popup menu and triggered as a menu
        // pick would be.
        w.page->PopupMenuOrderContact->findChild<QAction *>(QString::fromLatin1(name))->trigger();
    };
    QCOMPARE(w.shown(), (QStringList { "Anna", "Bea", "Carlo" }));
    // Insertion order is Bea, Anna, Carlo, so each insertion order differs from both name orders.
    order("AlfabeticoDESC1");
    QCOMPARE(w.shown(), (QStringList { "Carlo", "Bea", "Anna" }));
    order("InserimentoASC1");
    QCOMPARE(w.shown(), (QStringList { "Bea", "Anna", "Carlo" }));
    order("InserimentoDESC1");
    QCOMPARE(w.shown(), (QStringList { "Carlo", "Anna", "Bea" }));
    order("AlfabeticoASC1");
    QCOMPARE(w.shown(), (QStringList { "Anna", "Bea", "Carlo" }));
}

void TestContactsPage::deleteContact_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("selectedAfter");
    // Deleting row 1 of three keeps the selection at 1, now Carlo. Deleting the last row moves it
    // to the new last row, 1.
    QTest::newRow("middle row keeps its number") << 1 << 1;
    QTest::newRow("last row: the new last") << 2 << 1;
}

void TestContactsPage::deleteContact()
{
    QFETCH(int, row);
    QFETCH(int, selectedAfter);
    Window w({ person("Anna"), person("Bea"), person("Carlo") });
    w.page->selectRow(row);
    // The first answer refuses, so the list keeps three rows and the name at row is the one the
    // question named.
    w.f.prompter.answers = { false };
    QTest::mouseClick(w.find<QToolButton>("SpeedButtonDelContact"), Qt::LeftButton);
    QCOMPARE(w.shown().size(), 3);
    const QString name = w.shown().at(row);
    QVERIFY(w.f.prompter.texts(QStringLiteral("question"))
                .last()
                .startsWith(QStringLiteral(" Stai per eliminare \"") + name + QLatin1Char('"')));
    // This time the answer is yes: the contact goes and the form is left with no linked contact.
    w.f.prompter.answers = { true };
    QTest::mouseClick(w.find<QToolButton>("SpeedButtonDelContact"), Qt::LeftButton);
    QVERIFY(!w.shown().contains(name));
    QCOMPARE(w.page->currentRow(), selectedAfter);
    QCOMPARE(w.form->linkedContact(), std::nullopt);
}

void TestContactsPage::deleteAsksForTheLinkedBirthday()
{
    Window w({ person("Anna"), person("Bea") }, [](Database &db) {
        // Two yearly appointments (flag Y) whose ids name Anna get dayindex 1. Festa is yearly too
        // but keeps the default dayindex.
        for (const char *id : { "Compleanno di Anna", "Onomastico di Anna" }) {
            Appointment a;
            a.id = QString::fromUtf8(id);
            a.flag = QStringLiteral("Y");
            a.datefull = QDate(1990, 3, 4);
            a.dayindex = 1;
            db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
        }
        Appointment other;
        other.id = QStringLiteral("Festa");
        other.flag = QStringLiteral("Y");
        other.datefull = QDate(1990, 5, 4);
        db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(other));
    });
    auto yearly = [&w] {
        // Counts the yearly appointments in VNarc66.
        return w.form->database()
            .scalar(QStringLiteral("SELECT count(*) FROM VNarc66 WHERE flag = 'Y'"))
            .toInt();
    };
    // No to the second question: the contact goes, its birthdays stay.
    w.page->selectRow(0);
    // The answers are yes to deleting Anna and no to the linked appointment. The question names
    // the first linked one, and all three yearly rows remain.
    w.f.prompter.answers = { true, false };
    w.page->SpeedButtonDelContactClick();
    QCOMPARE(w.f.prompter.texts(QStringLiteral("question")).last(),
        QStringLiteral(" Eliminare anche l'impegno collegato \"Compleanno di Anna\""));
    QCOMPARE(yearly(), 3);
    QCOMPARE(w.shown(), QStringList { "Bea" });
    // Yes: every yearly appointment linked to the contact goes, nothing else.
    w.form->database().exec(QStringLiteral("UPDATE VNarc66 SET dayindex = 2 WHERE dayindex = 1"));
    w.page->selectRow(0);
    w.f.prompter.answers = { true, true };
    w.page->SpeedButtonDelContactClick();
    QCOMPARE(yearly(), 1);
    QCOMPARE(w.form->listPage(1)->model().rowCount(), 1);
}

void TestContactsPage::duplicate()
{
    Contact c = person("Anna", "Acme", "Amico");
    c.tel = QStringLiteral("06 1");
    // A telephone and a second attachment path with a backslash must survive the copy as well.
    c.allegato2 = QStringLiteral("doc\\a.pdf");
    Window w({ c, person("Bea") });
    w.page->selectRow(0);
    QTest::mouseClick(w.find<QToolButton>("SpeedButtonDupliContact"), Qt::LeftButton);
    QCOMPARE(w.shown(), (QStringList { "Anna", "Anna", "Bea" }));
    // The copy sorts next to the original and the selection stays on row 0.
    QCOMPARE(w.page->currentRow(), 0);
    Contact a = w.page->model().contact(0);
    Contact b = w.page->model().contact(1);
    QVERIFY(a.codcon != b.codcon);
    // With the keys made equal, every other field of the two must match.
    b.codcon = a.codcon;
    QCOMPARE(a, b);
}

void TestContactsPage::readOnlyRefusesEditors()
{
    Window w;
    // Switches the form to read-only. None of the three calls may then open a dialog, so the modal
    // count stays the same.
    w.form->SpeedButton_SolaLetturaClick();
    const int shown = w.f.modalShown;
    w.page->SpeedButton_AddContactClick();
    w.page->SpeedButtonModContactClick();
    w.page->SpeedButtonVMCClick(); // the import writes the book too
    QCOMPARE(w.f.modalShown, shown);
    QVERIFY(!w.find<QFrame>("panel_contact")->isVisible());
}

void TestContactsPage::wideAndNarrow()
{
    Window w;
    // At 1400 by 700 the window has the wide layout: the header, column 3 and the columns button
    // are visible.
    w.form->resize(1400, 700);
    w.form->show();
    QApplication::processEvents();
    QHeaderView *header = w.page->DBGrid_Contact->horizontalHeader();
    QVERIFY(header->isVisible());
    QVERIFY(!w.page->DBGrid_Contact->isColumnHidden(3));
    QVERIFY(w.find<QToolButton>("SpeedButtonShowColonne")->isVisible());
    // The first column as wide as the list panel: the plain list of names.
    header->resizeSection(header->logicalIndex(0), w.page->Panel_contorno_lista_contatti->width());
    QVERIFY(!header->isVisible());
    for (int c = 1; c < 10; ++c)
        QVERIFY(w.page->DBGrid_Contact->isColumnHidden(header->logicalIndex(c)));
    QVERIFY(!w.find<QToolButton>("SpeedButtonShowColonne")->isVisible());
    // The test goes by position: a narrow column moved first brings the wide layout back.
    header->moveSection(header->visualIndex(3), 0);
    QVERIFY(header->isVisible());
    // The tool bar: one row in a wide window, two in the smallest; never a cut caption.
    const auto buttons = w.page->panel_contact->findChildren<QToolButton *>();
    // True when no visible button is narrower than its size hint, so no caption is cut.
    const auto wholeCaptions = [&buttons] {
        for (const QToolButton *b : buttons) {
            if (b->isVisible() && b->width() < b->sizeHint().width())
                return false;
        }
        return true;
    };
    // The two buttons share a row when their vertical ranges overlap.
    const auto oneRow = [&w] {
        const QRect records = w.page->SpeedButtonVMC->geometry();
        const QRect actions = w.page->SpeedButtonTele->geometry();
        return actions.top() < records.bottom() && records.top() < actions.bottom();
    };
    QVERIFY(wholeCaptions());
    QVERIFY(oneRow());
    // At the minimum window size both ends of the bar stay visible and the telephone button drops
    // below the import button, giving two rows.
    w.form->resize(shell::kMinimumSize);
    QApplication::processEvents();
    QVERIFY(w.page->SpeedButtonVMC->isVisible() && w.page->SpeedButton_ApriAllegato->isVisible());
    QVERIFY(wholeCaptions());
    QVERIFY(w.page->SpeedButtonTele->y() > w.page->SpeedButtonVMC->geometry().bottom());
    // Two rows of whole buttons: none squeezed in height either.
    for (const QToolButton *b : buttons)
        QVERIFY(!b->isVisible() || b->height() >= b->sizeHint().height());
    // Widening again brings the bar back to one row.
    w.form->resize(1400, 700);
    QApplication::processEvents();
    QVERIFY(oneRow());
}

void TestContactsPage::columnLayoutFiles()
{
    Window w;
    const QString folder = w.f.workingFolder();
    // The default layout file is written in the working folder at start.
    QVERIFY(QFile::exists(folder + kDefaultLayoutFile));
    QHeaderView *header = w.page->DBGrid_Contact->horizontalHeader();
    header->moveSection(header->visualIndex(3), 0); // "tel" first
    // resizeSection takes a logical index, so column 3, tel, becomes 150 wide.
    header->resizeSection(3, 150);
    // The save action writes the user layout file, which the next start reads back.
    w.page->PopupMenuContactColonne->findChild<QAction *>(QStringLiteral("Salvalarghezzaeposizione1"))
        ->trigger();
    QVERIFY(QFile::exists(folder + kUserLayoutFile));
    w.start();
    header = w.page->DBGrid_Contact->horizontalHeader();
    QCOMPARE(header->logicalIndex(0), 3);
    QCOMPARE(header->sectionSize(3), 150);
    // Restoring defaults puts logical column 0 first again and deletes the user file, so the
    // following start uses the default width of 218.
    w.page->PopupMenuContactColonne->findChild<QAction *>(QStringLiteral("Ripristinavaloripredefiniti1"))
        ->trigger();
    QCOMPARE(header->logicalIndex(0), 0);
    QVERIFY(!QFile::exists(folder + kUserLayoutFile));
    w.start();
    QCOMPARE(w.page->DBGrid_Contact->horizontalHeader()->logicalIndex(0), 0);
    QCOMPARE(w.page->DBGrid_Contact->columnWidth(0), 218);
    // Fitting: the widest text of a column plus 10.
    w.page->PopupMenuContactColonne->findChild<QAction *>(QStringLiteral("Adattacolonnealtesto1"))->trigger();
    const QFontMetrics metrics(w.page->DBGrid_Contact->font());
    QCOMPARE(
        w.page->DBGrid_Contact->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("Franco")) + 10);
}

void TestContactsPage::cardShownOrHidden()
{
    Window w;
    // The card starts shown, with its button hidden. Hiding the card shows the button, makes the
    // bottom note 54 high and sets gridmode.
    QVERIFY(w.page->cardShown());
    QVERIFY(!w.find<QToolButton>("SpeedButton_Scheda")->isVisibleTo(w.page));
    w.page->setCardShown(false);
    QVERIFY(w.find<QToolButton>("SpeedButton_Scheda")->isVisibleTo(w.page));
    QCOMPARE(w.page->DBMemo_Contact_bottom->height(), 54);
    QVERIFY(w.form->settings().logical(QStringLiteral("gridmode")));
    // The next start hides the card again.
    w.start();
    QVERIFY(!w.page->cardShown());
    // Clicking the button shows the card again and clears gridmode.
    QTest::mouseClick(w.find<QToolButton>("SpeedButton_Scheda"), Qt::LeftButton);
    QVERIFY(w.page->cardShown());
    QVERIFY(!w.form->settings().logical(QStringLiteral("gridmode")));
}

void TestContactsPage::actionButtons_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("e-mail") << "email"
                            << "a@b.it"
                            << "SpeedButtonMailContact" << true;
    QTest::newRow("no e-mail") << "email"
                               << ""
                               << "SpeedButtonMailContact" << false;
    QTest::newRow("address") << "indirizzo"
                             << "Via Roma"
                             << "SpeedButtonGoMap" << true;
    QTest::newRow("mobile only") << "mobile"
                                 << "333"
                                 << "SpeedButtonTele" << true;
    QTest::newRow("skype only") << "skype"
                                << "mario.r"
                                << "SpeedButtonTele" << true;
    QTest::newRow("no number") << "fax"
                               << "06"
                               << "SpeedButtonTele" << false;
    QTest::newRow("site") << "site"
                          << "www.x.it"
                          << "SpeedButtonWeb" << true;
    QTest::newRow("site http:// alone") << "site"
                                        << "http://"
                                        << "SpeedButtonWeb" << false;
    QTest::newRow("third attachment") << "allegato3"
                                      << "a.pdf"
                                      << "SpeedButton_ApriAllegato" << true;
    QTest::newRow("no attachment") << "note"
                                   << "x"
                                   << "SpeedButton_ApriAllegato" << false;
}

void TestContactsPage::actionButtons()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, button);
    QFETCH(bool, enabled);
    Window w({ person("Anna") }, [&](Database &db) {
        // The only contact gets the value before the form starts.
        db.update(QStringLiteral("VNcon63"), { { column, value } });
    });
    QCOMPARE(w.form->findChild<QToolButton *>(button)->isEnabled(), enabled);
    // An empty list disables every action.
    w.find<QLineEdit>("Edit_ragsoc")->setText(QStringLiteral("nessuno"));
    QVERIFY(!w.form->findChild<QToolButton *>(button)->isEnabled());
}

void TestContactsPage::groupRememberedAtStart()
{
    Window w;
    auto *box = w.find<QComboBox>("ComboBox_Contact_Group");
    const int amico = box->findText(QStringLiteral("Amico"));
    QVERIFY(amico >= 0);
    box->setCurrentIndex(amico);
    // setCurrentIndex does not emit activated, so the test emits it as a user pick would.
    Q_EMIT box->activated(amico);
    QCOMPARE(w.shown(), QStringList { "Dario" });
    // At the next start the group, its filter and the count 1 / 10 are restored.
    w.start();
    QCOMPARE(w.find<QComboBox>("ComboBox_Contact_Group")->currentText(), QStringLiteral("Amico"));
    QCOMPARE(w.shown(), QStringList { "Dario" });
    QCOMPARE(w.find<QLabel>("Panel_FullName")->text(), QStringLiteral("1 / 10   "));
    // Removing the group leaves the contacts that carry it; the filter still finds them.
    box = w.find<QComboBox>("ComboBox_Contact_Group");
    w.f.prompter.answers = { true };
    // After yes to the question the group leaves the box, but Dario keeps it, so typing it as
    // group text still finds him.
    QTest::mouseClick(w.find<QToolButton>("SpeedButtonDelGroup"), Qt::LeftButton);
    QCOMPARE(box->findText(QStringLiteral("Amico")), -1);
    box->setEditText(QStringLiteral("Amico"));
    QCOMPARE(w.shown(), QStringList { "Dario" });
}

void TestContactsPage::appointmentStartsWithTheContact()
{
    Window w;
    w.page->selectRow(w.shown().indexOf(QStringLiteral("Gina")));
    QString description;
    // Rejects every modal dialog. From a dialog with Edit_id, it records that text and the text of
    // Edit_Ricerca, joined by |.
    w.f.onModal = [&description](QDialog &dialog) {
        if (auto *id = dialog.findChild<QLineEdit *>(QStringLiteral("Edit_id")))
            description = id->text() + QLatin1Char('|')
                + dialog.findChild<QLineEdit *>(QStringLiteral("Edit_Ricerca"))->text();
        return int(QDialog::Rejected);
    };
    // From the contacts page with Gina selected, both fields start with her name.
    w.form->todayPage()->addOfKind(AppointmentKind::Monthly);
    QCOMPARE(description, QStringLiteral("Gina|Gina"));
    // Not from another page.
    w.form->PageControlMenu->setCurrentWidget(w.form->TabSheetTODAY);
    w.form->todayPage()->addOfKind(AppointmentKind::Monthly);
    // From the today page, both fields start empty.
    QCOMPARE(description, QStringLiteral("|"));
}

void TestContactsPage::contactSearchFromOtherPages()
{
    Window w;
    QStringList opened;
    // Records the object name of each modal dialog and rejects it.
    w.f.onModal = [&opened](QDialog &dialog) {
        opened << dialog.objectName();
        return int(QDialog::Rejected);
    };
    w.form->PageControlMenu->setCurrentWidget(w.form->TabSheetTODAY);
    // One contact: its modify dialog; the agenda page stays.
    w.form->contactSearch(QStringLiteral("gina"));
    QCOMPARE(opened, QStringList { "TModConForm" });
    QCOMPARE(w.form->PageControlMenu->currentWidget(), w.form->TabSheetTODAY);
    // No name matches: tried as a group; two contacts show on the contacts page.
    w.form->contactSearch(QStringLiteral("am"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(w.form->PageControlMenu->currentWidget(), w.form->TabSheetCONTACTS);
    QCOMPARE(w.find<QComboBox>("ComboBox_Contact_Group")->currentText(), QStringLiteral("am"));
    QCOMPARE(w.shown(), (QStringList { "Dario", "Elena" }));
}
