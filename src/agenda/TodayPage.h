#pragma once
// The "Impegni" page: the day agenda of the shown date, with day navigation, marking done,
// the way to an appointment's own list page, modify, delete, add, attachments, export and
// print. Its controls carry the page's system names; what it needs from the main window
// comes through TodayPageHost.
#include "agenda/AgendaQuery.h"
#include "agenda/AppointmentGridDelegate.h"
#include "agenda/CalendarHighlight.h"
#include "agenda/DayAgendaModel.h"
#include "agenda/ICalendarActions.h"
#include "common/TableMenu.h"
#include "themes/Colour.h"

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>
#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vellamora {

class FileChooser;
class Prompter;
class Shell;

namespace agenda {

class AppointmentListPage;
class MoonPicture;
class SideCalendar;

// The attachment entry of an attachment menu as it opens: the shell's icon of the file or
// folder the opener will find, a placeholder picture for any other text, hidden when empty.
void showAttachmentItem(QAction &item, const QString &programFolder, const QString &allegato);

// What the agenda page needs from the main window.
struct TodayPageHost
{
    Database *db = nullptr;
    const Regional *regional = nullptr;
    Prompter *prompter = nullptr;
    FileChooser *files = nullptr;
    Shell *shell = nullptr;
    QString programFolder; // with a trailing separator: attachments are also looked for there
    ListChangeMark *listChange = nullptr;
    std::function<QDate()> today;
    // The advance-notice day count, 0 while the advance notice is off.
    std::function<int()> advanceNoticeDays;
    // Runs the day agenda refresh (the main window adds what it keeps of the result).
    std::function<void()> refreshDayAgenda;
    // The list page of a kind, making it the active page, and the page-change handler.
    std::function<AppointmentListPage *(AppointmentKind)> listPage;
    std::function<void(AppointmentKind)> showListPage;
    std::function<void()> pageChanged;
    std::function<void()> resizeSteps;
    // The alarm list refresh (when the timed alarm is on) and the contact list refresh.
    std::function<void()> refreshAlarmList;
    std::function<void()> refreshContacts;
    std::function<QString()> deletionPhrase;
    std::function<bool()> readOnly;
    // The contact search of the attachment menu's "Ricerca" entry.
    std::function<void(const QString &)> contactSearch;
    // Printing the day: preview or print. Unset while printing is not available.
    std::function<void(bool preview)> printDay;
    // The editors' enlarged-note request: the next modify dialog opens on its enlarged notes.
    std::function<void()> requestEnlargedNote;
    // The advance-notice check of the side panel's button.
    std::function<void()> advanceNoticeCheck;
    // The colour square of a kind's section (ImageList_ColoreSezioni).
    std::function<QIcon(AppointmentKind)> kindSquare;
    // Grid drawing; the page adds the shown date and its columns.
    GridLook look;
    // The side calendar: the stored value of a section colour (0..8), for the light of the
    // highlighted days; starting the highlight pass once the current event is handled
    // (TimerEscludiNero for an exclusion, else TimerNero); storing whether the side panel
    // is shown (the settings' showcale).
    std::function<colour::ColourValue(int)> sectionValue;
    std::function<void(bool exclusion)> startHighlightPass;
    std::function<void(bool shown)> storeSideCalendarShown;
    // The iCalendar commands: export of the day or a span, import and its undo.
    IcsHost ics;
    // The context menu PopupMenuTabelle: what the window offers every page.
    TableMenuWindow tableMenu;
};

class TodayPage : public QWidget
{
    Q_OBJECT
public:
    TodayPage(TodayPageHost host, QWidget *parent);

    DayAgendaModel &model() { return *m_model; }
    const DayAgendaModel &model() const { return *m_model; }
    QDate shownDate() const;
    // The day agenda refresh of the shown date.
    void refresh();
    // The farthest day ahead with something to announce, after the last refresh.
    std::optional<int> advanceNoticeDay() const { return m_advanceNoticeDay; }
    int currentRow() const;
    void selectRow(int row);
    // Theme and section colour: the grid and notes font; the page frame
    // (Panel_Contorno_Today), the grid titles and the notes box in the page's colour.
    void applyGridFont(const QFont &font);
    void paintSectionColour(const QColor &section, const QColor &titleText);

    // Handlers.
    void SpeedButton_DateBackClick();
    void SpeedButtonNextDayClick();
    void SpeedButtonTodayClick();
    void DateTimePickerTODAYChange();
    void CheckBox_Visualizza_SospesiClick();
    void SpeedButtonSvoltoTodayClick();
    void SpeedButtonFollowTodayClick();
    void SpeedButtonModTodayClick();
    // Modify with the enlarged-note request (the notes box, the note picture).
    void modifyNote();
    void SpeedButtonDelTodayClick();
    void SpeedButtonAddTodayClick();
    void PopupMenuTodayPopup();
    void addOfKind(AppointmentKind kind);
    void SpeedButtonAllegatoTodayClick();
    // The list pages' "Allegati": the appointment's day is shown with its row selected (its
    // suspended state listed), then the attachment menu pops up under `button`.
    void showAttachmentsOf(Appointment a, QWidget *button); // a copy: the caller's row may be re-read
    void PopupMenuAllegatoTodayPopup();
    void allegatotodayClick();
    void ricercatodayClick();
    void SpeedButtonEportTodayClick();
    void SpeedButtonIcsTodayClick();
    void SpeedButtonPrintTodayClick();
    void SpeedButton_HelpClick();
    void SpeedButtonClendarioLatoClick();
    void SpeedButtonAnticipoHomeClick();

