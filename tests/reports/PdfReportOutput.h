#pragma once
// A report output for tests: every preview, print and print job goes to a PDF file in a
// folder of its own, with what the window gave the report.
#include "reports/ReportDocument.h"
#include "reports/ReportOutput.h"

#include <QtCore/QTemporaryDir>
#include <deque>
#include <functional>

namespace vellamora::test {

class PdfReportOutput final : public reports::ReportOutput
{
public:
    struct Shown
    {
        QString what; // "preview", "print"
        QString className;
        reports::ReportValues values;
        int rows = 0;
        bool previewing = false; // the probe's answer while it was shown
        QString file;
    };
    void preview(const reports::ReportDocument &report) override
    {
        record(QStringLiteral("preview"), report);
    }
    void print(const reports::ReportDocument &report) override { record(QStringLiteral("print"), report); }
    // Answers from `printerAnswers` (then true); a confirmed dialog prints to a PDF file.
    bool choosePrinter(QPrinter &printer) override;

    std::function<bool()> previewingProbe;
    std::vector<Shown> shown;
    std::deque<bool> printerAnswers;
    QStringList printerFiles; // the print jobs' files, in order
    int printerDialogs = 0;
    QTemporaryDir dir;

private:
    QString nextFile();
    void record(const QString &what, const reports::ReportDocument &report);
};

} // namespace vellamora::test
