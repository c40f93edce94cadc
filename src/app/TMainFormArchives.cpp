// The "Archivi" box of the Opzioni page (working folder, backup, restore) and the archive
// of one-shot appointments. Each command that replaces or reloads the database asks about
// a pending note first; a change of the working folder or a restore ends the program and
// takes effect at the next start.
#include "app/TMainForm.h"

#include "agenda/AppointmentListPage.h"
#include "agenda/TArcShotForm.h"
#include "common/WorkingFolder.h"
#include "platform/Clock.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "store/Backup.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace vellamora {

namespace {

// Shown by both folder commands just before terminate(); the restore shows its own longer text
// instead.
const QString kRestart = QStringLiteral("Dovrai riavviarmi manualmente!");
// The same filter serves the backup's save dialog and the restore's open dialog, so both offer
// only *.abs files.
const QString kBackupFilter = QStringLiteral("Backup archivi di Vellamora (*.abs)");

// Whether a new file can be made in `folder` (not read-only, not full to the last block).
bool canWriteIn(const QString &folder)
{
    // The XXXXXX part lets QTemporaryFile pick a name that is not taken. The probe is removed
    // again when it goes out of scope, so the test leaves nothing behind in the chosen folder.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".vellamora-probe-XXXXXX")));
    // Opening alone can succeed on a full disk, so five bytes are also written and flushed. The &&
    // chain stops at the first step that fails.
    return probe.open() && probe.write("probe", 5) == 5 && probe.flush();
}

QString parentFolder(const QString &folder)
{
    // If cdUp fails (for example, the folder is already a drive root), the QDir keeps its path and
    // the folder itself is returned.
    QDir dir(folder);
    dir.cdUp();
    return dir.path();
}

} // namespace

// Called to refresh the "Archivi" box. The button that returns to the base folder is enabled only
// while a redirection file exists beside the default working folder, because only then is there a
// file for it to delete.
void TMainForm::showArchiveFolder()
{
    const QString netFile = redirectionFile(m_defaultWorkingFolder);
    const bool redirected = QFileInfo::exists(netFile);
    m_options->SpeedButton_Multi->setEnabled(redirected);
    m_options->Label_Archives_Folder->setText(QDir::toNativeSeparators(m_workingFolder));
    QString hint = QStringLiteral("Doppio clic per aprire la cartella");
    // A redirection file exists, yet the program still works in the default folder. The tooltip
    // then explains why.
    if (redirected && m_workingFolder == m_defaultWorkingFolder)
        hint
            += QStringLiteral("\rLa cartella di lavoro indicata in \"Net.txt\" non è raggiungibile: la cerco "
                              "di nuovo al prossimo avvio (\"Auto\" smette di cercarla).");
    m_options->Label_Archives_Folder->setToolTip(hint);
}

