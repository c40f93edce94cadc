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
#include "reports/ReportRows.h"
#include "themes/SectionTabs.h"

#include <QtCore/QScopeGuard>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QToolButton>

namespace vellamora {

using reports::ReportKind;

// Returns the report output supplied in the services when one is set. Otherwise it builds one
// DialogReportOutput on first use, owned by the window, and returns that same object on every
// later call.
reports::ReportOutput &TMainForm::reportOutput()
{
    if (m_services.reportOutput)
        return *m_services.reportOutput;
    if (!m_reportOutput)
        m_reportOutput
            = std::make_unique<reports::DialogReportOutput>(this, m_services.prompter, m_services.runModal);
    return *m_reportOutput;
}

// Pages receive this callable in place of their own print code. True goes through Anteprima1Click
// and false through Stampa1Click, so a page's print button also takes the Note-page branch.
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
    // The Note page has no page report. Printing it clicks the page's own print button instead,
    // and printActivePage would return there anyway.
    if (PageControlMenu->currentWidget() == TabSheetNotes) {
        m_notesPage->SpeedButtonPrintNote->click();
        return;
    }
    printActivePage(false);
}

void TMainForm::printActivePage(bool preview)
{
    QWidget *page = PageControlMenu->currentWidget();
    // The position in this array becomes the section index. It picks the section colour and, cast
    // directly, the report kind, so the order must follow both.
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
    // The guard clears m_previewing on every way out of this method, including a throw from
    // building or showing the report.
    const auto lower = qScopeGuard([this] { m_previewing = false; });

    const reports::ReportLayout &layout = reports::reportLayout(kind);
    reports::ReportValues values;
    values.sectionColour = sectionColour(section);
    values.tabFontColour = tabFontColour();
    const Regional &regional = m_services.regional;
    // With '/' and ':' as the regional separators, the pattern becomes dd/MM/yyyy hh:mm:ss.
    values.dateTime = m_services.clock.now().toString(
        QStringLiteral("dd%1MM%1yyyy hh%2mm%2ss").arg(regional.dateSeparator).arg(regional.timeSeparator));

    std::vector<QStringList> rows;
    switch (kind) {
    case ReportKind::Shot:
    case ReportKind::Year:
    case ReportKind::Month:
    case ReportKind::Week:
        // The four list pages (sections 0 to 3) each have a model in m_listPages, indexed by the
        // same section number.
        rows = reports::appointmentListRows(layout, m_listPages[size_t(section)]->model());
        break;
    case ReportKind::Today:
        rows = reports::agendaRows(layout, m_todayPage->model().rows());
        // The agenda caption is the date chosen on the Today page, written with a spaced day-name
        // picture.
        values.captions.insert(reports::kAgendaDateLabel,
            formatDatePicture(DateTimePickerTODAY->date(), QStringLiteral(" dddd d mmmm yyyy "), regional));
        break;
    case ReportKind::Contact: {
        rows = reports::contactRows(layout, m_contactsPage->model());
        const QString group = m_contactsPage->groupBar().box->currentText();
        // With no group selected, the title and footer both read "Tutti".
        const QString shown = group.isEmpty() ? QStringLiteral("Tutti") : group;
        values.captions.insert(reports::kGroupLabel, shown);
        // The footer repeats the title's group.
        values.captions.insert(reports::kFooterGroupLabel, shown);
        break;
    }
    case ReportKind::ToDo:
        rows = reports::taskRows(layout, m_toDoPage->model());
        break;
    }

    // Values and rows are moved into the document, so neither is used after this line.
    const reports::ReportDocument report(layout, std::move(values), std::move(rows));
    if (preview)
        reportOutput().preview(report);
    else
        reportOutput().print(report);
}

// Nothing happens when no printer is chosen. Only a failed print of the lines is reported to the
// user.
void TMainForm::printNote(const QStringList &lines, const QFont &font, const QColor &colour)
{
    QPrinter printer;
    if (!reportOutput().choosePrinter(printer))
        return;
    if (!reports::printPlainLines(printer, lines, font, colour))
        m_services.prompter.errorReport(QString::fromUtf8(reports::kPrintFailed));
}

// Dialogs reach this through their printWindow hook to print themselves as they look. Cancelling
// the printer choice prints nothing and reports nothing.
void TMainForm::printWindow(QWidget &dialog)
{
    QPrinter printer;
    if (reportOutput().choosePrinter(printer))
        printWidgetAsShown(dialog, printer);
}

} // namespace vellamora
