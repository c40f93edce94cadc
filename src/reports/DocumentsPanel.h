#pragma once
// The "Documenti" sub-pages of the special options panel (PageControlDocumenti): the
// agenda of a span of days, the list of one kind, the plan of a week, the address book
// and the to-do list, each written as an RTF or a text file chosen in the save dialog.
// What they need of the agenda, the lists, the contacts and the to-do page comes through
// DocumentsHost.
#include "agenda/AppointmentList.h"
#include "contacts/ContactList.h"
#include "notes/ToDoList.h"
#include "reports/Documents.h"

#include <QtWidgets/QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;
class QToolButton;

namespace vellamora {

class FileChooser;
class Prompter;
class Shell;
class StoreError;

namespace reports {

struct DocumentsHost
{
    Database *db = nullptr;
    const Regional *regional = nullptr;
    Prompter *prompter = nullptr;
    FileChooser *files = nullptr;
    Shell *shell = nullptr; // the desktop folder, where the save dialog starts
    std::function<QDate()> today;
    // The agenda page: its date, moving it there (picker and side calendar) with the day
    // agenda refreshed; the suspended switch, set without a refresh.
    std::function<QDate()> agendaDate;
    std::function<void(const QDate &)> showAgendaDate;
    std::function<bool()> suspendedShown;
    std::function<void(bool)> setSuspendedShown;
    // The date formats of one-shot and yearly dates (settings DataShot, DataYear).
    std::function<QString()> shotPicture;
    std::function<QString()> yearPicture;
    // What each page lists at this moment.
    std::function<agenda::ListFilter(AppointmentKind)> listFilter;
    std::function<contacts::ContactFilter()> contactFilter;
    std::function<QString()> contactGroup; // the text of the contacts' group filter
    std::function<notes::ToDoFilter()> toDoFilter;
    // The contact list and the to-do list back on their first row.
    std::function<void()> contactsToFirstRow;
    std::function<void()> toDoToFirstRow;
    // The general error report of a database error.
    std::function<void(const StoreError &)> storeError;
};

class DocumentsPanel : public QWidget
{
    Q_OBJECT
public:
    DocumentsPanel(DocumentsHost host, QWidget *parent);

    // The save dialog SaveDialogProgramma.
    static inline const QString kSaveCaption = QStringLiteral("Genera documento");
    static const QStringList &saveTypes();

    // Handlers.
    void SpeedButton_SpecialTodayClick();
    void SpeedButton7Click();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton16Click();
    // Closing a date picker with the first day after the last: the first day becomes the last.
    void datePickerClosed();

    // Controls (object names are the system names).
    QTabWidget *PageControlDocumenti = nullptr;
    // "Impegni"
    QCheckBox *CheckBox_G = nullptr;
    QCheckBox *CheckBox_Y = nullptr;
    QCheckBox *CheckBox_M = nullptr;
    QCheckBox *CheckBox_W = nullptr;
    QCheckBox *CheckBox_IncludiLiberi = nullptr;
    QCheckBox *CheckBox_StampaNote = nullptr;
    QCheckBox *CheckBox_Sospesi = nullptr;
    QCheckBox *CheckBox_Svolti = nullptr;
    QDateEdit *DateTimePickerPartenza = nullptr;
    QDateEdit *DateTimePickerArrivo = nullptr;
    QToolButton *SpeedButton_SpecialToday = nullptr;
    // "G A M S"
    QComboBox *ComboBox_GAMS = nullptr;
    QCheckBox *CheckBox_SvoltiGAMS = nullptr;
    QCheckBox *CheckBox_StampaNoteGAMS = nullptr;
    QCheckBox *CheckBox_SospesiGAMS = nullptr;
    QToolButton *SpeedButton7 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    // "Settimana"
    QCheckBox *CheckBoxLun = nullptr;
    QCheckBox *CheckBoxMar = nullptr;
    QCheckBox *CheckBoxMer = nullptr;
    QCheckBox *CheckBoxGio = nullptr;
    QCheckBox *CheckBoxVen = nullptr;
    QCheckBox *CheckBoxSab = nullptr;
    QCheckBox *CheckBoxDom = nullptr;
    QCheckBox *CheckBox_StampaNoteWeek = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    // "Contatti"
    QCheckBox *CheckBoxSoc = nullptr;
    QCheckBox *CheckBoxTel = nullptr;
    QCheckBox *CheckBoxCel = nullptr;
    QCheckBox *CheckBoxEmail = nullptr;
    QCheckBox *CheckBoxFax = nullptr;
    QCheckBox *CheckBoxWeb = nullptr;
    QCheckBox *CheckBoxIndirizzo = nullptr;
    QCheckBox *CheckBoxGruppo = nullptr;
    QCheckBox *CheckBoxNote = nullptr;
    QCheckBox *CheckBoxSkype = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QToolButton *SpeedButtonMax = nullptr;
    // "Lista"
    QCheckBox *CheckBox_SvoltiToDo = nullptr;
    QCheckBox *CheckBoxNoteTodo = nullptr;
    QCheckBox *CheckBox_Priorita = nullptr;
    QCheckBox *CheckBox_percentuale = nullptr;
    QToolButton *SpeedButton16 = nullptr;
    QToolButton *SpeedButton13 = nullptr;

private:
    struct Chosen
    {
        QString path;
        DocumentType type;
    };
    QWidget *buildAgendaPage();
    QWidget *buildKindPage();
    QWidget *buildWeekPage();
    QWidget *buildContactsPage();
    QWidget *buildToDoPage();
    void connectHandlers();
    // The save dialog with `name` preset as the file name; nothing when cancelled.
    std::optional<Chosen> chooseFile(const QString &name);
    // Builds the document and writes it; a database error or a file that cannot be
    // written is reported. True when the file was written.
    bool generate(const Chosen &file, const std::function<Document()> &build);
    // Shows the agenda on `date`, refreshed; false (reported) when the store fails.
    bool moveAgenda(const QDate &date);
    // Puts the agenda back on `date` with the suspended switch as `suspended`, refreshed.
    void restoreAgenda(const QDate &date, bool suspended);

    DocumentsHost m_host;
    int m_lastType = 0; // the dialog opens on the type chosen last
};

} // namespace reports
} // namespace vellamora
