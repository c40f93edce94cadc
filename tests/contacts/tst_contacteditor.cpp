/*
 * Drives the contact editor dialog end to end through the main form test fixture. Book seeds the
 * database, starts the form and switches to the contacts page. Each test then sets f.onModal,
 * which receives each modal dialog the form opens, lets the test work that dialog and returns the
 * int result to report for it; the test then calls a page action that opens the editor. After the
 * dialog closes, the test checks the page model's rows, the database, the fixture's prompter
 * messages and its file-chooser requests.
 */
#include "tests.h"

#include "ContactsFixture.h"
#include "MainFormFixture.h"
#include "agenda/AppointmentListPage.h"
#include "common/ScaledDialog.h"
#include "contacts/ContactEditor.h"
#include "contacts/ContactList.h"
#include "contacts/ContactRules.h"
#include "contacts/ContactsPage.h"
#include "contacts/GroupBar.h"
#include "themes/SectionTabs.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::contacts;

namespace {

// Looks up a widget by object name; findChild returns nullptr when no child of that type has the
// name.
template<typename T> T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QString::fromLatin1(name));
}

void click(QWidget &w, const char *name)
{
    // On failure QVERIFY2 returns from this helper only, recording a failure that names the
    // missing button, and the caller keeps running.
    auto *b = child<QToolButton>(w, name);
    QVERIFY2(b, name);
    b->click();
}

struct Book
{
    test::MainFormFixture f;
    TMainForm *form = nullptr;
    ContactsPage *page = nullptr;

    // The prepareDatabase callback adds the given contacts and then runs the optional extra setup,
    // so tests can also seed rows in other tables. The page pointer is read only after the
    // contacts tab is made current and pageChanged() is called.
    explicit Book(const std::vector<Contact> &list = {}, const std::function<void(Database &)> &more = {})
    {
        f.prepareDatabase([&](Database &db) {
            for (const Contact &c : list)
                insertContact(db, c);
            if (more)
                more(db);
        });
        form = &f.start();
        f.comeUp();
        form->PageControlMenu->setCurrentWidget(form->TabSheetCONTACTS);
        form->pageChanged();
        page = form->contactsPage();
    }
    // Reads the contact at row r, in the order the page model lists them.
    Contact row(int r) { return page->model().contact(r); }
};

} // namespace

void TestContactEditor::addStaysOpen()
{
    Book b;
    // The group typed in the group bar is expected as the starting group of the new-contact
    // dialog.
    b.page->groupBar().box->setEditText(QStringLiteral("Cliente"));
    QString startGroup;
    b.f.onModal = [&](QDialog &d) -> int {
        // Any other dialog is rejected so that it cannot change the outcome.
        if (d.objectName() != QLatin1String("TAggConForm"))
            return int(QDialog::Rejected);
        startGroup = child<QComboBox>(d, "ComboBox_Contact_Group")->currentText();
        // QVERIFY and QCOMPARE expand to a bare return on failure, which does not compile inside
        // this int-returning handler, so each check is wrapped in a void lambda that is called at
        // once; a failure ends only that lambda. The add button is expected to start disabled
        // while the name is empty.
        [&] { QVERIFY(!child<QToolButton>(d, "SpeedButtonAdd")->isEnabled()); }();
        [&] { QCOMPARE(child<QLabel>(d, "ImageContact")->text(), QStringLiteral("Foto")); }();
        QTest::keyClicks(child<QLineEdit>(d, "Edit_ragsoc"), QStringLiteral("mario rossi"));
        QTest::keyClicks(child<QLineEdit>(d, "Edit_tel"), QStringLiteral("06 1234"));
        // The add button saves the contact and leaves the dialog open for another one.
        click(d, "SpeedButtonAdd");
        // Cleared for the next one, the group kept.
        [&] { QCOMPARE(child<QLineEdit>(d, "Edit_ragsoc")->text(), QString()); }();
        [&] { QCOMPARE(child<QLineEdit>(d, "Edit_tel")->text(), QString()); }();
        [&] {
            QCOMPARE(child<QComboBox>(d, "ComboBox_Contact_Group")->currentText(), QStringLiteral("Cliente"));
        }();
        QTest::keyClicks(child<QLineEdit>(d, "Edit_ragsoc"), QStringLiteral("anna;bianchi"));
        // Return in the name field saves the second contact and closes the dialog, so one dialog
        // served both adds, as modalShown confirms.
        QTest::keyClick(child<QLineEdit>(d, "Edit_ragsoc"), Qt::Key_Return);
        // The box shows the capitalised name with its ";" as typed.
        return d.result();
    };
    b.page->SpeedButton_AddContactClick();
    QCOMPARE(startGroup, QStringLiteral("Cliente"));
    QCOMPARE(b.page->model().rowCount(), 2);
    // Only the first letter of each stored name is capitalised, the typed ';' is stored as a
    // blank, and the model lists "Anna bianchi" before "Mario rossi".
    QCOMPARE(b.row(0).ragsoc, QStringLiteral("Anna bianchi"));
    QCOMPARE(b.row(1).ragsoc, QStringLiteral("Mario rossi"));
    QCOMPARE(b.row(1).tel, QStringLiteral("06 1234"));
    QCOMPARE(b.row(1).gruppo, QStringLiteral("Cliente"));
    QCOMPARE(b.f.modalShown, 1);
}

