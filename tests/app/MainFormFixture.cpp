/*
 * Builds the real main window over test doubles for each test. The constructor pins FakeClock to
 * 11 December 2026 at 10:00 and puts desktop and autostart inside the temporary folder. It routes
 * the application's error reports to the window once start has made one, and to the prompter
 * before that; the destructor clears that route. services bundles everything with Italian regional
 * settings and a modal hook that counts dialogs and asks onModal for the result.
 */
#include "MainFormFixture.h"

#include "app/Application.h"
#include "common/Regional.h"
#include "store/OpenDatabase.h"
#include "store/Schema.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialog>

namespace vellamora::test {

MainFormFixture::MainFormFixture()
{
    clock.set(QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    shell.desktop = dir.filePath(QStringLiteral("Desktop"));
    shell.autostart = dir.filePath(QStringLiteral("autostart"));
    if (auto *app = dynamic_cast<Application *>(QCoreApplication::instance()))
        app->setErrorReport([this](const StoreError &e) {
            if (form)
                form->reportStoreError(e);
            else
                prompter.errorReport(e.message());
        });
}

MainFormFixture::~MainFormFixture()
{
    if (auto *app = dynamic_cast<Application *>(QCoreApplication::instance()))
        app->setErrorReport({});
}

Services MainFormFixture::services()
{
    Services s { clock, prompter, files, shell, sound, programFolder(), arguments, Regional::italian(),
        [this](QDialog &dialog) {
            ++modalShown;
            // With no onModal set, every modal dialog counts as left with Esc, so the caller sees
            // Rejected.
            return onModal ? onModal(dialog) : int(QDialog::Rejected);
        },
        false };
    s.reportOutput = reportOutput;
    return s;
}

TMainForm &MainFormFixture::start()
{
    form = std::make_unique<TMainForm>(services());
    return *form;
}

void MainFormFixture::comeUp()
{
    // Twenty waits of at least five milliseconds each, with events processed during every wait.
    for (int i = 0; i < 20; ++i)
        QTest::qWait(5);
}

void MainFormFixture::prepareDatabase(const std::function<void(Database &)> &fill)
{
    Database db;
    openWorkingDatabase(db, workingFolder(), clock.now(), Regional::italian(), prompter);
    schema::ensureSchema(db, { workingFolder(), programFolder(), true });
    fill(db);
    // Clears whatever opening and filling prompted, so tests see only what the window itself asks.
    prompter.clear();
}

} // namespace vellamora::test
