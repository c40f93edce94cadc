#pragma once
// The import wizard "Importa contatti" (TImportContactForm): step 1 loads a delimited or
// vCard file and shows its preview, step 2 maps the file's fields to the contact columns,
// chooses the mode, shows what the run would do and runs it; the last run can be undone.
#include "common/ScaledDialog.h"
#include "contacts/ContactImport.h"
#include "contacts/TTeleForm.h"

#include <QtCore/QDate>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace vellamora {

class Database;
class FileChooser;
class Prompter;

namespace contacts {

class ImportPreviewModel;

struct ImportContactContext
{
    Database *db = nullptr;
    Prompter *prompter = nullptr;
    FileChooser *files = nullptr;
    QString startFolder; // where the open dialog starts
    QDate today;
    QStringList groupNames; // the page's contact groups
    DialogLook look;
    QString pictureFolder; // pics/ of the program folder, for the pictures of vCards
    // Writes a contact's linked yearly birthday; unset: vCard birthdays are not offered.
    BirthdayWriter birthday;
    // The closing steps on the contacts page after a run or an undo: the search and the
    // group filter cleared, the list re-read; `addedGroup` (not empty) becomes a group.
    std::function<void(const QString &addedGroup)> afterRun;
};

class TImportContactForm : public ScaledDialog
{
    Q_OBJECT
public:
    explicit TImportContactForm(ImportContactContext context, QWidget *parent = nullptr);

    // Loads a file as "File" does after the open dialog.
    void loadFile(const QString &path);
    const ImportSource &source() const { return m_source; }
    ImportMapping mapping() const;
    ImportOptions options() const;
    bool running() const { return m_running; }

    // Handlers.
    void ButtonLoadCSVClick();
    void ComboBoxDelimiterChange();
    void ComboBoxEncodingChange();
    void ButtonStep2Click();
    void ButtonStep1Click();
    void ButtonImportContactClick();
    void ButtonAnnullaImportClick();
    void SpeedButtonConcatenaClick();
    void ComboBoxModalitaChange();
    void CheckBoxDeleteClick(bool checked);
    void CheckBox_AssegnaGruppoClick();
    // The report of what "Importa!" would do with the file, mapping and options.
    void updatePlan();

    QFrame *PanelTitle = nullptr;
    QLabel *LabelTitle = nullptr;
    QStackedWidget *m_steps = nullptr;
    // Step 1.
    QFrame *PanelStep1 = nullptr;
    QPushButton *ButtonLoadCSV = nullptr;
    QLineEdit *EditFileName = nullptr;
    QComboBox *ComboBoxDelimiter = nullptr;
    QComboBox *ComboBoxEncoding = nullptr;
    QTableView *StringGridImportPreview = nullptr;
    QLabel *LabelLoadStatus = nullptr;
    QProgressBar *GaugeLoadFile = nullptr;
    QLabel *Label_ispeziona = nullptr;
    // Step 2.
    QFrame *PanelStep2 = nullptr;
    QComboBox *ComboBoxModalita = nullptr;
    QPlainTextEdit *MemoDescMod = nullptr;
    QCheckBox *CheckBoxSaltaPrima = nullptr;
    QCheckBox *CheckBoxDelete = nullptr;
    QCheckBox *CheckBox_AssegnaGruppo = nullptr;
    QComboBox *ComboBox_Contact_Group = nullptr;
    QProgressBar *GaugeImport = nullptr;
    QLabel *Label_inseriti_titolo = nullptr;
    QLabel *Label_inseriti = nullptr;
    QLabel *LabelPiano = nullptr; // what the run would do
    QGroupBox *GroupBoxAssociaCampi = nullptr;
    QComboBox *mappingBox[kImportTargets][3] = {};
    QToolButton *SpeedButtonConcatena = nullptr;
    // Buttons.
    QFrame *Panel_Bottoni = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QPushButton *ButtonAnnullaImport = nullptr;
    QPushButton *ButtonStep1 = nullptr;
    QPushButton *ButtonStep2 = nullptr;
    QPushButton *ButtonImportContact = nullptr;

Q_SIGNALS:
    // A record was handled during a run (tests press Esc from here).
    void rowHandled(int index, int counter);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildStep1();
    void buildStep2();
    void buildButtons();
    void applyColours();
    void rebuild();
    void setReportIdle();
    void setCounterColours(const QColor &text, const QColor &back);
    bool readFile(QByteArray &bytes) const;
    void showProgress(int index, int counter, bool force);

    ImportContactContext m_context;
    ImportSource m_source;
    ImportPreviewModel *m_preview = nullptr;
    QLabel *m_plus[kImportTargets][2] = {};
    QByteArray m_bytes;
    bool m_vcard = false;
    QString m_lastImported;
    bool m_building = false;
    bool m_running = false;
    bool m_stop = false;
    bool m_widened = false;
    qint64 m_lastPaint = 0;
    std::optional<ImportUndo> m_undo;
};

} // namespace contacts
} // namespace vellamora