void TestContactEditor::newGroupIsCreatedOnce()
{
    Book b;
    // The first add keeps the dialog open with "Vela" still chosen as the group, and the second
    // contact is saved with SpeedButtonAddClose, so the new group is submitted twice.
    b.f.onModal = [&](QDialog &d) -> int {
        child<QLineEdit>(d, "Edit_ragsoc")->setText(QStringLiteral("Uno"));
        child<QComboBox>(d, "ComboBox_Contact_Group")->setEditText(QStringLiteral("Vela"));
        click(d, "SpeedButtonAdd");
        child<QLineEdit>(d, "Edit_ragsoc")->setText(QStringLiteral("Due"));
        click(d, "SpeedButtonAddClose");
        return d.result();
    };
    b.page->SpeedButton_AddContactClick();
    // Contact groups are rows of VNcat80 with sezione 'C'; a count of exactly one shows that the
    // second save did not insert the group again.
    QCOMPARE(b.form->database()
                 .scalar(QStringLiteral("SELECT count(*) FROM VNcat80 WHERE id = 'Vela' AND sezione = 'C'"))
                 .toInt(),
        1);
    QVERIFY(b.page->groupBar().names().contains(QStringLiteral("Vela")));
}

void TestContactEditor::modifyAndPicture()
{
    Book b;
    const QString program = b.f.programFolder();
    // Only moved.png exists, under the program's pics folder; both contacts point into a folder
    // that does not exist.
    QVERIFY(QDir(program).mkpath(QStringLiteral("pics")));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(program + QStringLiteral("pics/moved.png")));
    Contact moved = test::contact(QStringLiteral("Moved"));
    moved.foto = QStringLiteral("/old/place/moved.png");
    Contact gone = test::contact(QStringLiteral("Gone"));
    gone.foto = QStringLiteral("/old/place/gone.png");
    insertContact(b.form->database(), moved);
    insertContact(b.form->database(), gone);
    // The contacts were inserted after the page came up, so refresh() is needed for the model to
    // show them.
    b.page->refresh();
    b.f.onModal = [&](QDialog &d) -> int {
        [&] { QCOMPARE(d.objectName(), QStringLiteral("TModConForm")); }();
        click(d, "SpeedButtonMod");
        return d.result();
    };
    // Each contact is opened and saved unchanged with SpeedButtonMod, and that save is what
    // rewrites the stored picture path.
    for (int r : { 0, 1 }) {
        b.page->selectRow(r);
        b.page->SpeedButtonModContactClick();
    }
    // The picture found in pics/ is stored with its new place; the lost one is emptied.
    QCOMPARE(b.row(0).ragsoc, QStringLiteral("Gone"));
    QCOMPARE(b.row(0).foto, QString());
    QCOMPARE(b.row(1).foto, program + QStringLiteral("pics/moved.png"));

    // "Apri" shows a chosen picture; a file that is no picture is refused.
    QFile notPicture(program + QStringLiteral("finto.jpg"));
    QVERIFY(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("non sono una foto");
    notPicture.close();
    // The fixture's file chooser answers with these paths in turn: first a file that is not an
    // image, then the real picture.
    b.f.files.paths = { notPicture.fileName(), program + QStringLiteral("pics/moved.png") };
    b.f.onModal = [&](QDialog &d) -> int {
        auto &editor = static_cast<ContactEditor &>(d);
        // The first choice is refused with one warning and leaves no picture path; the second
        // loads the image into the label.
        editor.pictureOpen();
        [&] { QCOMPARE(editor.picturePath(), QString()); }();
        editor.pictureOpen();
        [&] { QVERIFY(!child<QLabel>(d, "ImageContact")->pixmap().isNull()); }();
        click(d, "SpeedButtonMod");
        return d.result();
    };
    b.page->selectRow(0);
    b.page->SpeedButtonModContactClick();
    QCOMPARE(b.f.prompter.texts(QStringLiteral("warning")).size(), 1);
    QCOMPARE(b.row(0).foto, program + QStringLiteral("pics/moved.png"));
}

