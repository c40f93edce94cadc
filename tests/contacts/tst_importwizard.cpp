/*
 * Drives the contacts page's export menu and the TImportContactForm import wizard end to end
 * through a MainFormFixture whose clock, file dialogs and prompter are scripted. Book seeds the
 * database with given contacts, starts the main form on the contacts tab and offers helpers to
 * list names in codcon order and to write or read files in the program folder. Its wizard helper
 * catches the modal dialog, runs the test body inside it, then rejects it. The export tests check
 * the suggested file names, which are built from the clock and the filter, along with file
 * contents and error messages. The import tests cover CSV encodings and separators, column
 * mapping, modes, cancelling, undo and vCard input.
 */
#include "tests.h"

#include "ContactsFixture.h"
#include "MainFormFixture.h"
#include "contacts/ContactList.h"
#include "contacts/ContactRules.h"
#include "contacts/ContactsPage.h"
#include "contacts/GroupBar.h"
#include "contacts/TImportContactForm.h"
#include "contacts/VCard.h"
#include "themes/SectionTabs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::contacts;

namespace {

struct Book
{
    // Owns the whole fixture; form and page point into it and are set only by the constructor.
    test::MainFormFixture f;
    // Left null until start returns.
    TMainForm *form = nullptr;
    ContactsPage *page = nullptr;

