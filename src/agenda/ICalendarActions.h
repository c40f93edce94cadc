#pragma once
// The iCalendar commands of the appointment pages: "Esporta iCalendar" of the shown rows
// or of a span, "Importa iCalendar" with its report, "Annulla importazione".
#include "agenda/Appointment.h"
#include "agenda/ICalendarImport.h"
#include "common/ScaledDialog.h"

#include <QtCore/QDate>
#include <functional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vellamora {
class FileChooser;
class Prompter;
} // namespace vellamora

namespace vellamora::agenda {

// What the commands need from the window.
struct IcsHost
{
    Database *db = nullptr;
    const Regional *regional = nullptr;
    Prompter *prompter = nullptr;
    FileChooser *files = nullptr;
    std::function<QString()> workingFolder; // the UIDs of the export are built from it
    std::function<QDate()> today;
    std::function<int(QDialog &)> runModal;
    std::function<int()> dialogScale;
    QByteArray zoneId; // empty: the system's
    // After an import or its undo: the lists and the agenda are read again.
    std::function<void()> changed;
};

// Exports the rows (suspended ones after a question when there are some): the save dialog,
// the file, the closing message.
void exportIcsRows(IcsHost &host, const std::vector<Appointment> &rows, const QString &suggestedName);
// Asks for a span (starting on `shown`) and exports the appointments that occur in it.
void exportIcsSpan(IcsHost &host, const QDate &shown);
// Chooses a file, shows the report, imports on confirmation.
void importIcs(IcsHost &host);
// Undoes the last import after a question.
void undoLastIcsImport(IcsHost &host);

// The span of "Esporta iCalendar (periodo)".
class IcsSpanDialog : public ScaledDialog
{
    Q_OBJECT
public:
    IcsSpanDialog(int scalePercent, const QDate &from, QWidget *parent = nullptr);
    QDate from() const;
    QDate to() const;
    bool includeSuspended() const;

    QDateEdit *DateTimePickerDal = nullptr;
    QDateEdit *DateTimePickerAl = nullptr;
    QCheckBox *CheckBoxSospesi = nullptr;
    QPushButton *ButtonEsporta = nullptr;
    QPushButton *ButtonAnnulla = nullptr;
};

// The report of an import before anything is written: what each event becomes, what is
// left out and why; the window of the expansion can be changed and the report follows.
class IcsImportDialog : public ScaledDialog
{
    Q_OBJECT
public:
    IcsImportDialog(int scalePercent, const QString &fileName,
        std::function<IcsImportPlan(QDate, QDate)> plan, const QDate &from, const QDate &to,
        QWidget *parent = nullptr);
    const IcsImportPlan &plan() const { return m_plan; }

    QLabel *LabelFile = nullptr;
    QDateEdit *DateTimePickerDal = nullptr;
    QDateEdit *DateTimePickerAl = nullptr;
    QPlainTextEdit *MemoReport = nullptr;
    QPushButton *ButtonImporta = nullptr;
    QPushButton *ButtonAnnulla = nullptr;

private:
    void replan();

    std::function<IcsImportPlan(QDate, QDate)> m_planner;
    IcsImportPlan m_plan;
};

} // namespace vellamora::agenda
