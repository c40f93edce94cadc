#pragma once
// Where prepared reports go: the preview window, the printer, the print dialog. The window
// reaches them through this seam so that tests can send reports to PDF files instead.
#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace vellamora {
class Prompter;
}

namespace vellamora::reports {

class ReportDocument;

class ReportOutput
{
public:
    virtual ~ReportOutput() = default;
    // Shows the report in the modal preview window (which can also print it).
    virtual void preview(const ReportDocument &report) = 0;
    // Prints the report: the print dialog (a printer or a PDF file), then the pages.
    virtual void print(const ReportDocument &report) = 0;
    // The print dialog alone, for a print job of the caller's own (the note): false when
    // the user cancels.
    virtual bool choosePrinter(QPrinter &printer) = 0;
};

// The real windows: Qt's print dialog, our preview window, a progress window while printing.
class DialogReportOutput final : public ReportOutput
{
public:
    DialogReportOutput(QWidget *window, Prompter &prompter, std::function<int(QDialog &)> runModal);
    void preview(const ReportDocument &report) override;
    void print(const ReportDocument &report) override;
    bool choosePrinter(QPrinter &printer) override;

private:
    void print(const ReportDocument &report, QWidget *parent);

    QWidget *m_window;
    Prompter &m_prompter;
    std::function<int(QDialog &)> m_runModal;
};

// The message shown when a print job fails.
inline constexpr const char *kPrintFailed = "Impossibile completare la stampa.";

} // namespace vellamora::reports