    explicit Book(const std::vector<Contact> &list)
    {
        // Contacts are inserted before start, so the page finds them when it first loads.
        f.prepareDatabase([&](Database &db) {
            for (const Contact &c : list)
                insertContact(db, c);
        });
        // The fixed time is the source of every timestamp below, for example
        // Amico-2024-03-05-14-07-09.csv and the default import group Importati-2024-03-05.
        f.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        f.shell.desktop = f.programFolder();
        form = &f.start();
        f.comeUp();
        form->PageControlMenu->setCurrentWidget(form->TabSheetCONTACTS);
        form->pageChanged();
        page = form->contactsPage();
    }
    Database &db() { return form->database(); }
    QStringList names()
    {
        QStringList out;
        // Ordered by codcon so the lists compare in a stable order, with imported rows after the
        // seeded ones.
        QSqlQuery q = db().select(QStringLiteral("SELECT ragsoc FROM VNcon63 ORDER BY codcon"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Returns the full path, which the tests pass to loadFile or queue as a file dialog answer.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = f.programFolder() + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    QByteArray read(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Opens the wizard and hands it to `drive`; the wizard is closed afterwards.
    void wizard(const std::function<void(TImportContactForm &)> &drive)
    {
        // Set only when the modal dialog is the import form, so a different dialog fails the check
        // after the click.
        bool shown = false;
        // Returning Rejected after drive closes the wizard, so any state it left behind is checked
        // after it is gone.
        f.onModal = [&](QDialog &d) -> int {
            if (auto *w = qobject_cast<TImportContactForm *>(&d)) {
                shown = true;
                drive(*w);
            }
            return QDialog::Rejected;
        };
        // This page button opens the wizard; the fixture's onModal hook receives it instead of a
        // real modal loop.
        page->SpeedButtonVMC->click();
        QVERIFY(shown);
    }
};

// Strings go through fromUtf8, so accented literals such as "Bò" keep their letters.
Contact person(const char *name, const char *tel = "", const char *group = "")
{
    Contact c = test::contact(QString::fromUtf8(name), {}, QString::fromUtf8(group));
    c.tel = QString::fromUtf8(tel);
    return c;
}

} // namespace

void TestImportWizard::exportMenuAndFiles()
{
    // "Anna; Bò" contains the CSV separator; the expected line "Anna  Bò" shows the semicolon
    // written as a space, giving two spaces.
    Book b({ person("Zeno", "1", "Amico"), person("Anna; Bò", "2", "Amico"), person("Carlo", "3") });
    QVERIFY(b.page->PopupMenuExpContact);
    QStringList items;
    for (QAction *a : b.page->PopupMenuExpContact->actions())
        items << a->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(items,
        (QStringList { "ExportContactCompleto=CSV completo", "ExportContactSpezzatino=CSV spezzettato [Beta]",
            "ExportContactVCard=vCard" }));

    // The group filter and the order of the page: what the grid shows, as it shows it.
    b.page->groupBar().box->setEditText(QStringLiteral("Amico"));
    // boxChanged is called after setEditText to apply the filter; Amico keeps Zeno and Anna, and
    // the file lists them as the grid sorts them, Anna first.
    b.page->groupBar().boxChanged();
    // Row 1 is selected before the export, and the check afterwards expects row 0 to be current.
    b.page->selectRow(1);
    const QString path = b.f.programFolder() + QStringLiteral("scelto");
    // The queued path answers the next save dialog; it has no extension, and the file is then read
    // at path plus ".csv".
    b.f.files.paths.push_back(path);
    b.page->findChild<QAction *>(QStringLiteral("ExportContactCompleto"))->trigger();
    QCOMPARE(b.f.files.requests.back().caption, QStringLiteral("Esporta contatti"));
    // The suggestion is the filter text followed by the clock, in the program folder.
    QCOMPARE(
        b.f.files.suggestions.back(), b.f.programFolder() + QStringLiteral("Amico-2024-03-05-14-07-09.csv"));
    QCOMPARE(QString::fromUtf8(b.read(path + QStringLiteral(".csv"))),
        completeHeader().join(QLatin1Char(';'))
            + QStringLiteral("\r\nAnna  Bò;;2;;;;;;;;Amico\r\nZeno;;1;;;;;;;;Amico\r\n"));
    QCOMPARE(b.page->currentRow(), 0);

    // Split layout with an empty filter; the existing file is replaced only after the question.
    b.page->groupBar().clearClick();
    // This path already exists, so the export asks first; the queued false keeps the earlier file,
    // which still has Amico and lacks Carlo.
    b.f.files.paths.push_back(path + QStringLiteral(".csv"));
    b.f.prompter.answers.push_back(false);
    b.page->findChild<QAction *>(QStringLiteral("ExportContactSpezzatino"))->trigger();
    QCOMPARE(b.f.files.suggestions.back(),
        b.f.programFolder() + QStringLiteral("Contatti-spezzettati-2024-03-05-14-07-09.csv"));
    QVERIFY(b.read(path + QStringLiteral(".csv")).contains("Amico"));
    QVERIFY(!b.read(path + QStringLiteral(".csv")).contains("Carlo"));

    // A folder that does not exist: a message naming the file.
    b.f.prompter.clear();
    // The folder "manca" does not exist, so a single error names the file.
    b.f.files.paths.push_back(b.f.programFolder() + QStringLiteral("manca/x.csv"));
    b.page->findChild<QAction *>(QStringLiteral("ExportContactCompleto"))->trigger();
    QCOMPARE(b.f.prompter.texts(QStringLiteral("error")).size(), 1);
    QVERIFY(b.f.prompter.texts(QStringLiteral("error")).first().contains(QStringLiteral("manca/x.csv")));
}

void TestImportWizard::vcardExportWithPicture()
{
    // Two phone numbers held in one field, which must round-trip as one string.
    Contact anna = person("Anna Bò", "06 1, 06 2");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    Book b({ anna });
    QDir().mkpath(b.f.programFolder() + QStringLiteral("pics"));
    const QString picture = b.f.programFolder() + QStringLiteral("pics/anna.png");
    QVERIFY(image.save(picture));
    // The photo path is set on the stored row and the page refreshed, so the exported model
    // carries the picture.
    Contact stored = b.page->model().contact(0);
    stored.foto = picture;
    updateContact(b.db(), stored);
    b.page->refresh();
    // "rubrica" gets ".vcf" added; the suggestion uses the generic Contatti prefix.
    b.f.files.paths.push_back(b.f.programFolder() + QStringLiteral("rubrica"));
    b.page->findChild<QAction *>(QStringLiteral("ExportContactVCard"))->trigger();
    QCOMPARE(b.f.files.suggestions.back(),
        b.f.programFolder() + QStringLiteral("Contatti-2024-03-05-14-07-09.vcf"));
    const QByteArray written = b.read(b.f.programFolder() + QStringLiteral("rubrica.vcf"));
    // The picture is embedded as a base64 data URI; readVCards must give back the exact bytes of
    // the PNG file.
    QVERIFY(written.contains("PHOTO:data:image/png;base64,"));
    const std::vector<VCardEntry> read = readVCards(written);
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read[0].contact.tel, QStringLiteral("06 1, 06 2"));
    QCOMPARE(read[0].photo, b.read(picture));
}

void TestImportWizard::stepsAndOwnExport()
{
    Book b({ person("Anna", "1"), person("Bruno") });
    // The file is written in the program's own Complete layout, so the wizard recognises its
    // header and maps the columns itself.
    const QString path = b.write(QStringLiteral("nostro.csv"),
        contactsCsv(ExportLayout::Complete,
            { person("Anna", "1"), person("Carla", "3", "Vicini"), person("Società Bò", "4") }));
    b.wizard([&](TImportContactForm &w) {
        QVERIFY(!w.ButtonStep2->isEnabled());
        QVERIFY(w.ButtonImportContact->isHidden());
        // The default import group comes from the clock's date.
        QCOMPARE(w.ComboBox_Contact_Group->currentText(), QStringLiteral("Importati-2024-03-05"));
        QCOMPARE(w.MemoDescMod->toPlainText(), importModeDescription(ImportMode::IgnoreDuplicates));
        b.f.files.paths.push_back(path);
        w.ButtonLoadCSV->click();
        QCOMPARE(w.EditFileName->text(), path);
        // The count of 4 includes the header line, while the preview shows the 3 records across
        // the layout's 11 columns.
        QCOMPARE(w.LabelLoadStatus->text(), QStringLiteral("Contatti nel file: 4"));
        QCOMPARE(w.ComboBoxEncoding->currentText(), QStringLiteral("UTF-8"));
        QCOMPARE(w.StringGridImportPreview->model()->rowCount(), 3);
        QCOMPARE(w.StringGridImportPreview->model()->columnCount(), 11);
        QCOMPARE(w.StringGridImportPreview->model()->headerData(1, Qt::Horizontal).toString(),
            QStringLiteral("Società"));
        // Recognised: mapped, header skipped, mode 0.
        QCOMPARE(w.mappingBox[TGroup][0]->currentText(), QStringLiteral("Gruppo"));
        QVERIFY(w.CheckBoxSaltaPrima->isChecked());
        QVERIFY(w.ButtonStep2->isEnabled());
        w.ButtonStep2Click();
        QVERIFY(!w.ButtonStep2->isEnabled());
        QVERIFY(w.ButtonStep1->isEnabled());
        // In IgnoreDuplicates mode Anna is already stored, so 1 is left as it is and 2 are
        // inserted; CreateNew counts all 3.
        QVERIFY(w.LabelPiano->text().contains(QStringLiteral("contatti da inserire: 2")));
        QVERIFY(w.LabelPiano->text().contains(QStringLiteral("lasciati come sono: 1")));
        // The report follows the mode.
        w.ComboBoxModalita->setCurrentIndex(int(ImportMode::CreateNew));
        QVERIFY(w.LabelPiano->text().contains(QStringLiteral("contatti da inserire: 3")));
        w.ComboBoxModalita->setCurrentIndex(int(ImportMode::IgnoreDuplicates));
        // Step 2 does not close on Esc or Enter.
        bool closed = false;
        QObject::connect(&w, &QDialog::finished, &w, [&closed] { closed = true; });
        // Esc and Return are sent straight to the dialog; finished must never fire during step 2.
        for (int key : { int(Qt::Key_Escape), int(Qt::Key_Return) }) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&w, &press);
        }
        QVERIFY(!closed);

        w.ButtonImportContactClick();
        QCOMPARE(w.Label_inseriti->text(), QStringLiteral("2"));
        QCOMPARE(w.Label_inseriti_titolo->text(), QStringLiteral("Contatti importati"));
        // Green marks a completed import; an interrupted one shows red.
        QCOMPARE(w.Label_inseriti->palette().color(QPalette::Window), QColor(0, 0x80, 0));
        // Anna is not duplicated, and Carla and Società Bò follow the seeded rows in codcon order.
        QCOMPARE(b.names(), (QStringList { "Anna", "Bruno", "Carla", "Società Bò" }));
        QCOMPARE(b.page->model().rowCount(), 4);
        // A group name read from the file is stored in the row but makes no group.
        QVERIFY(!b.page->groupBar().names().contains(QStringLiteral("Vicini")));

        // The same file again: asked; No writes nothing.
        b.f.prompter.answers.push_back(false);
        // Importing the same file again asks first; the queued false leaves the table as it was.
        w.ButtonImportContactClick();
        QVERIFY(b.f.prompter.texts(QStringLiteral("question"))
                    .last()
                    .startsWith(QStringLiteral("Vuoi importare nuovamente")));

        // Undo, asked first.
        QVERIFY(!w.ButtonAnnullaImport->isHidden());
        // The undo button shows after an import; a yes removes the imported rows and hides it
        // again.
        b.f.prompter.answers.push_back(true);
        w.ButtonAnnullaImportClick();
        QCOMPARE(b.names(), (QStringList { "Anna", "Bruno" }));
        QVERIFY(w.ButtonAnnullaImport->isHidden());
    });
}

void TestImportWizard::spreadsheetFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("encoding");

