#pragma once
// The "Note" page: the list of note titles with its search bar, order menu and group bar,
// and the in-place editor of the selected note with its tools. Changes made in place are
// kept as a pending save (key, title and text of the note that was edited) until they are
// saved or dropped; everything that would reload the editor asks first.
#include "common/TableMenu.h"
#include "notes/NoteStore.h"

#include <QtCore/QDateTime>
#include <QtGui/QColor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>
#include <functional>
#include <optional>

class QDialog;
class QFontComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QSplitter;
class QTableView;
class QTimer;
class QToolButton;

namespace vellamora {

class FileChooser;
class Prompter;
class Shell;
struct Regional;

namespace groups {
class GroupBar;
}

namespace notes {

class NoteListModel;

// What the notes page needs from the main window.
struct NotesPageHost
{
    Database *db = nullptr;
    Prompter *prompter = nullptr;
    FileChooser *files = nullptr;
    Shell *shell = nullptr;
    const Regional *regional = nullptr;
    std::function<QDateTime()> now;
    std::function<QString()> workingFolder;
    // A column of the settings row as the window last read it.
    std::function<QVariant(const QString &)> setting;
    // Stores the general settings row with these two switches, then re-applies the settings.
    std::function<void(bool breakline, bool formatbar)> storeSwitches;
    // Stores the five editor settings in one statement.
    std::function<void(
        const QString &font, const QString &fontColour, int size, int charset, const QString &backColour)>
        storeEditorSettings;
    // The window re-reads its settings row (after the remembered group was stored).
    std::function<void()> reloadSettings;
    std::function<void(QChar, std::optional<int>)> countPanel;
    std::function<QString()> deletionPhrase;
    std::function<bool()> readOnly;
    // Whether the notes page is the active page; making it active (page change included).
    std::function<bool()> isActive;
    std::function<void()> showPage;
    // The current page colour becomes the notes colour (before a dialog).
    std::function<void()> usePageColour;
    // Re-applies the page (page-change handler) and recomputes the layout.
    std::function<void()> pageChanged;
    std::function<QColor()> sectionColour;
    std::function<int()> dialogScale;
    std::function<int(QDialog &)> runModal;
    // "Stampa" of the modify dialog: prints the dialog as shown (none: disabled).
    std::function<void(QWidget &)> printWindow;
    // "Stampa nota": prints the editor's lines in its font and colour (none: disabled).
    std::function<void(const QStringList &lines, const QFont &font, const QColor &colour)> printNote;
    // The context menu PopupMenuTabelle: what the window offers every page.
    TableMenuWindow tableMenu;
};

// The search field box: closing its list while changes are pending asks its own question.
class SearchFieldBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> listClosed;
    void hidePopup() override;
};

// A coloured panel that reports clicks (the format bar's colour and character-set panels).
class ClickPanel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class NotesPage : public QWidget
{
    Q_OBJECT
public:
    NotesPage(NotesPageHost host, QWidget *parent);
    ~NotesPage() override;

    // Start: groups, the remembered group, the editor settings, the list, the search index.
    void start();
    // The note list query with the current inputs; selects `row` (clamped) afterwards.
    void runQuery(int row = 0);
    // Asks whether to save the pending change (nothing pending: true at once). Yes saves,
    // No drops the change. False only when the save failed: the caller must not reload.
    bool savePrompt();
    // The exit question; false when the program must not end (the save failed).
    bool exitQuestion();
    // The desktop session ends: the pending change is saved without a question.
    void saveWithoutAsking();
    // A draft left by a program that did not end normally: offered back with a question.
    void offerDraft();
    // The editor settings from the settings row (font, colours, size, character set,
    // line break and format bar); "Salva impostazioni" disabled.
    void applySettings();
    void setReadOnly(bool on);
    bool hasPendingChanges() const;
    int currentRow() const;
    void selectRow(int row);
    const std::vector<NoteRow> &rows() const;
    int charset() const { return m_charset; }
    QStringList groupNames() const;
    QString editorText() const;

    // Handlers.
    void SpeedButton_NuovaNotaClick();
    void SpeedButtonDelnoteClick();
    void SpeedButtonmodNoteClick();
    void SpeedButtonDupliNoteClick();
    void SpeedButtonOrderNoteClick();
    void SpeedButtonPrintNoteClick();
    void orderChosen(bool byInsertion, bool descending);
    void Edit_FiltrafileChange();
    void ComboBox_KindFindNoteChange();
    void ComboBox_KindFindNoteCloseUp();
    void SpeedButtonClearRicercaNoteClick();
    void SpeedButtonUpdateClick();
    bool saveChanges();
    void SpeedButtonRestoreNoteClick();
    void SpeedButtonOpenClick();
    void SpeedButtonHintNoteClick();
    void EditorChange();
    void DBGrid_NoteMouseUp();
    // Tools.
    void SpeedButtonFindClick();
    void FindDialog1Find(const QString &what);
    void SpeedButtonAggDataClick();
    void SpeedButton_CharMapClick();
    void SpeedButton_CalcClick();
    void quickStatisticsClick();
    void advancedStatisticsClick();
    void SpeedButton_BreaklineClick();
    void SpeedButton_FormatbarClick();
    void ComboBox_FontsChange();
    void SpinEdit_SizeChange();
    void Panel_Font_ColorClick();
    void Panel_Editor_ColorClick();
    void Panel_CharSetClick();
    void charsetChosen(int number);
    void SpeedButton_Aggiorna_Editor_SetupClick();
    void SpeedButtonSaveAsClick();
    void SpeedButtonImportTextClick();
    void EditorMouseUp();
    void SpeedButtonRocket_NoteClick();
    void SpeedButtonStop_NoteClick();
    // The lines as the editor shows them (wrapped lines count once per shown line).
    QStringList shownLines() const;

