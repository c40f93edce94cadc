/*
 * Builds the test databases and the notes page they drive. NotesDatabase opens a database file in
 * its own temporary folder, lays down the schema, and adds and reads notes through the note store.
 * NotesFixture fixes the clock and points the shell's desktop at that same folder. start() then
 * wires every host seam of a NotesPage to the fixture's doubles and fields, and builds, starts and
 * shows the page. type() and rowOf() dereference page, so they need start() to have run first.
 */
#include "NotesFixture.h"

#include "common/Regional.h"
#include "notes/NoteStore.h"
#include "store/Schema.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPlainTextEdit>

namespace vellamora::test {

NotesDatabase::NotesDatabase()
{
    db.open(dir.filePath(QStringLiteral("vmarc.abs")));
    schema::ensureSchema(db, { dir.path(), dir.path(), true });
}

qint64 NotesDatabase::add(const QString &title, const QString &text, const QString &group)
{
    return notes::insert(db, title, text, group);
}

QString NotesDatabase::stored(qint64 codnot)
{
    return notes::text(db, codnot);
}

QVariant NotesDatabase::setting(const QString &column)
{
    // A column name cannot be a bound parameter, so it is spliced into the text; the value comes
    // from the single-settings table that storeSwitches and storeEditorSettings write.
    return db.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM VNset63"));
}

NotesFixture::NotesFixture()
{
    // A fixed time makes the title stamped on an untitled note predictable, as
    // TestNotesPage::addDialog checks.
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // Desktop programs then write into the temporary folder.
    shell.desktop = dir.path();
}

notes::NotesPage &NotesFixture::start()
{
    notes::NotesPageHost host;
    host.db = &db;
    host.prompter = &prompter;
    host.files = &files;
    host.shell = &shell;
    host.regional = &italian();
    // These lambdas hold this; page is the last member, so it is destroyed before the doubles and
    // fields they reach.
    host.now = [this] { return clock.now(); };
    host.workingFolder = [this] { return folder(); };
    host.setting = [this](const QString &column) { return setting(column); };
    // The two switches are stored as Y or N.
    host.storeSwitches = [this](bool breakline, bool formatbar) {
        db.update(QStringLiteral("VNset63"),
            { { QStringLiteral("breakline"), breakline ? QStringLiteral("Y") : QStringLiteral("N") },
                { QStringLiteral("formatbar"), formatbar ? QStringLiteral("Y") : QStringLiteral("N") } });
    };
    host.storeEditorSettings
        = [this](const QString &font, const QString &fore, int size, int charset, const QString &back) {
              db.update(QStringLiteral("VNset63"),
                  { { QStringLiteral("fontname"), font }, { QStringLiteral("fontcolor"), fore },
                      { QStringLiteral("fontsize"), size }, { QStringLiteral("charset"), charset },
                      { QStringLiteral("backcolor"), back } });
          };
    host.reloadSettings = [] {};
    // Each call appends an entry such as "N:2"; a missing row count is recorded as -1.
    host.countPanel = [this](QChar letter, std::optional<int> rows) {
        counts << QString(letter) + QLatin1Char(':') + QString::number(rows.value_or(-1));
    };
    host.deletionPhrase = [] { return QStringLiteral("\"?"); };
    host.readOnly = [this] { return readOnly; };
    host.isActive = [this] { return active; };
    host.showPage = [this] { active = true; };
    host.usePageColour = [] {};
    host.pageChanged = [this] { ++pageChanges; };
    host.sectionColour = [] { return QColor(Qt::yellow); };
    host.dialogScale = [] { return 100; };
    // Every dialog is counted; with no onModal script it is reported as Rejected, as if cancelled.
    host.runModal = [this](QDialog &dialog) {
        ++modalShown;
        return onModal ? onModal(dialog) : int(QDialog::Rejected);
    };
    // The host is moved into the page, so each call to start() builds a fresh host and replaces
    // any earlier page.
    page = std::make_unique<notes::NotesPage>(std::move(host), nullptr);
    page->resize(900, 500);
    page->start();
    page->show();
    return *page;
}

void NotesFixture::type(const QString &text)
{
    QPlainTextEdit *editor = page->Editor;
    // Moving to the end first makes typed text append, so "X" after "uno" reads "unoX".
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(text);
}

// Returns the first row whose title equals title, in list order, or -1 when none does.
int NotesFixture::rowOf(const QString &title) const
{
    const auto &rows = page->rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].id == title)
            return int(i);
    }
    return -1;
}

} // namespace vellamora::test
