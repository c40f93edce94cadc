// The tools of the note editor: find, date stamp, statistics, character map and
// calculator, line break and format bar with their settings, text export and import,
// links in the text.
#include "common/LinkRules.h"
#include "common/NamedControl.h"
#include "notes/NoteTools.h"
#include "notes/NotesPage.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "themes/Colour.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QTextBlock>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace vellamora::notes {

namespace {

// Shared by export and import: text files are offered first, any file second.
const QString kTextFilter = QStringLiteral("File di testo (*.txt);;Tutti i file (*.*)");

// Turns a colour into the text form the settings row keeps, the form applySettings reads back with
// colour::fromText.
QString colourText(const QColor &c)
{
    return colour::toText(colour::fromQColor(c));
}

// Sets the Window role of the label's palette, the role a filled label paints behind its text, so
// each colour panel of the format bar shows the colour it stands for.
void paintPanel(QLabel *panel, const QColor &c)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, c);
    panel->setPalette(p);
}

} // namespace

// ---------------------------------------------------------------- find and stamp

void NotesPage::SpeedButtonFindClick()
{
    // Looked up by object name first, so only the first click builds the dialog; later clicks show
    // the same dialog with its typed text kept.
    auto *dialog = findChild<QDialog *>(QStringLiteral("FindDialog1"));
    if (!dialog) {
        dialog = namedControl<QDialog>(this, "FindDialog1");
        dialog->setWindowTitle(QStringLiteral("Trova"));
        auto *row = new QHBoxLayout(dialog);
        auto *what = new QLineEdit(dialog);
        what->setObjectName(QStringLiteral("FindText"));
        auto *next = new QPushButton(QStringLiteral("Trova successivo"), dialog);
        next->setDefault(true);
        row->addWidget(new QLabel(QStringLiteral("Trova:"), dialog));
        row->addWidget(what, 1);
        row->addWidget(next);
        // The line edit is a child of the dialog, which is a child of this page, so the captured
        // pointer lives as long as the button that uses it.
        connect(next, &QPushButton::clicked, this, [this, what] { FindDialog1Find(what->text()); });
    }
    // Shown modeless, so the user can keep editing between searches; raise brings an already open
    // dialog back in front.
    dialog->show();
    dialog->raise();
}

void NotesPage::FindDialog1Find(const QString &what)
{
    const QTextCursor cursor = Editor->textCursor();
    // The search is given the start of the current selection (or the caret) as its starting point;
    // no match gives a message and leaves the selection as it was.
    const std::optional<qsizetype> at = findNext(Editor->toPlainText(), what, cursor.selectionStart());
    if (!at) {
        m_host.prompter->plain(findMissMessage(what));
        return;
    }
    Editor->setFocus();
    // The anchor goes on the match and the position moves to its end with KeepAnchor, so the match
    // is selected: a match of "abc" at 10 selects 10 to 13.
    QTextCursor found(Editor->document());
    found.setPosition(int(*at));
    found.setPosition(int(*at + what.size()), QTextCursor::KeepAnchor);
    Editor->setTextCursor(found);
}

void NotesPage::SpeedButtonAggDataClick()
{
    // The picture comes from the DataShot column; an empty value falls back to the built-in
    // weekday, day, month and year picture.
    QString picture = m_host.setting(QStringLiteral("DataShot")).toString();
    if (picture.isEmpty())
        picture = QStringLiteral("dddd d mmmm yyyy");
    // appendPlainText adds the stamp as a new paragraph at the end of the text, not at the caret.
    Editor->appendPlainText(dateStamp(m_host.now(), picture, *m_host.regional));
    SpeedButtonRestoreNote->setEnabled(false);
}

// ---------------------------------------------------------------- desktop programs

void NotesPage::SpeedButton_CharMapClick()
{
    // An empty result from startFirstInstalled is taken as none of the candidates having started;
    // the warning then names every candidate tried.
    const QStringList programs = characterMapPrograms();
    if (m_host.shell->startFirstInstalled(programs).isEmpty())
        m_host.prompter->warning(missingProgramMessage(QStringLiteral("la mappa dei caratteri"), programs));
}