    // Controls that keep their system names.
    QSplitter *Splitter_Note = nullptr;
    QFrame *Panel_ListaNote = nullptr;
    QFrame *panelllo = nullptr;
    QToolButton *SpeedButton_NuovaNota = nullptr;
    QToolButton *SpeedButtonDelnote = nullptr;
    QToolButton *SpeedButtonmodNote = nullptr;
    QToolButton *SpeedButtonDupliNote = nullptr;
    QToolButton *SpeedButtonOrderNote = nullptr;
    QMenu *PopupMenuOrderNote = nullptr;
    QLineEdit *Edit_Filtrafile = nullptr;
    SearchFieldBox *ComboBox_KindFindNote = nullptr;
    QToolButton *SpeedButtonClearRicercaNote = nullptr;
    groups::GroupBar *GroupBar_Note = nullptr;
    QTableView *DBGrid_Note = nullptr;
    QLabel *Panel_totnote = nullptr;
    QToolButton *SpeedButtonUpdate = nullptr;
    QToolButton *SpeedButtonRestoreNote = nullptr;
    QToolButton *SpeedButtonOpen = nullptr;
    QToolButton *SpeedButtonHintNote = nullptr;
    QToolButton *SpeedButtonPrintNote = nullptr;
    QToolButton *SpeedButtonFind = nullptr;
    QToolButton *SpeedButtonAggData = nullptr;
    QToolButton *SpeedButton_CharMap = nullptr;
    QToolButton *SpeedButton_Calc = nullptr;
    QToolButton *SpeedButtonStat = nullptr;
    QMenu *PopupMenu_Stats = nullptr;
    QToolButton *SpeedButton_Breakline = nullptr;
    QToolButton *SpeedButton_Formatbar = nullptr;
    QToolButton *SpeedButtonSaveAs = nullptr;
    QToolButton *SpeedButtonImportText = nullptr;
    QToolButton *SpeedButtonRocket_Note = nullptr;
    QToolButton *SpeedButtonStop_Note = nullptr;
    QFrame *Panel_Format = nullptr;
    QFontComboBox *ComboBox_Fonts = nullptr;
    QSpinBox *SpinEdit_Size = nullptr;
    ClickPanel *Panel_Font_Color = nullptr;
    ClickPanel *Panel_Editor_Color = nullptr;
    ClickPanel *Panel_CharSet = nullptr;
    QMenu *PopupMenu_CharSet = nullptr;
    QToolButton *SpeedButton_Aggiorna_Editor_Setup = nullptr;
    QLabel *Panel_nomeCompleto = nullptr;
    QPlainTextEdit *Editor = nullptr;
    QTimer *TimerDraft = nullptr;
    TableMenu *PopupMenuTabelle = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct PendingSave
    {
        qint64 codnot = 0;
        QString id;
        QString text; // the editor's text
    };

    void buildList();
    void buildEditor();
    void buildFormatBar(QWidget *parent);
    void buildTableMenu();
    void connectHandlers();
    ListRequest request() const;
    void afterQuery();
    void showSelected();
    void currentRowChanged(int row);
    void dropPendingChange();
    void forgetDraft();
    void writeDraft();
    void placeSearchBox();
    void fitColumn();
    void setEditorColours(const QColor &text, const QColor &page);
    void guarded(const std::function<void()> &action);
    const NoteRow *current() const;
    void openDialog(bool adding);

    NotesPageHost m_host;
    NoteListModel *m_model = nullptr;
    QString m_ghost; // EditorGhost: the note's text as loaded
    std::optional<PendingSave> m_pending;
    bool m_byInsertion = false;
    bool m_descending = false;
    bool m_reopened = false;
    bool m_loading = false;
    bool m_readOnly = false;
    bool m_lastWasUndo = false;
    bool m_undoing = false;
    bool m_draftWritten = false;
    int m_listWidth = 240;
    int m_charset = 0;
    QColor m_fontColour = Qt::black;
    QColor m_pageColour = Qt::white;
    QString m_findText;
};

} // namespace notes
} // namespace vellamora
