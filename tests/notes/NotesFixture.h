#pragma once
// A working folder with the whole schema, the seams' doubles and a notes page over them.
#include "notes/NotesPage.h"
#include "store/Database.h"
#include "support/TestDoubles.h"

#include <QtCore/QTemporaryDir>
#include <memory>

namespace vellamora::test {

struct NotesDatabase
{
    NotesDatabase();
    QTemporaryDir dir;
    Database db;
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    qint64 add(const QString &title, const QString &text, const QString &group = {});
    QString stored(qint64 codnot);
    QVariant setting(const QString &column);
};

struct NotesFixture : NotesDatabase
{
    NotesFixture();
    FakeClock clock;
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    RecordingShell shell;
    std::function<int(QDialog &)> onModal;
    int modalShown = 0;
    bool active = true;
    bool readOnly = false;
    int pageChanges = 0;
    QStringList counts;
    std::unique_ptr<notes::NotesPage> page;

    notes::NotesPage &start();
    // Types into the editor as a user would (one change, recorded as pending).
    void type(const QString &text);
    int rowOf(const QString &title) const;
};

} // namespace vellamora::test