    // Written as spreadsheets write them: quoted fields with the separator and line breaks.
    const QString text = QStringLiteral("Cognome;Nome;Indirizzo;Telefono\r\n"
                                        "Bò;Niccolò;\"Via Roma 1; Milano\";06 1\r\n"
                                        "\"Società \"\"Alfa\"\"\";;\"Piazza Duomo 2\r\nFirenze\";\r\n");
    // The shared text holds a field containing the separator, a field with doubled quotes, and a
    // quoted field with a line break, so it has 3 records on 4 lines; this row puts a UTF-8 byte
    // order mark in front.
    QTest::newRow("UTF-8 with mark, CR LF") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << ";"
                                            << "UTF-8";
    // With LF only, the line break inside the quoted field becomes LF as well.
    QTest::newRow("UTF-8, LF") << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8()
                               << ";"
                               << "UTF-8";
    // Each code unit becomes one byte; for ò and à the Windows-1252 bytes equal the code units,
    // and with no mark the encoding must be detected.
    QByteArray latin;
    for (QChar c : text)
        latin.append(char(c.unicode()));
    QTest::newRow("Windows-1252, CR LF") << latin << ";"
                                         << "Windows-1252";
    // UTF-16 little endian: the FF FE mark, then each unit low byte first; separators become
    // commas, including the one inside "Via Roma 1; Milano".
    QByteArray le("\xFF\xFE", 2);
    const QString commas = QString(text).replace(QLatin1Char(';'), QLatin1Char(','));
    for (QChar c : commas)
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QTest::newRow("UTF-16 with mark, comma") << le << ","
                                             << "UTF-16";
}