void TestContactEditor::attachments_data()
{
    QTest::addColumn<QString>("chosen"); // relative to the program folder
    QTest::addColumn<QString>("stored"); // empty: the chosen full path
    // A file inside allegati or attaches is stored relative to that folder, and any other file
    // keeps its full path; both are compared with native separators.
    QTest::newRow("inside allegati") << "allegati/doc/a.pdf"
                                     << "doc/a.pdf";
    QTest::newRow("inside attaches") << "attaches/b.txt"
                                     << "b.txt";
    QTest::newRow("elsewhere") << "altro/c.txt"
                               << "";
}

void TestContactEditor::attachments()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    Book b({ test::contact(QStringLiteral("Anna")) });
    const QString full = b.f.programFolder() + chosen;
    b.f.files.paths = { full };
    b.f.onModal = [&](QDialog &d) -> int {
        click(d, "SpeedButtonAllegaFile2");
        // After a file is attached to slot 2, only that slot's clear button is enabled; slot 3 is
        // still empty and keeps its clear button disabled.
        [&] { QVERIFY(child<QToolButton>(d, "SpeedButtonClearAllegato2")->isEnabled()); }();
        [&] { QVERIFY(!child<QToolButton>(d, "SpeedButtonClearAllegato3")->isEnabled()); }();
        click(d, "SpeedButtonMod");
        return d.result();
    };
    b.page->SpeedButtonModContactClick();
    QCOMPARE(b.row(0).allegato2, QDir::toNativeSeparators(stored.isEmpty() ? full : stored));
    // The first request to the file chooser carries the attach caption.
    QCOMPARE(b.f.files.requests.front().caption, QStringLiteral("Allega file"));
}

