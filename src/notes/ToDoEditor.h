#pragma once
// The add and modify dialogs of a task: TAggToDoForm ("Nuovo compito") and TModToDoForm
// ("Modifica compito"); one class, its object name and controls chosen by mode. Saving is
// the core's.
#include "common/ScaledDialog.h"
#include "notes/ToDoList.h"

#include <QtGui/QColor>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace vellamora {

class FileChooser;
class Prompter;

namespace notes {

struct ToDoEditorContext
{
    Database *db = nullptr;
    Prompter *prompter = nullptr;
    FileChooser *files = nullptr;
    QString programFolder;
    QString homeFolder;
    QString rootFolder = QStringLiteral("/");
    // The page's to-do groups and its group filter text (a new task starts in that group).
    QStringList groups;
    QString group;
    // A modify dialog opens on its enlarged notes.
    bool enlargedNote = false;
    // After every save: the page re-reads its list and its groups.
    std::function<void()> saved;
    // After "Inserisci": the window's resize steps.
    std::function<void()> layoutChanged;
    int scalePercent = 100;
    QColor sectionColour = Qt::white;
    QColor titleText = Qt::black; // the tab font colour
    // "Stampa" of the modify dialog: prints the dialog as shown (unset: disabled).
    std::function<void(QWidget &)> printWindow;
};

class ToDoEditor : public ScaledDialog
{
    Q_OBJECT
public:
    // `row` empty: TAggToDoForm; otherwise TModToDoForm of that task.
    ToDoEditor(ToDoEditorContext context, std::optional<Task> row, QWidget *parent = nullptr);

    // Handlers.
    void SpeedButtonAddClick(); // "Inserisci": stays open and clears
    void SpeedButtonAddCloseClick(); // "Inserisci e chiudi"
    void SpeedButtonModClick(); // "Modifica"
    void SpeedButtonAllegaFileClick();
    void SpeedButtonAllegaCartellaClick();
    void Edit_AllegatoChange();
    void SpeedButtonZoomNoteClick();
    void SpeedButtonSpiegazioneImpegnoClick();
    void TrackBarPercentoChange();
    void CheckBoxSolvedMouseUp();
    void fieldReturnPressed();
    bool enlargedNotes() const;
    static QString helpText(bool add);

    QLabel *Panel_TitoloForm = nullptr;
    QFrame *Panel_Bottoni = nullptr;
    QLineEdit *Edit_id = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QPlainTextEdit *Memo_BIG = nullptr;
    QSpinBox *SpinEdit_Priority = nullptr;
    QSlider *TrackBarPercento = nullptr; // modify
    QLabel *Label_Percentage = nullptr; // modify
    QCheckBox *CheckBoxSolved = nullptr; // modify
    QLineEdit *Edit_Allegato = nullptr;
    QToolButton *SpeedButtonAllegaFile = nullptr;
    QToolButton *SpeedButtonAllegaCartella = nullptr;
    QToolButton *SpeedButtonClearAllegato = nullptr;
    QLineEdit *Edit_Ricerca = nullptr;
    QToolButton *SpeedButtonClearRicerca = nullptr;
    QComboBox *ComboBox_List_Group = nullptr;
    QToolButton *SpeedButtonSpiegazioneImpegno = nullptr;
    QToolButton *SpeedButtonZoomNote = nullptr;
    QToolButton *SpeedButtonAdd = nullptr; // add
    QToolButton *SpeedButtonAddClose = nullptr; // add
    QToolButton *SpeedButtonPrint = nullptr; // modify: "Stampa"
    QToolButton *SpeedButtonMod = nullptr; // modify
    QToolButton *SpeedButton3 = nullptr; // "Chiudi"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBody();
    void buildButtons();
    void connectHandlers();
    void applyColours();
    void showRow(const Task &t);
    void clearFields();
    void setEnlargedNotes(bool on);
    TaskInput input() const;
    bool save();

    ToDoEditorContext m_context;
    std::optional<Task> m_row;
    QStackedWidget *m_pages = nullptr; // the fields and the enlarged notes
};

} // namespace notes
} // namespace vellamora
