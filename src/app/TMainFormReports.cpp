// Printing: the reports of the list pages (preview and print of the active page), the note
// as plain lines, and a dialog printed as it looks ("Stampa" of the modify dialogs).
#include "app/TMainForm.h"
#include "app/TMainFormShared.h"

#include "agenda/AppointmentListPage.h"
#include "agenda/TodayPage.h"
#include "common/DatePicture.h"
#include "common/ScaledDialog.h"
#include "contacts/ContactsPage.h"
#include "contacts/GroupBar.h"
#include "notes/NotesPage.h"
#include "notes/ToDoPage.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "reports/ReportDocument.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPlainText.h"
#include "themes/SectionTabs.h"

#include <QtCore/QScopeGuard>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QToolButton>

namespace vellamora {

using reports::ReportKind;

reports::ReportOutput &TMainForm::reportOutput()
{
    if (m_services.reportOutput)
        return *m_services.reportOutput;
    if (!m_reportOutput)
        m_reportOutput
            = std::make_unique<reports::DialogReportOutput>(this, m_services.prompter, m_services.runModal);
    return *m_reportOutput;
}

std::function<void(bool)> TMainForm::printAction()
{
    return [this](bool preview) { preview ? Anteprima1Click() : Stampa1Click(); };
}

void TMainForm::Anteprima1Click()
{
    printActivePage(true);
}

void TMainForm::Stampa1Click()
{
    if (PageControlMenu->currentWidget() == TabSheetNotes) {
        m_notesPage->SpeedButtonPrintNote->click();
        return;
    }
    printActivePage(false);
}

namespace {

// The texts of one list row for the report's columns.
template<typename Text>
std::vector<QStringList> rowsOf(const reports::ReportLayout &layout, int count, Text text)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        QStringList row;
        row.reserve(qsizetype(layout.columns.size()));
        for (const reports::ReportColumn &c : layout.columns)
            row.append(text(r, c.field));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

void TMainForm::printActivePage(bool preview)
{
    QWidget *page = PageControlMenu->currentWidget();
    const std::array<QWidget *, 8> sheets { TabSheetShot, TabSheetYEAR, TabSheetMonth, TabSheetWEEK,
        TabSheetTODAY, TabSheetCONTACTS, TabSheetNotes, TabSheetToDo };
    const auto at = std::find(sheets.begin(), sheets.end(), page);
    // The Note page prints through its own button; the Opzioni page has no report.
    if (at == sheets.end() || page == TabSheetNotes)
        return;
    const int section = int(at - sheets.begin());
    const ReportKind kind = section == 7 ? ReportKind::ToDo : ReportKind(section);

    if (preview)
        m_previewing = true;
    const auto lower = qScopeGuard([this] { m_previewing = false; });

    const reports::ReportLayout &layout = reports::reportLayout(kind);
    reports::ReportValues values;
    values.sectionColour = sectionColour(section);
    values.tabFontColour = tabFontColour();
    const Regional &regional = m_services.regional;
    values.dateTime = m_services.clock.now().toString(
        QStringLiteral("dd%1MM%1yyyy hh%2mm%2ss").arg(regional.dateSeparator).arg(regional.timeSeparator));

    std::vector<QStringList> rows;
    switch (kind) {
    case ReportKind::Shot:
    case ReportKind::Year:
    case ReportKind::Month:
    case ReportKind::Week: {
        const agenda::AppointmentListModel &model = m_listPages[size_t(section)]->model();
        const auto &columns = agenda::AppointmentListModel::columnsOf(model.kind());
        auto columnOf = [&columns](const QString &field) {
            for (size_t c = 0; c < columns.size(); ++c)
                if (columns[c].field == field)
                    return int(c);
            return 0; // the date of the one-shot list is its first column
        };
        rows = rowsOf(layout, model.rowCount(), [&](int r, const QString &field) {
            if (field == QLatin1String("note"))
                return model.appointment(r).note;
            return model.cellText(r, columnOf(field));
        });
        break;
    }
    case ReportKind::Today: {
        const auto &agenda = m_todayPage->model().rows();
        rows = rowsOf(layout, int(agenda.size()), [&](int r, const QString &field) {
            const Appointment &a = agenda[size_t(r)];
            if (field == QLatin1String("orario"))
                return a.orario;
            if (field == QLatin1String("orario2"))
                return a.orario2;
            return field == QLatin1String("id") ? a.id : a.note;
        });
        values.captions.insert(reports::kAgendaDateLabel,
            formatDatePicture(DateTimePickerTODAY->date(), QStringLiteral(" dddd d mmmm yyyy "), regional));
        break;
    }
    case ReportKind::Contact: {
        const contacts::ContactListModel &model = m_contactsPage->model();
        rows = rowsOf(layout, model.rowCount(),
            [&](int r, const QString &field) { return contacts::fieldText(model.contact(r), field); });
        const QString group = m_contactsPage->groupBar().box->currentText();
        const QString shown = group.isEmpty() ? QStringLiteral("Tutti") : group;
        values.captions.insert(reports::kGroupLabel, shown);
        // The footer repeats the title's group.
        values.captions.insert(reports::kFooterGroupLabel, shown);
        break;
    }
    case ReportKind::ToDo: {
        const notes::ToDoListModel &model = m_toDoPage->model();
        rows = rowsOf(layout, model.rowCount(), [&](int r, const QString &field) {
            const notes::Task &task = model.task(r);
            return field == QLatin1String("id") ? task.id : task.note;
        });
        break;
    }
    }

    const reports::ReportDocument report(layout, std::move(values), std::move(rows));
    if (preview)
        reportOutput().preview(report);
    else
        reportOutput().print(report);
}

void TMainForm::printNote(const QStringList &lines, const QFont &font, const QColor &colour)
{
    QPrinter printer;
    if (!reportOutput().choosePrinter(printer))
        return;
    if (!reports::printPlainLines(printer, lines, font, colour))
        m_services.prompter.errorReport(QString::fromUtf8(reports::kPrintFailed));
}

void TMainForm::printWindow(QWidget &dialog)
{
    QPrinter printer;
    if (reportOutput().choosePrinter(printer))
        printWidgetAsShown(dialog, printer);
}

} // namespace vellamora