void NotesPage::SpeedButton_CalcClick()
{
    const QStringList programs = calculatorPrograms();
    if (m_host.shell->startFirstInstalled(programs).isEmpty())
        m_host.prompter->warning(missingProgramMessage(QStringLiteral("la calcolatrice"), programs));
}

// ---------------------------------------------------------------- statistics

QStringList NotesPage::shownLines() const
{
    // Empty text gives no lines at all rather than one empty line.
    const QString all = Editor->toPlainText();
    if (all.isEmpty())
        return {};
    QStringList lines;
    for (QTextBlock block = Editor->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout *layout = block.layout();
        // A block counts as one line when wrapping is off, when it has no layout yet, or when it
        // fits on one shown line.
        if (Editor->lineWrapMode() == QPlainTextEdit::NoWrap || !layout || layout->lineCount() <= 1) {
            lines << text;
            continue;
        }
        // Each shown line is cut from the block by its start and length: "hello world" wrapped
        // after "hello " gives "hello " and "world".
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    // A final line break ends the last line; it does not start another.
    if (all.endsWith(QLatin1Char('\n')) && !lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void NotesPage::quickStatisticsClick()
{
    // Counts come from the shown lines, so with line break on a long paragraph counts as several
    // lines.
    m_host.prompter->plain(quickStatisticsText(quickStatistics(shownLines())));
}

void NotesPage::advancedStatisticsClick()
{
    const QStringList lines = shownLines();
    // Above kLongDocumentLines the user is asked first; answering no ends here with nothing
    // computed.
    if (lines.size() > kLongDocumentLines && !m_host.prompter->question(longDocumentQuestion()))
        return;
    // The wait cursor covers only the computation and is restored before the message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AdvancedStatistics s = advancedStatistics(lines);
    QApplication::restoreOverrideCursor();
    m_host.prompter->plain(advancedStatisticsText(s));
}

// ---------------------------------------------------------------- line break and format bar

void NotesPage::applySettings()
{
    // Reads one column of the settings row as the window last read it.
    auto value = [this](const char *column) { return m_host.setting(QString::fromLatin1(column)); };
    // The blockers keep the font box and the size box from emitting change signals while the
    // stored values are loaded into them.
    const QSignalBlocker a(ComboBox_Fonts);
    const QSignalBlocker b(SpinEdit_Size);
    const QString family = value("fontname").toString();
    QFont font = Editor->font();
    // An empty stored family keeps the editor's current family.
    if (!family.isEmpty()) {
        font.setFamily(family);
        ComboBox_Fonts->setCurrentFont(QFont(family));
    }
    // A narrow box shows the start of the font's name, not its end.
    ComboBox_Fonts->lineEdit()->setCursorPosition(0);
    // The size is clamped to 8..72: a missing or zero value gives 8, a stored 100 gives 72.
    const int size = std::clamp(value("fontsize").toInt(), 8, 72);
    font.setPointSize(size);
    SpinEdit_Size->setValue(size);
    Editor->setFont(font);
    const QString fore = value("fontcolor").toString();
    const QString back = value("backcolor").toString();
    // Empty colour texts give black text on a white page.
    m_fontColour = fore.isEmpty() ? QColor(Qt::black) : colour::toQColor(colour::fromText(fore));
    m_pageColour = back.isEmpty() ? QColor(Qt::white) : colour::toQColor(colour::fromText(back));
    setEditorColours(m_fontColour, m_pageColour);
    // Only the number is kept and shown on the panel; the editor's text is not converted.
    m_charset = value("charset").toInt();
    Panel_CharSet->setText(charsetCaption(m_charset));
    // The values were just loaded from the row, so there is nothing to save yet.
    SpeedButton_Aggiorna_Editor_Setup->setEnabled(false);

    // Both switches are on only for the exact text "Y"; any other value, empty included, is off.
    const bool wrap = value("breakline").toString() == QLatin1String("Y");
    SpeedButton_Breakline->setChecked(wrap);
    Editor->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // When lines wrap at the widget's width no horizontal scrolling is needed, so the bar is kept
    // off.
    Editor->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const bool bar = value("formatbar").toString() == QLatin1String("Y");
    SpeedButton_Formatbar->setChecked(bar);
    // The format bar stays hidden while the page is read-only, whatever the switch says.
    Panel_Format->setVisible(bar && !m_readOnly);
}

void NotesPage::setEditorColours(const QColor &text, const QColor &page)
{
    QPalette p = Editor->palette();
    // Text is the colour of the typed characters and Base the page behind them in a plain text
    // edit.
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, page);
    Editor->setPalette(p);
    paintPanel(Panel_Font_Color, text);
    paintPanel(Panel_Editor_Color, page);
}

void NotesPage::SpeedButton_BreaklineClick()
{
    // Both switches are stored together from their buttons' checked states, which is why the
    // format bar click reuses this handler; applySettings then sets buttons and editor from the
    // settings row.
    guarded([this] {
        m_host.storeSwitches(SpeedButton_Breakline->isChecked(), SpeedButton_Formatbar->isChecked());
    });
    applySettings();
}

void NotesPage::SpeedButton_FormatbarClick()
{
    SpeedButton_BreaklineClick();
}

void NotesPage::ComboBox_FontsChange()
{
    // The new family shows in the editor at once but is stored only through "Salva impostazioni",
    // which this enables.
    QFont font = Editor->font();
    font.setFamily(ComboBox_Fonts->currentFont().family());
    Editor->setFont(font);
    SpeedButton_Aggiorna_Editor_Setup->setEnabled(true);
}

void NotesPage::SpinEdit_SizeChange()
{
    // As with the family: the size applies at once and waits for "Salva impostazioni" to be
    // stored.
    QFont font = Editor->font();
    font.setPointSize(SpinEdit_Size->value());
    Editor->setFont(font);
    SpeedButton_Aggiorna_Editor_Setup->setEnabled(true);
}

void NotesPage::Panel_Font_ColorClick()
{
    // No colour returned (the chooser was cancelled) leaves the colours and the save button as
    // they were.
    if (const std::optional<QColor> c = m_host.files->colour(m_fontColour)) {
        m_fontColour = *c;
        setEditorColours(m_fontColour, m_pageColour);
        SpeedButton_Aggiorna_Editor_Setup->setEnabled(true);
    }
}

void NotesPage::Panel_Editor_ColorClick()
{
    if (const std::optional<QColor> c = m_host.files->colour(m_pageColour)) {
        m_pageColour = *c;
        setEditorColours(m_fontColour, m_pageColour);
        SpeedButton_Aggiorna_Editor_Setup->setEnabled(true);
    }
}

void NotesPage::Panel_CharSetClick()
{
    // The save button is enabled on opening the menu, even if no character set is then chosen.
    SpeedButton_Aggiorna_Editor_Setup->setEnabled(true);
    // The menu opens under the panel, at its bottom-left corner.
    PopupMenu_CharSet->popup(Panel_CharSet->mapToGlobal(QPoint(0, Panel_CharSet->height())));
}

void NotesPage::charsetChosen(int number)
{
    // The editor holds Unicode text: the number is kept and stored, the text stays as it is.
    m_charset = number;
    Panel_CharSet->setText(charsetCaption(number));
}

void NotesPage::SpeedButton_Aggiorna_Editor_SetupClick()
{
    // The five values are stored in one call, colours as text through colourText; applySettings
    // then reloads them, which also disables the save button again.
    guarded([this] {
        m_host.storeEditorSettings(ComboBox_Fonts->currentFont().family(), colourText(m_fontColour),
            SpinEdit_Size->value(), m_charset, colourText(m_pageColour));
    });
    applySettings();
}

// ---------------------------------------------------------------- text files

void NotesPage::SpeedButtonSaveAsClick()
{
    // The suggested file name comes from the current note's title; with no current row
    // exportFileName gets an empty title.
    const NoteRow *row = current();
    const QString title = row ? row->id : QString();
    const auto chosen = m_host.files->saveFile(QStringLiteral("Esporta nota"),
        QDir(m_host.shell->desktopFolder()).filePath(exportFileName(title)), kTextFilter);
    // No result or an empty path means the user cancelled.
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    // A name without a suffix gets ".txt": "Spesa" becomes "Spesa.txt", while "a.b" is kept as it
    // is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    // The overwrite question comes after the suffix is added, so it names the file that would
    // really be replaced.
    if (QFileInfo::exists(path) && !m_host.prompter->question(overwriteQuestion(QFileInfo(path).fileName())))
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file unchanged.
    QSaveFile file(path);
    // Failing to open, to write or to commit gives the same report with the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(exportBytes(Editor->toPlainText())) < 0
        || !file.commit())
        m_host.prompter->errorReport(QStringLiteral("Impossibile scrivere il file \"")
            + QDir::toNativeSeparators(path) + QStringLiteral("\": ") + file.errorString());
}

void NotesPage::SpeedButtonImportTextClick()
{
    // The import inserts a note and re-runs the query, which reloads the editor, so a pending
    // change is settled first; false means its save failed and nothing is imported.
    if (!savePrompt())
        return;
    const auto chosen
        = m_host.files->openFile(QStringLiteral("Importa nota"), m_host.shell->desktopFolder(), kTextFilter);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = *chosen;
    // The file is classified before it is read: NotText gets a plain message, Unreadable the same
    // error report as a failed open.
    const TextFileCheck check = checkTextFile(path);
    if (check == TextFileCheck::NotText) {
        m_host.prompter->plain(notTextMessage());
        return;
    }
    QFile file(path);
    if (check == TextFileCheck::Unreadable || !file.open(QIODevice::ReadOnly)) {
        m_host.prompter->errorReport(QStringLiteral("Impossibile leggere il file \"")
            + QDir::toNativeSeparators(path) + QStringLiteral("\": ") + file.errorString());
        return;
    }
    // The bytes become note text through importText.
    const QString note = importText(file.readAll());
    guarded([&] {
        // The new note is titled from the file's path; the list is re-run keeping the current row
        // index, which runQuery clamps.
        insert(*m_host.db, importTitle(path), note, {});
        runQuery(currentRow());
    });
}

// ---------------------------------------------------------------- links

void NotesPage::EditorMouseUp()
{
    // Each mouse release starts from the disabled button with its generic hint, so a selection
    // that is no longer a link leaves nothing to open.
    SpeedButtonRocket_Note->setEnabled(false);
    SpeedButtonRocket_Note->setToolTip(QStringLiteral("Apri e-mail/URL selezionato"));
    const QString selection = Editor->textCursor().selectedText();
    // The check is given a file-existence test, so the selected path of an existing file or folder
    // also counts as a link.
    if (!links::isLink(selection, [](const QString &s) { return QFileInfo::exists(s); }))
        return;
    SpeedButtonRocket_Note->setEnabled(true);
    // The tooltip shows the exact selection that would be opened.
    SpeedButtonRocket_Note->setToolTip(selection);
    // With the Stop button checked a link opens as soon as it is selected.
    if (SpeedButtonStop_Note->isChecked())
        SpeedButtonRocket_NoteClick();
}

void NotesPage::SpeedButtonRocket_NoteClick()
{
    // openTarget turns the selection into what the shell opens; an empty target opens nothing.
    const QString target = links::openTarget(Editor->textCursor().selectedText());
    if (!target.isEmpty())
        m_host.shell->open(target);
}

void NotesPage::SpeedButtonStop_NoteClick()
{
    // The Stop button opens only when the rocket is enabled, that is when the last mouse release
    // selected a link.
    if (SpeedButtonRocket_Note->isEnabled())
        SpeedButtonRocket_NoteClick();
}

} // namespace vellamora::notes
