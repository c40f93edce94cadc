/*
 * Sends each preview, print and confirmed printer dialog to a numbered PDF in its own temporary
 * folder and records what the window handed over, so tests can inspect the calls and the files
 * afterwards.
 */
#include "PdfReportOutput.h"

#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>

namespace vellamora::test {

QString PdfReportOutput::nextFile()
{
    // Numbers come from recorded reports plus print jobs, and callers take the name before
    // appending: two shown reports and one print job give out3.pdf.
    return dir.filePath(QStringLiteral("out%1.pdf").arg(shown.size() + size_t(printerFiles.size())));
}

bool PdfReportOutput::choosePrinter(QPrinter &printer)
{
    ++printerDialogs;
    bool yes = true;
    // Queued answers are used in order; once the queue is empty every dialog counts as confirmed.
    if (!printerAnswers.empty()) {
        yes = printerAnswers.front();
        printerAnswers.pop_front();
    }
    if (!yes)
        return false;
    const QString file = nextFile();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printerFiles.append(file);
    return true;
}

void PdfReportOutput::record(const QString &what, const reports::ReportDocument &report)
{
    // An unset probe records false.
    Shown s { what, report.layout().className, report.values(), report.rowCount(),
        previewingProbe && previewingProbe(), nextFile() };
    QPdfWriter writer(s.file);
    report.print(writer);
    shown.push_back(s);
}

} // namespace vellamora::test