void TestImportWizard::spreadsheetFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, separator);
    QFETCH(QString, encoding);
    Book b({});
    const QString path = b.write(QStringLiteral("foglio.csv"), bytes);
    b.wizard([&](TImportContactForm &w) {
        // The separator is set before loadFile, which reads the file with it.
        w.ComboBoxDelimiter->setCurrentText(separator);
        w.loadFile(path);
        QCOMPARE(w.ComboBoxEncoding->currentText(), encoding);
        // 3 counts the header and two records; the quoted line break does not start a new record.
        QCOMPARE(w.LabelLoadStatus->text(), QStringLiteral("Contatti nel file: 3"));
        w.ButtonStep2Click();
        w.mappingBox[TName][0]->setCurrentIndex(0); // Cognome, then Nome
        // Two boxes for the name column join their values with a space, so Bò and Niccolò become
        // "Bò Niccolò", and an empty Nome leaves a trailing space after Società "Alfa".
        w.mappingBox[TName][1]->setCurrentIndex(1);
        w.mappingBox[TAddress][0]->setCurrentIndex(2);
        w.mappingBox[TTel][0]->setCurrentIndex(3);
        // Skips the header line, which would otherwise become a contact.
        w.CheckBoxSaltaPrima->setChecked(true);
        w.ButtonImportContactClick();
    });
    QSqlQuery q = b.db().select(QStringLiteral("SELECT ragsoc, indirizzo, tel FROM VNcon63 ORDER BY codcon"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|')
                + q.value(2).toString();
    // The line break inside the field is stored as the file wrote it: CR LF in every variant
    // except the LF-only UTF-8 one.
    QString address2 = QStringLiteral("Piazza Duomo 2\r\nFirenze");
    if (encoding == QLatin1String("UTF-8") && !bytes.contains('\r'))
        address2 = QStringLiteral("Piazza Duomo 2\nFirenze");
    QCOMPARE(rows,
        (QStringList { QStringLiteral("Bò Niccolò|Via Roma 1%1 Milano|06 1").arg(separator),
            QStringLiteral("Società \"Alfa\" |%1|").arg(address2) }));
}

void TestImportWizard::escKeepsRowsWritten()
{
    Book b({});
    QByteArray file;
    // Thirty single-column lines with no header, each one a contact.
    for (int i = 1; i <= 30; ++i)
        file += "Nome " + QByteArray::number(i) + "\r\n";
    const QString path = b.write(QStringLiteral("tanti.csv"), file);
    b.wizard([&](TImportContactForm &w) {
        w.loadFile(path);
        w.ButtonStep2Click();
        w.mappingBox[TName][0]->setCurrentIndex(0);
        // postEvent queues the Esc, so the wizard sees it only when the import next processes
        // events, not inside this signal.
        QObject::connect(&w, &TImportContactForm::rowHandled, &w, [&w](int index, int) {
            if (index == 5)
                QCoreApplication::postEvent(
                    &w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
        w.ButtonImportContactClick();
        // Red marks an import stopped by Esc.
        QCOMPARE(w.Label_inseriti->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
    });
    // The Esc pressed during row 6 is seen before row 7: six rows stay.
    QCOMPARE(b.names().size(), 7 - 1);
    // The page reloads, so it shows the six stored rows.
    QCOMPARE(b.page->model().rowCount(), 6);
}

void TestImportWizard::messagesAndGroup()
{
    Book b({ person("Anna", "", "Amico") });
    const QString path = b.write(QStringLiteral("corto.csv"), "x;Anna;1\r\nx;Bruno;2\r\nx\r\nx;Dora;4\r\n");
    b.wizard([&](TImportContactForm &w) {
        w.loadFile(path);
        w.ButtonStep2Click();
        // Name not mapped.
        w.ButtonImportContactClick();
        QVERIFY(b.f.prompter.texts(QStringLiteral("plain"))
                    .last()
                    .startsWith(QStringLiteral("Devi associare almeno")));
        // The delete-all warning when ticked with the mouse only.
        w.CheckBoxDelete->click();
        // Ticking the box with a click shows the warning; unticking it shows nothing, as the
        // unchanged count proves.
        QVERIFY(b.f.prompter.texts(QStringLiteral("plain")).last().startsWith(QStringLiteral("Immagino")));
        const int shown = int(b.f.prompter.shown.size());
        w.CheckBoxDelete->click();
        QCOMPARE(int(b.f.prompter.shown.size()), shown);
        // Mode 3 with "Aggiungi gruppo"; the short line 3 stops the run after two rows.
        w.mappingBox[TName][0]->setCurrentIndex(1);
        w.mappingBox[TTel][0]->setCurrentIndex(2);
        // Merge with the assign-group box ticked enables the group box, and the plan already warns
        // about the short row 3.
        w.ComboBoxModalita->setCurrentIndex(int(ImportMode::Merge));
        w.CheckBox_AssegnaGruppo->setChecked(true);
        QVERIFY(w.ComboBox_Contact_Group->isEnabled());
        QVERIFY(w.LabelPiano->text().contains(QStringLiteral("La riga 3")));
        // The run stops with an error at row 3, so Dora is never read and 2 rows are counted; the
        // title mentions updates because the mode is Merge.
        w.ButtonImportContactClick();
        QVERIFY(b.f.prompter.texts(QStringLiteral("error")).last().contains(QStringLiteral("La riga 3")));
        QCOMPARE(w.Label_inseriti->text(), QStringLiteral("2"));
        QCOMPARE(w.Label_inseriti_titolo->text(), QStringLiteral("Contatti importati e/o aggiornati"));
    });
    QCOMPARE(b.names(), (QStringList { "Anna", "Bruno" }));
    QSqlQuery q = b.db().select(QStringLiteral("SELECT gruppo FROM VNcon63 ORDER BY codcon"));
    QStringList groups;
    while (q.next())
        groups << q.value(0).toString();
    // Anna was merged, so the import group is appended to her "Amico" after a space; the new Bruno
    // gets the group alone.
    QCOMPARE(groups, (QStringList { "Amico Importati-2024-03-05", "Importati-2024-03-05" }));
    // The added group is a group now; the page shows every contact.
    QVERIFY(b.page->groupBar().names().contains(QStringLiteral("Importati-2024-03-05")));
    // The filter is not narrowed to the new group, so both contacts show.
    QCOMPARE(b.page->model().rowCount(), 2);
}

void TestImportWizard::vcardThroughTheWizard()
{
    Book b({ person("Zoë Ferri") });
    // The first card has an email, a full birthday and a base64 PNG photo; the second has a cell
    // number and a birthday without a year.
    const QString path = b.write(QStringLiteral("telefono.vcf"),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë Ferri\r\nEMAIL:zoe@ferri.it\r\nBDAY:1990-01-02\r\n"
        "PHOTO;ENCODING=b;TYPE=PNG:"
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\r\n"
        "END:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ugo Bò\r\nTEL;TYPE=CELL:333\r\nBDAY:--0704\r\nEND:VCARD\r\n");
    b.wizard([&](TImportContactForm &w) {
        w.loadFile(path);
        // A vCard file has no separator, so its box is disabled.
        QVERIFY(!w.ComboBoxDelimiter->isEnabled());
        QCOMPARE(w.StringGridImportPreview->model()->rowCount(), 2);
        w.ButtonStep2Click();
        // Step 2 starts in IgnoreDuplicates; Merge makes the stored Zoë Ferri take the card's
        // fields.
        QCOMPARE(ImportMode(w.ComboBoxModalita->currentIndex()), ImportMode::IgnoreDuplicates);
        w.ComboBoxModalita->setCurrentIndex(int(ImportMode::Merge));
        // One question is expected, about creating birthdays, and it is answered yes.
        b.f.prompter.answers.push_back(true); // the birthdays
        w.ButtonImportContactClick();
        QCOMPARE(b.f.prompter.texts(QStringLiteral("question")).size(), 1);
        QCOMPARE(w.Label_inseriti->text(), QStringLiteral("2"));
    });
    QSqlQuery q = b.db().select(QStringLiteral("SELECT * FROM VNcon63 ORDER BY codcon"));
    std::vector<Contact> rows;
    while (q.next())
        rows.push_back(contactFromQuery(q));
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].email, QStringLiteral("zoe@ferri.it"));
    // The embedded photo is written as a file under the program folder's pics folder, and the row
    // stores its path.
    QCOMPARE(QFileInfo(rows[0].foto).dir().path(), b.f.programFolder() + QStringLiteral("pics"));
    QVERIFY(QFileInfo::exists(rows[0].foto));
    // A TEL with TYPE=CELL goes into the mobile field.
    QCOMPARE(rows[1].mobile, QStringLiteral("333"));
    QCOMPARE(linkedBirthday(b.db(), rows[0].codcon)->datefull, QDate(1990, 1, 2));
    // A birthday with no year, "--0704", takes its year from the fixture clock, 2024.
    QCOMPARE(linkedBirthday(b.db(), rows[1].codcon)->datefull, QDate(2024, 7, 4));
}