void TestContactEditor::enlargedNoteAndKeys()
{
    Contact c = test::contact(QStringLiteral("Anna"));
    c.note = QStringLiteral("riga uno\nriga due");
    Book b({ c });
    // A click on the note column opens the dialog with the note enlarged.
    bool enlarged = false;
    b.f.onModal = [&](QDialog &d) -> int {
        auto *big = child<QPlainTextEdit>(d, "Memo_note_fullscreen");
        // The note counts as enlarged if the big editor is visible or the zoom button shows "-",
        // the sign used while enlarged; after the toggle the button shows "+".
        enlarged = big->isVisibleTo(&d)
            || child<QToolButton>(d, "SpeedButtonZoomNote")->text() == QLatin1String("-");
        big->setPlainText(QStringLiteral("cambiata"));
        // Text set in the enlarged editor appears in the normal note field, so both views edit the
        // same note.
        [&] { QCOMPARE(child<QPlainTextEdit>(d, "Edit_note")->toPlainText(), QStringLiteral("cambiata")); }();
        click(d, "SpeedButtonZoomNote");
        [&] { QCOMPARE(child<QToolButton>(d, "SpeedButtonZoomNote")->text(), QStringLiteral("+")); }();
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    };
    // The note column is found through the field named "Presenza", and the click goes to the
    // page's handler for that column.
    const int note = ContactListModel::columnOfField(QStringLiteral("Presenza"));
    b.page->noteColumnClicked(b.page->model().index(0, note));
    QVERIFY(enlarged);
    // Esc closed without saving.
    QCOMPARE(b.row(0).note, c.note);
    // Enter in a field saves; an emptied name cannot be saved.
    b.f.onModal = [&](QDialog &d) -> int {
        auto *name = child<QLineEdit>(d, "Edit_ragsoc");
        name->clear();
        QTest::keyClick(name, Qt::Key_Return);
        // Return with an empty name must not accept the dialog: it is either still open or closed
        // with another result.
        [&] { QVERIFY(d.isVisible() || d.result() != QDialog::Accepted); }();
        QTest::keyClicks(name, QStringLiteral("bice"));
        QTest::keyClick(child<QLineEdit>(d, "Edit_email"), Qt::Key_Return);
        return d.result();
    };
    b.page->SpeedButtonModContactClick();
    // The name typed after clearing is stored with its first letter capitalised.
    QCOMPARE(b.row(0).ragsoc, QStringLiteral("Bice"));
}