    // The side panel (Panel_LATO).
    // Shows or hides the panel with its button down or up; `store` writes the choice.
    void showSideCalendar(bool shown, bool store);
    bool sideCalendarShown() const;
    // The highlight pass over the shown month, run by TimerNero or TimerEscludiNero (the
    // latter lights days in the agenda's colour whatever the lists say).
    void highlightPass(bool exclusionTimer);
    void TimerNeroTimer() { highlightPass(false); }
    void TimerEscludiNeroTimer() { highlightPass(true); }
    HighlightMode highlightMode() const;
    // Both highlight lists back to their first item (the settings are reapplied).
    void resetHighlightLists();
    // What a click on a count label of "Inserimenti" does (C new contact, N new note,
    // L new task, D the archive); a label without an action does nothing on a click.
    void setCountLabelAction(QChar letter, std::function<void()> action);
    QLabel *countLabel(QChar letter) const;
    void SpeedButton_Mese_SuccessivoClick();
    void SpeedButton_Mese_PrecedenteClick();
    void ComboBoxNeroCloseUp();
    void ComboBoxEscludiNeroCloseUp();
    void SpeedButton9Click();
    void Calendario_LatoDateClick(const QDate &date);
    void Calendario_LatoDateDblClick(const QDate &date);
    void Calendario_LatoKeyUp(int key);
    void updateSignAndSeason();
    void DBGrid_TodayClick(const QModelIndex &index);
    void rowChanged();

    // Controls (object names are the system names).
    QFrame *Panel_LATO = nullptr;
    QToolButton *SpeedButton_Mese_Precedente = nullptr;
    QToolButton *SpeedButton_oggi_piccolo = nullptr;
    QToolButton *SpeedButton_Mese_Successivo = nullptr;
    SideCalendar *Calendario_Lato = nullptr;
    QFrame *Panel_SegnoStagione = nullptr;
    QLabel *Label_Segno = nullptr;
    QLabel *Label_Stagione = nullptr;
    MoonPicture *Moon = nullptr;
    QTabWidget *PageControl_TodayCalendarTab = nullptr;
    QComboBox *ComboBoxNero = nullptr;
    QComboBox *ComboBoxEscludiNero = nullptr;
    QToolButton *SpeedButton9 = nullptr;
    QCheckBox *CheckBox_Visualizza_Sospesi = nullptr;
    QLabel *Label_Conteggio_Giornalieri = nullptr;
    QLabel *Label_Conteggio_Annuali = nullptr;
    QLabel *Label_Conteggio_Mensili = nullptr;
    QLabel *Label_Conteggio_Settimanali = nullptr;
    QLabel *Label_Conteggio_Contatti = nullptr;
    QLabel *Label_Conteggio_Note = nullptr;
    QLabel *Label_Conteggio_Lista = nullptr;
    QLabel *Label_Conteggio_Deposito = nullptr;
    QToolButton *SpeedButtonAnticipoHome = nullptr;
    QToolButton *SpeedButton_DateBack = nullptr;
    QDateEdit *DateTimePickerTODAY = nullptr;
    QToolButton *SpeedButtonNextDay = nullptr;
    QToolButton *SpeedButtonToday = nullptr;
    QToolButton *SpeedButtonClendarioLato = nullptr;
    QToolButton *SpeedButtonAllegatoToday = nullptr;
    QLabel *panel_today = nullptr;
    QToolButton *SpeedButtonPrintToday = nullptr;
    QToolButton *SpeedButton_Help = nullptr;
    QToolButton *SpeedButtonFollowToday = nullptr;
    QToolButton *SpeedButtonModToday = nullptr;
    QToolButton *SpeedButtonDelToday = nullptr;
    QToolButton *SpeedButtonEportToday = nullptr;
    QToolButton *SpeedButtonIcsToday = nullptr;
    // Its menu: "Esporta iCalendar" of the shown day or of a span, "Importa iCalendar",
    // "Annulla importazione".
    QMenu *PopupMenuIcsToday = nullptr;
    QToolButton *SpeedButtonAddToday = nullptr;
    QToolButton *SpeedButtonSvoltoToday = nullptr;
    QToolButton *navigator[4] = {}; // DBNavigatorToday: first, prior, next, last
    QLabel *Panel_MEssaggio = nullptr;
    QTableView *DBGrid_Today = nullptr;
    QPlainTextEdit *DBMemoToday = nullptr;
    QMenu *PopupMenuToday = nullptr;
    QMenu *PopupMenuAllegatoToday = nullptr;
    QAction *allegatotoday = nullptr;
    QAction *ricercatoday = nullptr;
    QMenu *printMenu = nullptr;
    TableMenu *PopupMenuTabelle = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDateBar(QWidget *bar);
    int textWidth(const QString &text) const;
    void buildToolbar();
    void buildSidePanel();
    void buildCalendarTab(QWidget *tab);
    void buildCountTab(QWidget *tab);
    void connectSidePanel();
    bool sidePanelEvent(QObject *watched, QEvent *event);
    // The panel follows the shown date: calendar, moon, zodiac and season.
    void followShownDate();
    // Moves the agenda to `date` (the picker's change refreshes); refreshes when it is
    // already shown.
    void goTo(const QDate &date);
    void buildGrid();
    void buildMenus();
    void buildIcsMenu();
    void connectHandlers();
    void updateEnabling();
    void moveDate(int days);
    void popUnder(QMenu *menu, QWidget *button);
    // The current row's list page brought to the unfiltered list with the row selected.
    AppointmentListPage *listPageAt(const Appointment &a);
    const Appointment *current() const;

    TodayPageHost m_host;
    DayAgendaModel *m_model = nullptr;
    std::optional<int> m_advanceNoticeDay;
    std::map<QChar, std::function<void()>> m_countActions;
};

} // namespace agenda
} // namespace vellamora
