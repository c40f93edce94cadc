/*
 * Implements the output through real dialogs, with every modal window run through the injected
 * runModal callback. preview opens the preview window, whose Stampa button uses the same print
 * path with the preview as parent. print asks for a printer and page range, then prints those
 * pages under a progress window. A failure that was not a cancellation is reported through the
 * prompter.
 */
#include "reports/ReportOutput.h"

#include "platform/Prompter.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPreview.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressDialog>

namespace vellamora::reports {

DialogReportOutput::DialogReportOutput(
    QWidget *window, Prompter &prompter, std::function<int(QDialog &)> runModal)
    : m_window(window), m_prompter(prompter), m_runModal(std::move(runModal))
{
}

void DialogReportOutput::preview(const ReportDocument &report)
{
    ReportPreviewDialog dialog(report, m_window);
    // The print dialog gets the preview as its parent, and the captured references stay valid
    // while runModal is running.
    dialog.printRequested = [this, &report, &dialog] { print(report, &dialog); };
    m_runModal(dialog);
}

void DialogReportOutput::print(const ReportDocument &report)
{
    print(report, m_window);
}

bool DialogReportOutput::choosePrinter(QPrinter &printer)
{
    QPrintDialog choose(&printer, m_window);
    return m_runModal(choose) == QDialog::Accepted;
}

void DialogReportOutput::print(const ReportDocument &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.pageLayout());
    // The first title label, trimmed of the spaces that pad its text, names the print job.
    printer.setDocName(report.layout().title.front().text.trimmed());
    QPrintDialog choose(&printer, parent);
    choose.setMinMax(1, report.pageCount());
    if (m_runModal(choose) != QDialog::Accepted)
        return;
    int first = 0;
    int last = report.pageCount() - 1;
    // A chosen range becomes zero-based pages, capped at the last page: pages 3 to 5 of a 4-page
    // report print indexes 2 to 3.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() - 1);
    }
    QProgressDialog progress(
        QStringLiteral("Stampa in corso..."), QStringLiteral("Annulla"), 0, last - first + 1, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const bool done = report.print(
        printer,
        [&](int page, int) {
            // Progress counts from the first page printed, and events are processed so Annulla can
            // be pressed. The callback returns false once it has been pressed.
            progress.setValue(page - first);
            QApplication::processEvents();
            return !progress.wasCanceled();
        },
        first, last);
    progress.setValue(progress.maximum());
    // A cancelled job ends without the error message.
    if (!done && !progress.wasCanceled())
        m_prompter.errorReport(QString::fromUtf8(kPrintFailed));
}

} // namespace vellamora::reports
