/*
 * Drives the iCalendar commands from the window's side. Each command works through the host's file
 * chooser, prompter and modal runner, hands the real work to the export or import functions, and
 * reports how it ended. Both export commands end in writeExport, which picks the path, fills the
 * options and writes the file. The import reads the file once. It then plans it through a closure
 * that the report dialog calls again whenever its window changes, and only the plan the dialog
 * holds when accepted is applied. The host's workingFolder, dialogScale and changed callbacks are
 * tested before each use.
 */
#include "agenda/ICalendarActions.h"

#include "agenda/AgendaQuery.h"
#include "agenda/DayExport.h"
#include "agenda/ICalendar.h"
#include "common/NamedControl.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::agenda {

namespace {

// The single file type offered by both the save and the open dialog.
const QString kFilter = QStringLiteral("iCalendar (*.ics)");
// A larger file is no calendar a person keeps.
constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

int scaleOf(const IcsHost &host)
{
    // Dialogs are scaled at 100 percent when the host gives no scale callback.
    return host.dialogScale ? host.dialogScale() : 100;
}

// A date field with a drop-down calendar, shown in day/month/year order and created under `name`
// through namedControl.
QDateEdit *dateEdit(QWidget *parent, const char *name, const QDate &date)
{
    auto *edit = namedControl<QDateEdit>(parent, name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setDate(date);
    return edit;
}

// The buttons row of the two dialogs.
QHBoxLayout *buttonRow(QPushButton *ok, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    // Enter in either dialog presses the confirming button.
    ok->setDefault(true);
    return row;
}

void writeExport(
    IcsHost &host, std::vector<Appointment> rows, bool includeSuspended, const QString &suggestedName)
{
    // The working folder is both where the save dialog opens and the UID seed, so exporting the
    // same rows from the same folder gives the same UIDs.
    const QString folder = host.workingFolder ? host.workingFolder() : QString();
    auto path = host.files->saveFile(
        QStringLiteral("Esporta iCalendar"), QDir(folder).filePath(suggestedName), kFilter);
    // A cancelled dialog (no value) and an empty answer both end the command without a message.
    if (!path || path->isEmpty())
        return;
    // Only a name with no extension at all gets .ics, so a name such as agenda.txt is kept as
    // typed.
    if (QFileInfo(*path).suffix().isEmpty())
        *path += QStringLiteral(".ics");
    // The overwrite question comes before the export is built, so declining writes nothing.
    if (QFileInfo::exists(*path)
        && !host.prompter->question(
            QStringLiteral("Sovrascrivere \"") + QFileInfo(*path).fileName() + QStringLiteral("\"?")))
        return;
    IcsExportOptions options;
    options.uidSeed = folder;
    options.zoneId = host.zoneId;
    options.includeSuspended = includeSuspended;
    const IcsExport result = exportIcs(rows, *host.regional, options);
    // On failure the message names the full path, not only the file name.
    if (!writeIcsFile(*path, result.text)) {
        host.prompter->errorReport(
            QStringLiteral("Impossibile scrivere il file \"") + *path + QLatin1Char('"'));
        return;
    }
    host.prompter->information(icsExportMessage(result, *path));
}

} // namespace

void exportIcsRows(IcsHost &host, const std::vector<Appointment> &rows, const QString &suggestedName)
{
    // The suspension question is asked only when at least one row is suspended; with none,
    // includeSuspended stays false without asking.
    const bool anySuspended
        = std::any_of(rows.begin(), rows.end(), [](const Appointment &a) { return a.isSuspended(); });
    const bool includeSuspended
        = anySuspended && host.prompter->question(QStringLiteral("Esportare anche gli impegni sospesi?"));
    writeExport(host, rows, includeSuspended, suggestedName);
}

void exportIcsSpan(IcsHost &host, const QDate &shown)
{
    // The span dialog starts on the date shown in the page and by default ends one month later.
    IcsSpanDialog dialog(scaleOf(host), shown);
    if (host.runModal(dialog) != QDialog::Accepted)
        return;
    // Every appointment is read in key order and kept only if it occurs at least once in the
    // chosen span. Suspended ones stay in the list, and the dialog's check box decides whether
    // exportIcs writes them.
    std::vector<Appointment> rows = appointmentsOccurringIn(
        readAppointments(*host.db, QStringLiteral("SELECT * FROM VNarc66 ORDER BY codimp")), dialog.from(),
        dialog.to(), *host.regional);
    // The suggested name carries both ends of the span as dd-MM-yyyy, so it holds no slashes.
    writeExport(host, std::move(rows), dialog.includeSuspended(),
        QStringLiteral("Impegni dal %1 al %2.ics")
            .arg(dialog.from().toString(QStringLiteral("dd-MM-yyyy")),
                dialog.to().toString(QStringLiteral("dd-MM-yyyy"))));
}

void importIcs(IcsHost &host)
{
    const QString folder = host.workingFolder ? host.workingFolder() : QString();
    const auto path = host.files->openFile(QStringLiteral("Importa iCalendar"), folder, kFilter);
    if (!path || path->isEmpty())
        return;
    QFile file(*path);
    // The size is checked before the file is opened, so a file over 256 MiB is refused with a
    // warning and never read into memory.
    if (QFileInfo(*path).size() > kMaxFileSize) {
        host.prompter->warning(QStringLiteral("Il file \"") + QFileInfo(*path).fileName()
            + QStringLiteral("\" è troppo grande per un calendario: nessun impegno importato."));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        host.prompter->errorReport(
            QStringLiteral("Impossibile leggere il file \"") + *path + QLatin1Char('"'));
        return;
    }
    IcsImportRequest request;
    // The whole file is read once; every later plan copies this request and changes only its
    // window.
    request.text = file.readAll();
    request.today = host.today();
    request.zoneId = host.zoneId;
    // The planner captures request and host by reference, so it must not outlive this function,
    // and the dialog holding it is destroyed here as well. Each call parses the text again and
    // recounts the events already linked to rows in the database.
    const auto planner = [&](QDate from, QDate to) {
        IcsImportRequest r = request;
        r.from = from;
        r.to = to;
        IcsImportPlan plan = planIcsImport(r, *host.regional);
        countAlreadyImported(*host.db, plan);
        return plan;
    };
    // The first plan uses the default window around today. A file-level error (not iCalendar,
    // incomplete, unreadable, or no events) stops here, before the dialog opens.
    const IcsImportPlan first = planner(defaultImportFrom(request.today), defaultImportTo(request.today));
    if (!first.error.isEmpty()) {
        host.prompter->warning(first.error);
        return;
    }
    // The dialog starts on the first plan's window and keeps its own plan, made again on every
    // date change.
    IcsImportDialog dialog(scaleOf(host), QFileInfo(*path).fileName(), planner, first.from, first.to);
    // Cancelling writes nothing, and neither does an accepted report with no events.
    if (host.runModal(dialog) != QDialog::Accepted || dialog.plan().events.empty())
        return;
    try {
        // applyIcsImport takes back its committed batches before rethrowing a StoreError, which is
        // why the error message can say nothing was imported.
        const IcsImportResult result = applyIcsImport(*host.db, dialog.plan());
        // The host rereads its lists and agenda only after a successful import.
        if (host.changed)
            host.changed();
        host.prompter->information(
            QStringLiteral("Importazione terminata: %1 impegni aggiunti, %2 aggiornati, %3 "
                           "tolti perché sostituiti.\n\"Annulla importazione\" la annulla.")
                .arg(result.inserted)
                .arg(result.updated)
                .arg(result.removed));
    } catch (const StoreError &e) {
        host.prompter->errorReport(
            QStringLiteral("Importazione non riuscita, nessun impegno importato: ") + e.text());
    }
}

void undoLastIcsImport(IcsHost &host)
{
    try {
        // Both the check and the undo can throw StoreError. The check runs first, so the question
        // is asked only when there is something to undo.
        if (!canUndoIcsImport(*host.db)) {
            host.prompter->information(QStringLiteral("Nessuna importazione iCalendar da annullare."));
            return;
        }
        if (!host.prompter->question(QStringLiteral("Annullare l'ultima importazione iCalendar?")))
            return;
        const int changed = undoIcsImport(*host.db);
        if (host.changed)
            host.changed();
        host.prompter->information(
            QStringLiteral("Importazione annullata: %1 impegni ripristinati o tolti.").arg(changed));
    } catch (const StoreError &e) {
        host.prompter->errorReport(e.text());
    }
}

IcsSpanDialog::IcsSpanDialog(int scalePercent, const QDate &from, QWidget *parent)
    : ScaledDialog(scalePercent, parent)
{
    setWindowTitle(QStringLiteral("Esporta iCalendar"));
    auto *layout = new QVBoxLayout(this);
    QFrame *PanelTitle = nullptr;
    QLabel *LabelTitle = nullptr;
    addTitlePanel(*layout, QStringLiteral("Esporta iCalendar: impegni del periodo"), PanelTitle, LabelTitle);
    auto *form = new QFormLayout;
    DateTimePickerDal = dateEdit(this, "DateTimePickerDal", from);
    // The end defaults to one month after the start date given.
    DateTimePickerAl = dateEdit(this, "DateTimePickerAl", from.addMonths(1));
    form->addRow(QStringLiteral("Dal"), DateTimePickerDal);
    form->addRow(QStringLiteral("Al"), DateTimePickerAl);
    layout->addLayout(form);
    NAMED(CheckBoxSospesi, QCheckBox, this);
    CheckBoxSospesi->setText(QStringLiteral("Includi gli impegni sospesi"));
    layout->addWidget(CheckBoxSospesi);
    NAMED(ButtonEsporta, QPushButton, this);
    ButtonEsporta->setText(QStringLiteral("Esporta"));
    NAMED(ButtonAnnulla, QPushButton, this);
    ButtonAnnulla->setText(QStringLiteral("Annulla"));
    layout->addLayout(buttonRow(ButtonEsporta, ButtonAnnulla));
    dragByPanels({ PanelTitle });
    connect(ButtonEsporta, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// The two dates may be given in either order: the span runs from the earlier to the later,
// so that changing one never moves the other behind the user's back.
QDate IcsSpanDialog::from() const
{
    return std::min(DateTimePickerDal->date(), DateTimePickerAl->date());
}

QDate IcsSpanDialog::to() const
{
    return std::max(DateTimePickerDal->date(), DateTimePickerAl->date());
}

bool IcsSpanDialog::includeSuspended() const
{
    return CheckBoxSospesi->isChecked();
}

IcsImportDialog::IcsImportDialog(int scalePercent, const QString &fileName,
    std::function<IcsImportPlan(QDate, QDate)> plan, const QDate &from, const QDate &to, QWidget *parent)
    : ScaledDialog(scalePercent, parent), m_planner(std::move(plan))
{
    setWindowTitle(QStringLiteral("Importa iCalendar"));
    resize(640, 480);
    auto *layout = new QVBoxLayout(this);
    QFrame *PanelTitle = nullptr;
    QLabel *LabelTitle = nullptr;
    addTitlePanel(*layout, QStringLiteral("Importa iCalendar"), PanelTitle, LabelTitle);
    NAMED(LabelFile, QLabel, this);
    LabelFile->setText(QStringLiteral("File: ") + fileName);
    layout->addWidget(LabelFile);
    auto *window = new QHBoxLayout;
    window->addWidget(new QLabel(QStringLiteral("Ricorrenze non riconosciute espanse dal"), this));
    DateTimePickerDal = dateEdit(this, "DateTimePickerDal", from);
    window->addWidget(DateTimePickerDal);
    window->addWidget(new QLabel(QStringLiteral("al"), this));
    DateTimePickerAl = dateEdit(this, "DateTimePickerAl", to);
    window->addWidget(DateTimePickerAl);
    window->addStretch();
    layout->addLayout(window);
    NAMED(MemoReport, QPlainTextEdit, this);
    MemoReport->setReadOnly(true);
    layout->addWidget(MemoReport, 1);
    NAMED(ButtonImporta, QPushButton, this);
    ButtonImporta->setText(QStringLiteral("Importa"));
    NAMED(ButtonAnnulla, QPushButton, this);
    ButtonAnnulla->setText(QStringLiteral("Annulla"));
    layout->addLayout(buttonRow(ButtonImporta, ButtonAnnulla));
    dragByPanels({ PanelTitle });
    connect(DateTimePickerDal, &QDateEdit::dateChanged, this, &IcsImportDialog::replan);
    connect(DateTimePickerAl, &QDateEdit::dateChanged, this, &IcsImportDialog::replan);
    connect(ButtonImporta, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // This first replan fills the report and sets the import button before the dialog is shown.
    replan();
}

void IcsImportDialog::replan()
{
    const QDate from = DateTimePickerDal->date();
    // An end before the start is raised to the start, so the window is never empty: a start on the
    // 10th with an end on the 5th plans the 10th alone.
    const QDate to = std::max(from, DateTimePickerAl->date());
    m_plan = m_planner(from, to);
    MemoReport->setPlainText(icsImportReport(m_plan));
    // Importing is possible only when the plan has no error and at least one event.
    ButtonImporta->setEnabled(m_plan.error.isEmpty() && !m_plan.events.empty());
}

} // namespace vellamora::agenda