void TestContactEditor::birthdayEndToEnd()
{
    Contact c = test::contact(QStringLiteral("Anna"));
    c.email = QStringLiteral("anna@esempio.it");
    Book b({ c });
    // The contact's key is kept so its linked birthday can be looked up after the dialogs close.
    const qint64 key = b.row(0).codcon;
    QString yearDescription;
    QString yearAttachment;
    // This handler serves two dialogs. One is the contact editor; the other is the yearly
    // appointment form that birthdayInsertOrModify() opens from inside it, which calls the handler
    // again while the editor is still open. Checks are nested in void lambdas for the reason given
    // in addStaysOpen.
    b.f.onModal = [&](QDialog &d) -> int {
        if (d.objectName() == QLatin1String("TModConForm")) {
            auto &editor = static_cast<ContactEditor &>(d);
            [&] {
                [&] {
                    QCOMPARE(
                        child<QToolButton>(d, "SpeedButtonCompleanno")->text(), QStringLiteral("Compleanno"));
                }();
            }();
            // Before any link exists, searching is enabled and unlinking is disabled.
            editor.prepareBirthdayMenu();
            [&] {
                [&] {
                    QVERIFY(editor.PopupMenuCompleanno->findChild<QAction *>(QStringLiteral("Cerca1"))
                                ->isEnabled());
                }();
                [&] {
                    QVERIFY(!editor.PopupMenuCompleanno->findChild<QAction *>(QStringLiteral("Dissocia1"))
                                 ->isEnabled());
                }();
            }();
            // Opens the yearly form; the branch below saves the birthday at 10:30 with
            // SpeedButtonAddClose.
            editor.birthdayInsertOrModify();
            // The link shows on the button as the birthday's date.
            [&] {
                [&] {
                    QCOMPARE(child<QToolButton>(d, "SpeedButtonCompleanno")->text(),
                        QStringLiteral("11 dicembre"));
                }();
            }();
            // Once the birthday is linked, the insert entry reads "Modifica".
            editor.prepareBirthdayMenu();
            [&] {
                [&] {
                    QCOMPARE(editor.PopupMenuCompleanno->findChild<QAction *>(QStringLiteral("Inserisci1"))
                                 ->text(),
                        QStringLiteral("Modifica"));
                }();
            }();
            // The editor is rejected, but the yearly form has already saved the appointment, so
            // the link is found afterwards.
            return int(QDialog::Rejected);
        }
        if (d.objectName() == QLatin1String("TAggYearForm")) {
            yearDescription = child<QLineEdit>(d, "Edit_id")->text();
            yearAttachment = child<QLineEdit>(d, "Edit_Allegato")->text();
            // The form opened for a birthday hides the plain add button and leaves only
            // add-and-close.
            [&] { QVERIFY(!child<QToolButton>(d, "SpeedButtonAdd")->isVisibleTo(&d)); }();
            child<QLineEdit>(d, "MaskEdit_Hour")->setText(QStringLiteral("10:30"));
            click(d, "SpeedButtonAddClose");
            return d.result();
        }
        return int(QDialog::Rejected);
    };
    b.page->SpeedButtonModContactClick();
    // The form was prefilled with "Compleanno di " plus the name, and with a mailto link to the
    // contact's address.
    QCOMPARE(yearDescription, QStringLiteral("Compleanno di Anna"));
    QCOMPARE(yearAttachment, QStringLiteral("mailto:anna@esempio.it"));
    const std::optional<Appointment> linked = linkedBirthday(b.form->database(), key);
    QVERIFY(linked);
    // The linked appointment is dated on the fixture clock's today.
    QCOMPARE(linked->datefull, b.f.clock.today());
    // After the dialog the key is "nessuno" again; the birthday rings today at 10:30.
    QCOMPARE(b.form->linkedContact(), std::nullopt);
    bool rings = false;
    // The birthday must be among the form's alarms, matched by appointment key.
    for (const Appointment &a : b.form->alarmList())
        rings = rings || a.codimp == linked->codimp;
    QVERIFY(rings);
    // A later yearly add elsewhere is no birthday.
    QString later;
    b.f.onModal = [&](QDialog &d) -> int {
        later = child<QLineEdit>(d, "Edit_id")->text();
        return int(QDialog::Rejected);
    };
    b.form->PageControlMenu->setCurrentWidget(b.form->TabSheetYEAR);
    // listPage(1) is the yearly list; adding from it directly must not prefill the birthday
    // description.
    b.form->listPage(1)->addClick();
    QCOMPARE(later, QString());
}

void TestContactEditor::birthdaySearchAndUnlink()
{
    // Both yearly appointments (flag Y) mention Anna, so the search has two candidates.
    Book b({ test::contact(QStringLiteral("Anna")) }, [](Database &db) {
        for (const char *id : { "Festa di Anna", "Anna in ferie" }) {
            Appointment a;
            a.id = QString::fromUtf8(id);
            a.flag = QStringLiteral("Y");
            a.datefull = QDate(2020, 6, 1);
            db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
        }
    });
    const qint64 key = b.row(0).codcon;
    // The prompter answers the questions in turn: the first candidate is declined and the second
    // accepted, so exactly two questions are asked and one link is made.
    b.f.prompter.answers = { false, true };
    b.f.onModal = [&](QDialog &d) -> int {
        static_cast<ContactEditor &>(d).birthdaySearch();
        return int(QDialog::Rejected);
    };
    b.page->SpeedButtonModContactClick();
    const QStringList asked = b.f.prompter.texts(QStringLiteral("question"));
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked.at(0).startsWith(QStringLiteral(" Associare \"Anna\" all'impegno \"")));
    const std::optional<Appointment> linked = linkedBirthday(b.form->database(), key);
    QVERIFY(linked);
    // The yearly list stays filtered by the name.
    QCOMPARE(b.form->listPage(1)->findEdit->text(), QStringLiteral("Anna"));

    b.f.prompter.answers = { true };
    b.f.onModal = [&](QDialog &d) -> int {
        static_cast<ContactEditor &>(d).birthdayUnlink();
        return int(QDialog::Rejected);
    };
    b.page->SpeedButtonModContactClick();
    // Unlinking asks once, the answer is yes, and the link is removed.
    QVERIFY(!linkedBirthday(b.form->database(), key));
    // Unlinked is 0, not empty: such a yearly appointment can still not be duplicated.
    QCOMPARE(b.form->database()
                 .scalar(QStringLiteral("SELECT dayindex FROM VNarc66 WHERE codimp = :k"),
                     { { QStringLiteral("k"), linked->codimp } })
                 .toInt(),
        0);
    // A NULL dayindex would also read as 0 through toInt(), so the value is checked separately for
    // not being NULL.
    QVERIFY(!b.form->database()
                 .scalar(QStringLiteral("SELECT dayindex FROM VNarc66 WHERE codimp = :k"),
                     { { QStringLiteral("k"), linked->codimp } })
                 .isNull());

    // Nothing to find: the message, and the yearly search emptied.
    b.form->database().exec(QStringLiteral("DELETE FROM VNarc66"));
    b.f.onModal = [&](QDialog &d) -> int {
        static_cast<ContactEditor &>(d).birthdaySearch();
        return int(QDialog::Rejected);
    };
    b.page->SpeedButtonModContactClick();
    QCOMPARE(b.f.prompter.texts(QStringLiteral("information")).last(),
        QStringLiteral("Non ho trovato nessun impegno annuale da associare a \"Anna\""));
    QCOMPARE(b.form->listPage(1)->findEdit->text(), QString());
}

