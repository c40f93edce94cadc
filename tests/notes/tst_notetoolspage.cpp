#include "NotesFixture.h"
#include "tests.h"

#include "notes/NoteTools.h"
#include "themes/Colour.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <unistd.h>

using namespace vellamora;
using namespace vellamora::notes;
using vellamora::test::NotesFixture;

namespace {

// NotesFixture with one note titled "Nota". The note is added before start(), so the page lists it
// as its only row.
struct OneNote : NotesFixture
{
    explicit OneNote(const QString &text = QStringLiteral("uno"))
    {
        key = add(QStringLiteral("Nota"), text);
        start();
    }
    qint64 key = 0;
};

// Selects length characters from from. The anchor is set first, then the cursor moves with
// KeepAnchor, so the selection runs forward.
void selectText(QPlainTextEdit *editor, int from, int length)
{
    QTextCursor c(editor->document());
    c.setPosition(from);
    c.setPosition(from + length, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

// Returns an empty array when the file cannot be opened, so a missing export compares unequal to
// the expected bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The find button is only checked to open FindDialog1. The search itself is driven through
// FindDialog1Find.
void TestNoteToolsPage::findOnPage()
{
    OneNote f(QStringLiteral("casa casa"));
    NotesPage &p = *f.page;
    QTest::mouseClick(p.SpeedButtonFind, Qt::LeftButton);
    auto *dialog = p.findChild<QDialog *>(QStringLiteral("FindDialog1"));
    QVERIFY(dialog && dialog->isVisible());
    dialog->close();
    p.Editor->moveCursor(QTextCursor::Start);
    // From the start the match at 0 is skipped, because the search starts after the caret
    // character, so "CASA" selects the second word at 5. Searching again finds nothing more, shows
    // the end message and leaves the selection where it was.
    p.FindDialog1Find(QStringLiteral("CASA"));
    QCOMPARE(p.Editor->textCursor().selectionStart(), 5);
    QCOMPARE(p.Editor->textCursor().selectedText(), QStringLiteral("casa"));
    p.FindDialog1Find(QStringLiteral("casa"));
    QCOMPARE(f.prompter.texts(QStringLiteral("plain")),
        QStringList { QStringLiteral("Ho finito la ricerca di \"casa\"") });
    QCOMPARE(p.Editor->textCursor().selectionStart(), 5);
}

// The DataShot setting is a date format. The stamp goes on a new line after the text, followed by
// " - " and the time, and it counts as an edit: the update button turns on and restore stays off.
void TestNoteToolsPage::dateStamp()
{
    OneNote f;
    NotesPage &p = *f.page;
    f.db.update(
        QStringLiteral("VNset63"), { { QStringLiteral("DataShot"), QStringLiteral("dddd d mmmm yyyy") } });
    QTest::mouseClick(p.SpeedButtonAggData, Qt::LeftButton);
    QCOMPARE(p.Editor->toPlainText(), QStringLiteral("uno\nmartedì 5 marzo 2024 - 14.07.09"));
    QVERIFY(p.SpeedButtonUpdate->isEnabled());
    QVERIFY(!p.SpeedButtonRestoreNote->isEnabled());
}

void TestNoteToolsPage::statisticsOnPage()
{
    // The stored "ab\r\nc" gives 2 lines and 3 characters. The quick count of 7 adds 2 for each
    // line.
    OneNote f(QStringLiteral("ab\r\nc"));
    NotesPage &p = *f.page;
    p.quickStatisticsClick();
    p.advancedStatisticsClick();
    QCOMPARE(f.prompter.texts(QStringLiteral("plain")),
        (QStringList { QStringLiteral("Righe: 2\r\nCaratteri (spazi inclusi): 7"),
            QStringLiteral(
                "== Statistiche del documento ==\r\n\r\nRighe: 2\r\n\r\nCaratteri (spazi inclusi): "
                "3\r\n\r\nParole: 2\n") }));
    // Over 300 lines the advanced count asks first; No counts nothing.
    QStringList many;
    // 301 lines is one more than 300, so the advanced count asks first. The answers are used in
    // order: No shows nothing, and the next click is answered Yes and counts.
    for (int i = 0; i < 301; ++i)
        many << QStringLiteral("r");
    p.Editor->setPlainText(many.join(QLatin1Char('\n')));
    f.prompter.clear();
    f.prompter.answers = { false, true };
    p.advancedStatisticsClick();
    QCOMPARE(f.prompter.texts(QStringLiteral("question")), QStringList { longDocumentQuestion() });
    QVERIFY(f.prompter.texts(QStringLiteral("plain")).isEmpty());
    p.advancedStatisticsClick();
    QVERIFY(f.prompter.texts(QStringLiteral("plain")).first().contains(QStringLiteral("Righe: 301\r\n")));
    // With the automatic line break a wrapped paragraph counts once per shown line.
    f.db.update(QStringLiteral("VNset63"), { { QStringLiteral("breakline"), QStringLiteral("Y") } });
    p.applySettings();
    // Each of the 20 pieces is 67 characters long and the text has no line break, so only wrapping
    // splits it. processEvents lets the layout run before shownLines() reads it. Joining the shown
    // lines without separators must rebuild the text exactly.
    p.Editor->setPlainText(QString(60, QLatin1Char('x')).append(QStringLiteral(" parola")).repeated(20));
    QCoreApplication::processEvents();
    const QStringList lines = p.shownLines();
    QVERIFY(lines.size() > 1);
    QCOMPARE(lines.join(QString()), p.Editor->toPlainText());
}

// Each row gives the button, the programs the fake shell reports as installed, and the one
// expected to start (empty when none may start).
void TestNoteToolsPage::desktopPrograms_data()
{
    QTest::addColumn<bool>("calculator");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("started");
    QTest::newRow("character map") << false << QStringList { QStringLiteral("kcharselect") }
                                   << QStringLiteral("kcharselect");
    // gucharmap starts even though kcharselect is listed first, so the installed list's order does
    // not decide which one is used.
    QTest::newRow("first of two") << false
                                  << QStringList { QStringLiteral("kcharselect"),
                                         QStringLiteral("gucharmap") }
                                  << QStringLiteral("gucharmap");
    QTest::newRow("no character map") << false << QStringList { QStringLiteral("kcalc") } << QString();
    QTest::newRow("calculator") << true << QStringList { QStringLiteral("galculator") }
                                << QStringLiteral("galculator");
    QTest::newRow("no calculator") << true << QStringList() << QString();
}

void TestNoteToolsPage::desktopPrograms()
{
    QFETCH(bool, calculator);
    QFETCH(QStringList, installed);
    QFETCH(QString, started);
    OneNote f;
    f.shell.installed = installed;
    QTest::mouseClick(calculator ? f.page->SpeedButton_Calc : f.page->SpeedButton_CharMap, Qt::LeftButton);
    QCOMPARE(f.shell.started, started.isEmpty() ? QStringList() : QStringList { started });
    const QStringList warnings = f.prompter.texts(QStringLiteral("warning"));
    // When nothing can start, exactly one warning names the kind of program and the package given
    // in the expected text.
    QCOMPARE(warnings.size(), started.isEmpty() ? 1 : 0);
    if (started.isEmpty()) {
        QVERIFY(warnings.first().contains(
            calculator ? QStringLiteral("calcolatrice") : QStringLiteral("mappa dei caratteri")));
        QVERIFY(warnings.first().contains(
            calculator ? QStringLiteral("gnome-calculator") : QStringLiteral("gnome-characters")));
    }
}

// The format bar and line-break switches save "Y" or "N" as soon as they are clicked. Font size,
// colours and character set change the editor at once but only turn on the update button, which
// saves them and turns itself off again.
void TestNoteToolsPage::switchesAndFormatBar()
{
    OneNote f;
    NotesPage &p = *f.page;
    QVERIFY(p.SpeedButton_Breakline->isChecked()); // "Y" in a new settings row
    QVERIFY(p.Panel_Format->isHidden());
    QTest::mouseClick(p.SpeedButton_Formatbar, Qt::LeftButton);
    QCOMPARE(f.setting(QStringLiteral("formatbar")).toString(), QStringLiteral("Y"));
    QVERIFY(p.Panel_Format->isVisible());
    QTest::mouseClick(p.SpeedButton_Breakline, Qt::LeftButton);
    QCOMPARE(f.setting(QStringLiteral("breakline")).toString(), QStringLiteral("N"));
    QCOMPARE(p.Editor->lineWrapMode(), QPlainTextEdit::NoWrap);

    QVERIFY(!p.SpeedButton_Aggiorna_Editor_Setup->isEnabled());
    p.SpinEdit_Size->setValue(20);
    QCOMPARE(p.Editor->font().pointSize(), 20);
    QVERIFY(p.SpeedButton_Aggiorna_Editor_Setup->isEnabled());
    // The queued colours are taken in click order: red for the font panel, then navy for the
    // editor background.
    f.files.colours = { QColor(Qt::red), QColor(0, 0, 128) };
    QTest::mouseClick(p.Panel_Font_Color, Qt::LeftButton);
    QTest::mouseClick(p.Panel_Editor_Color, Qt::LeftButton);
    QCOMPARE(p.Editor->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(p.Editor->palette().color(QPalette::Base), QColor(0, 0, 128));
    QCOMPARE(f.files.colourPresets.first(), QColor(Qt::black)); // the dialog starts from the panel's colour
    QTest::mouseClick(p.Panel_CharSet, Qt::LeftButton);
    // The character set menu has 19 entries, and the entry at index 10 is "Greek". Choosing it
    // changes the panel text and charset(), but not the editor text.
    const QList<QAction *> items = p.PopupMenu_CharSet->actions();
    QCOMPARE(items.size(), 19);
    QCOMPARE(items.at(10)->text(), QStringLiteral("Greek"));
    items.at(10)->trigger();
    p.PopupMenu_CharSet->close();
    QCOMPARE(p.Panel_CharSet->text(), QStringLiteral("Greek"));
    QCOMPARE(p.charset(), 161);
    const QString text = p.Editor->toPlainText();
    QTest::mouseClick(p.SpeedButton_Aggiorna_Editor_Setup, Qt::LeftButton);
    QCOMPARE(p.Editor->toPlainText(), text); // the character set changes no text
    QCOMPARE(f.setting(QStringLiteral("fontsize")).toInt(), 20);
    QCOMPARE(f.setting(QStringLiteral("charset")).toInt(), 161);
    QCOMPARE(f.setting(QStringLiteral("fontname")).toString(), p.ComboBox_Fonts->currentFont().family());
    // The colours are saved as text and compared after parsing that text back.
    QCOMPARE(colour::toQColor(colour::fromText(f.setting(QStringLiteral("fontcolor")).toString())),
        QColor(Qt::red));
    QCOMPARE(colour::toQColor(colour::fromText(f.setting(QStringLiteral("backcolor")).toString())),
        QColor(0, 0, 128));
    QVERIFY(!p.SpeedButton_Aggiorna_Editor_Setup->isEnabled());
    // A change not saved lasts until the settings are applied again.
    p.SpinEdit_Size->setValue(30);
    p.applySettings();
    QCOMPARE(p.SpinEdit_Size->value(), 20);
    QCOMPARE(p.Editor->font().pointSize(), 20);
}

// The chosen export path has no extension, so ".txt" is added. The dialog opens in the fixture's
// folder at the note's title. The file holds UTF-8 with CR LF line ends and a final CR LF.
void TestNoteToolsPage::exportAndImport()
{
    OneNote f(QStringLiteral("prima città\r\nseconda"));
    NotesPage &p = *f.page;
    f.type(QStringLiteral(" 😀"));
    const QString path = QDir(f.dir.path()).filePath(QStringLiteral("esportata.txt"));
    f.files.paths = { QDir(f.dir.path()).filePath(QStringLiteral("esportata")) };
    QTest::mouseClick(p.SpeedButtonSaveAs, Qt::LeftButton);
    QCOMPARE(f.files.requests.back().caption, QStringLiteral("Esporta nota"));
    QCOMPARE(f.files.requests.back().start, QDir(f.dir.path()).filePath(QStringLiteral("Nota")));
    QCOMPARE(f.files.requests.back().filter, QStringLiteral("File di testo (*.txt);;Tutti i file (*.*)"));
    QCOMPARE(readAll(path), QStringLiteral("prima città\r\nseconda 😀\r\n").toUtf8());
    // An existing file: No keeps it as it was.
    p.Editor->setPlainText(QStringLiteral("altro"));
    f.files.paths = { path };
    // No to the overwrite question leaves the earlier export byte for byte as it was.
    f.prompter.answers = { false };
    QTest::mouseClick(p.SpeedButtonSaveAs, Qt::LeftButton);
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
        QStringList { QStringLiteral("Sovrascrivere \"esportata.txt\"?") });
    QCOMPARE(readAll(path), QStringLiteral("prima città\r\nseconda 😀\r\n").toUtf8());
    // The editor now holds "altro" as a pending change, and this queued No drops it when the
    // import asks first.
    f.prompter.answers = { false }; // the save prompt before the import: drop the change

    const QString old = QDir(f.dir.path()).filePath(QStringLiteral("vecchia.txt"));
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // These bytes are not valid UTF-8, so the import reads them as windows-1252, as the stored
    // text shows.
    file.write("perch\xe9 no\r\n\x80 10");
    file.close();
    f.files.paths = { old };
    QTest::mouseClick(p.SpeedButtonImportText, Qt::LeftButton);
    // The imported note is found by its title, the file name with its extension, and it has no
    // group.
    const int row = f.rowOf(QStringLiteral("vecchia.txt"));
    QVERIFY(row >= 0);
    QCOMPARE(f.stored(p.rows()[size_t(row)].codnot), QStringLiteral("perché no\r\n€ 10"));
    QVERIFY(p.rows()[size_t(row)].gruppo.isEmpty());
}

void TestNoteToolsPage::importRefusals_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("byte 0") << false;
    QTest::newRow("no permission to read") << true;
}

// Both refusals leave the list at its single row. An unreadable file shows one error; a file with
// byte 0 shows the ascii-only message.
void TestNoteToolsPage::importRefusals()
{
    QFETCH(bool, unreadable);
    if (unreadable && ::geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    OneNote f;
    const QString path = QDir(f.dir.path()).filePath(QStringLiteral("dati.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(unreadable ? QByteArray("testo") : QByteArray("ab\0c", 4));
    file.close();
    if (unreadable)
        QVERIFY(file.setPermissions({}));
    f.files.paths = { path };
    QTest::mouseClick(f.page->SpeedButtonImportText, Qt::LeftButton);
    QCOMPARE(f.page->rows().size(), size_t(1));
    if (unreadable) {
        QCOMPARE(f.prompter.texts(QStringLiteral("error")).size(), 1);
    } else {
        QCOMPARE(f.prompter.texts(QStringLiteral("plain")),
            QStringList { QStringLiteral("Spiacente, posso importare soltanto i file di tipo ascii!") });
    }
}

void TestNoteToolsPage::linkButton_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("address") << QStringLiteral("www.esempio.it") << false << true
                             << QStringList { QStringLiteral("www.esempio.it") };
    QTest::newRow("address, opened at once") << QStringLiteral("www.esempio.it") << true << true
                                             << QStringList { QStringLiteral("www.esempio.it") };
    QTest::newRow("e-mail") << QStringLiteral("anna@posta.it") << false << true
                            << QStringList { QStringLiteral("mailto:anna@posta.it") };
    QTest::newRow("refused word naming a folder") << QStringLiteral("DIR") << true << true << QStringList();
    QTest::newRow("plain word") << QStringLiteral("oggi") << true << false << QStringList();
}

void TestNoteToolsPage::linkButton()
{
    QFETCH(QString, selection);
    QFETCH(bool, automatic);
    QFETCH(bool, enabled);
    QFETCH(QStringList, opened);
    // "vai su " is 7 characters long, so the selection starts at 7 and covers the row's word. "
    // oggi" follows it, so the selection ends inside the text.
    OneNote f(QStringLiteral("vai su ") + selection + QStringLiteral(" oggi"));
    NotesPage &p = *f.page;
    const QString previous = QDir::currentPath();
    QDir(f.dir.path()).mkdir(QStringLiteral("DIR"));
    // The folder DIR is created and made the current folder so that the existence check finds it
    // for the refused-word row. The previous folder is put back before any comparison can end the
    // test.
    QDir::setCurrent(f.dir.path());
    // When this button is checked, a link is opened on mouse-up without a click on the link
    // button.
    p.SpeedButtonStop_Note->setChecked(automatic);
    selectText(p.Editor, 7, int(selection.size()));
    p.EditorMouseUp();
    QDir::setCurrent(previous);
    QCOMPARE(p.SpeedButtonRocket_Note->isEnabled(), enabled);
    // An enabled link button shows the selection as its tooltip; otherwise it shows its default
    // text.
    QCOMPARE(p.SpeedButtonRocket_Note->toolTip(),
        enabled ? selection : QStringLiteral("Apri e-mail/URL selezionato"));
    if (enabled && !automatic)
        QTest::mouseClick(p.SpeedButtonRocket_Note, Qt::LeftButton);
    QCOMPARE(f.shell.opened, opened);
    // A mouse-up in the list clears the selection and the button.
    QTest::mouseClick(p.DBGrid_Note->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!p.SpeedButtonRocket_Note->isEnabled());
    QVERIFY(!p.Editor->textCursor().hasSelection());
}