// Points the program to another working folder by writing the redirection file in the default
// folder, then ends the program. Each failed check returns before that file is touched, so the old
// folder stays in use.
void TMainForm::SpeedButton_unicoClick()
{
    if (!notesSavePrompt())
        return;
    m_services.prompter.information(
        QStringLiteral("Se nella nuova cartella di lavoro che sceglierai\ntroverò "
                       "degli archivi validi, li userò.\nAltrimenti ne creerò di nuovi."));
    const bool redirected = QFileInfo::exists(redirectionFile(m_defaultWorkingFolder));
    // While redirected, the chooser opens at the parent of the current working folder; otherwise
    // it opens on the desktop.
    const QString start = redirected ? parentFolder(m_workingFolder) : m_services.shell.desktopFolder();
    const auto chosen = m_services.files.folder(QStringLiteral("     "), start);
    // A cancelled or empty choice changes nothing.
    if (!chosen || chosen->isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(*chosen);
    // With a limit of 100, a 130-character path is refused and the message asks for one at least
    // 30 characters shorter.
    if (folder.size() > kChosenFolderLimit) {
        m_services.prompter.warning(QStringLiteral("Il percorso che hai scelto è troppo lungo:\r\n") + folder
            + QStringLiteral("\r\n") + QStringLiteral("\r\n\r\n")
            + QStringLiteral("Ritenta con uno più corto di almeno ")
            + QString::number(folder.size() - kChosenFolderLimit) + QStringLiteral(" caratteri."));
        return;
    }
    // A folder where the database could not be written would leave the next start read-only.
    if (!canWriteIn(*chosen)) {
        m_services.prompter.warning(QStringLiteral("Non posso lavorare nella cartella \"") + folder
            + QStringLiteral(
                "\": è di sola lettura o il disco è pieno.\rScegline un'altra; la cartella di lavoro "
                "resta quella di prima."));
        return;
    }
    // The path is written as chosen, not in the native-separator form that the messages show.
    if (!writeRedirection(m_defaultWorkingFolder, *chosen)) {
        m_services.prompter.warning(QStringLiteral("Non riesco a scrivere il file \"")
            + QDir::toNativeSeparators(redirectionFile(m_defaultWorkingFolder))
            + QStringLiteral("\": la cartella di lavoro resta quella di prima."));
        return;
    }
    m_services.prompter.information(kRestart);
    terminate();
}

// Returns to the base folder by deleting the redirection file, then ends the program.
void TMainForm::SpeedButton_MultiClick()
{
    if (!notesSavePrompt())
        return;
    if (!m_services.prompter.question(
            QStringLiteral("Vuoi tornare a lavorare nella cartella di base del tuo profilo?")))
        return;
    const QString netFile = redirectionFile(m_defaultWorkingFolder);
    // A failed remove counts as success when the file is gone anyway; only a file that is still
    // there stops the command.
    if (!QFile::remove(netFile) && QFileInfo::exists(netFile)) {
        m_services.prompter.warning(QStringLiteral("Non riesco a cancellare il file \"")
            + QDir::toNativeSeparators(netFile)
            + QStringLiteral("\": la cartella di lavoro resta quella di prima."));
        return;
    }
    m_services.prompter.information(kRestart);
    terminate();
}

void TMainForm::SpeedButtonExportClick()
{
    if (!notesSavePrompt())
        return;
    // The suggested file lands on the desktop, named from the current time and the regional
    // settings.
    const QString suggested = QDir(m_services.shell.desktopFolder())
                                  .filePath(backupFileName(m_services.clock.now(), m_services.regional));
    const auto chosen = m_services.files.saveFile(QStringLiteral("Backup"), suggested, kBackupFilter);
    if (!chosen || chosen->isEmpty())
        return;
    // Every check below uses this adjusted name, which is the one backupDatabase writes.
    const QString target = withBackupExtension(*chosen);
    const QFileInfo info(target);
    // Without an open database file there is nothing to overwrite, so the comparison is skipped.
    if (!m_db.filePath().isEmpty()
        && info.absoluteFilePath() == QFileInfo(m_db.filePath()).absoluteFilePath()) {
        m_services.prompter.warning(
            QStringLiteral("Il backup non può prendere il posto dell'archivio in uso \"")
            + QDir::toNativeSeparators(target)
            + QStringLiteral("\": scegli un altro nome o un'altra cartella."));
        return;
    }
    if (info.exists()
        && !m_services.prompter.question(
            QStringLiteral("Sovrascrivere \"") + info.fileName() + QStringLiteral("\"?")))
        return;
    try {
        backupDatabase(m_db, target);
    } catch (const StoreError &e) {
        m_services.prompter.warning(QStringLiteral("Non riesco a creare il backup \"")
            + QDir::toNativeSeparators(target) + QStringLiteral("\".\rRisposta del sistema: ") + e.text()
            + QStringLiteral("\rL'archivio in uso non è stato toccato."));
    }
    // Runs whether the backup succeeded or failed.
    SpeedButtonAggiornaTuttoClick();
}

void TMainForm::SpeedButtonImportClick()
{
    if (!notesSavePrompt())
        return;
    m_services.prompter.information(
        QStringLiteral("L'archivio che stai per ripristinare sostituirà quello in uso."));
    const auto chosen = m_services.files.openFile(QString(), m_services.shell.desktopFolder(), kBackupFilter);
    if (!chosen || chosen->isEmpty())
        return;
    // The restore goes beside the open database file. When no file is open (for example, after a
    // read failure closed it), it goes to the working folder.
    const QString folder
        = m_db.filePath().isEmpty() ? m_workingFolder : QFileInfo(m_db.filePath()).absolutePath();
    const RestoreQueue queued = queueRestore(*chosen, folder, m_options->CheckBox_Autostart->isChecked());
    // Only Queued goes on to the message and the end of the program; both failures return with the
    // program still running.
    switch (queued.result) {
    case RestoreQueue::Result::NotABackup:
        m_services.prompter.warning(notABackupMessage(*chosen, queued.reason));
        return;
    case RestoreQueue::Result::CopyFailed:
        m_services.prompter.plain(QStringLiteral("Non riesco ad importare l'archivio!"));
        return;
    case RestoreQueue::Result::Queued:
        break;
    }
    m_services.prompter.information(QStringLiteral(
        " La procedura d'importazione archivi è stata completata!\r Dovrai riavviarmi manualmente!"));
    terminate();
}

void TMainForm::SpeedButtonArchivioClick()
{
    openArchiveDialog();
}

// The context is rebuilt at each opening from the first list page and section 0's colour. The
// modal form is a local, so the pointer to m_db it gets never outlives this call.
void TMainForm::openArchiveDialog()
{
    agenda::ArcShotContext context;
    context.db = &m_db;
    context.shotPage = listPage(0);
    context.pageColour = m_pageColour;
    context.tabFontColour = tabFontColour();
    context.shotColour = sectionColour(0);
    context.builtinSquareColours = m_fonts.squareBuiltinColours;
    context.scale = m_options->dialogScale();
    agenda::TArcShotForm form(m_services, context, this);
    m_services.runModal(form);
}

} // namespace vellamora