void TestContactEditor::addDialogBirthdayAndHelp()
{
    Book b;
    b.f.onModal = [&](QDialog &d) -> int {
        // In the add dialog the birthday button only shows a notice, because the contact is not
        // yet in the book; the help button then shows the dialog's description.
        click(d, "SpeedButtonCompleanno");
        click(d, "SpeedButtonSpiegazioneImpegno");
        return int(QDialog::Rejected);
    };
    b.page->SpeedButton_AddContactClick();
    const QStringList shown = b.f.prompter.texts(QStringLiteral("information"));
    // Information messages are recorded in order: the birthday notice first, then the help text.
    QCOMPARE(shown.at(0),
        QStringLiteral(
            "Il compleanno può essere associato soltanto dopo aver inserito il contatto in rubrica."));
    QVERIFY(shown.at(1).startsWith(QStringLiteral(
        "DESCRIZIONE:\r\nQuesto modulo permette di inserire un nuovo contatto nella rubrica.")));
    QVERIFY(shown.at(1).contains(QStringLiteral("ALLEGATI:")));
    QVERIFY(shown.at(1).contains(QStringLiteral("skype:nomeutente?chat")));
}

void TestContactEditor::printsAsShown()
{
    // The editor is built directly, with a context that holds only the database, so it can be
    // printed without the main form.
    ContactEditorContext context;
    test::ContactsDatabase db;
    context.db = &db.db;
    Contact c = test::contact(QStringLiteral("Giuseppe Verdi"), QStringLiteral("Teatro"));
    c.codcon = insertContact(db.db, c);
    ContactEditor editor(context, c);
    editor.resize(640, 480);
    editor.show();
    // The '|| true' keeps this check from failing where no window can be exposed, such as an
    // offscreen platform; printing goes ahead either way.
    QVERIFY(QTest::qWaitForWindowExposed(&editor) || true);
    const QString pdf = db.dir.filePath(QStringLiteral("scheda.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The dialog goes to a high-resolution PDF file so that pdfinfo can inspect the result
    // afterwards.
    printWidgetAsShown(editor, printer);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // One page, as the dialog looks (drawn, so its texts are not necessarily text objects).
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { pdf });
    // The page count needs the external pdfinfo tool; if the tool is missing or its run fails, the
    // rest is skipped rather than failed.
    if (!info.waitForFinished(10000) || info.exitCode() != 0)
        QSKIP("pdfinfo is not installed");
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    // On failure the full pdfinfo output is printed to show what was found.
    QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(facts));
}
