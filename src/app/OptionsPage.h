#pragma once
#include "common/Services.h"
#include "themes/ColourSheet.h"

#include <optional>

#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QStackedLayout;
class QToolButton;

namespace vellamora {

class Database;
class SettingsRow;

// What the Opzioni page asks of the main window.
class OptionsHost : public ColourSheetHost
{
public:
    virtual ~OptionsHost() = default;
    // Re-reads the settings row and applies it everywhere (load settings).
    virtual void reloadSettings() = 0;
    virtual void lockNow() = 0;
    virtual void clockFormatChanged(const QString &format) = 0;
    virtual void dialogScaleChanged(int percent) = 0;
    // The advance-notice option changed: the advance-notice scan runs again.
    virtual void advanceNoticeChanged() = 0;
    // Shows or hides the hint buttons of every page (the manual button only when hiding).
    virtual void setHintButtonsVisible(bool visible) = 0;
    // A date format changed: the list of that section ('O' one-shot, 'Y' yearly) re-opens.
    virtual void dateFormatChanged(QChar section) = 0;
    virtual void defaultSizeRequested() = 0;
    virtual void rememberSizeRequested() = 0;
    virtual void tabVisibilityRequested() = 0;
    // The theme chooser, the theme editor and the time calculator.
    virtual void themeChooserRequested() = 0;
    virtual void themeEditorRequested() = 0;
    virtual void timeCalculatorRequested() = 0;
    // The "Archivi" commands: change the working folder, back to the default folder,
    // backup, restore; and the archive of one-shot appointments.
    virtual void workingFolderChangeRequested() = 0;
    virtual void defaultFolderRequested() = 0;
    virtual void backupRequested() = 0;
    virtual void restoreRequested() = 0;
    virtual void archiveRequested() = 0;
};

// The Opzioni page (TabSheetSetup): the options of the settings row, the special
// options panel with the password, the window commands and the archive folder.
class OptionsPage : public QWidget
{
    Q_OBJECT
public:
    OptionsPage(const Services &services, Database &db, const SettingsRow &settings, OptionsHost &host,
        QWidget *parent = nullptr);

    // Load settings, the steps that concern this page (stored password, lock box,
    // date formats, autostart entry, alarm sound, start minimised, sound code,
    // timed alarm box, sound controls).
    void applyLoadedSettings();
    // The columns applied once at start: advance notice, dialog scale, am/pm,
    // hints, read-only option, the alarm sound label.
    void applyStartSettings();
    // Selects the start-page entry (-1: none) without storing it.
    void selectStartPage(int index);
    // The general settings write from the controls; the note editor's two switches are
    // those stored unless given.
    struct NoteSwitches
    {
        bool breakline;
        bool formatbar;
    };
    void writeGeneral(std::optional<NoteSwitches> noteSwitches = std::nullopt);
    // Closes the special options panel, confirming a new password first.
    void closeSpecialPanel();
    // The window size shown on "Fissa" and whether "Default" applies.
    void showWindowSize(const QSize &size, bool maximized);

    QString storedPassword() const { return m_password; }
    QString alarmSound() const { return m_waveSound; }
    QString shotDateFormat() const { return m_shotFormat; }
    QString yearDateFormat() const { return m_yearFormat; }
    int dialogScale() const { return m_scale; }
    bool specialPanelOpen() const;
    // The "Colori e Font" sheet with the section colour panels (kept out of sight).
    ColourSheet &colourSheet() const { return *m_colourSheet; }
    // The focus control when the page becomes active.
    QWidget *entryField() const;

    // Handlers.
    void CheckBox_AutostartClick();
    void CheckBox_SoundonClick();
    void SpeedButtonSoundClick();
    void SpeedButtonWinSoundClick();
    void SpeedButtonCambiaSuonoClick();
    void ComboBox_FormatoDataShotChange();
    void ComboBox_FormatoDataYearChange();
    void Edit_ImpostaPSWChange();
    void SpeedButtonCloseSpecialClick();
    void CheckBoxFuturoClick();
    void SpinEditFuturoChange();
    void ComboBoxScalaCloseUp();
    void CheckBoxAmPmClick();
    void CheckBoxHideTipsClick();
    void CheckBox_SolaLetturaClick();
    void SpeedButtonHintOpzioniClick();
    void SpeedButton_ManualClick();
    void SpeedButton4Click();
    void openMakerPage(const QString &address);
    // A new alarm sound, written with the general settings and shown on the sound label.
    void useAlarmSound(const QString &path);

    // Controls that keep their system names.
    QCheckBox *CheckBox_Autostart = nullptr;
    QCheckBox *CheckBox_Minimized = nullptr;
    QCheckBox *CheckBox_Soundon = nullptr;
    QCheckBox *CheckBox_Visivo = nullptr;
    QToolButton *SpeedButtonSound = nullptr;
    QToolButton *SpeedButtonWinSound = nullptr;
    QToolButton *SpeedButtonCambiaSuono = nullptr;
    QLabel *Label_SoundName = nullptr;
    QCheckBox *CheckBox_TimeCheck = nullptr;
    QLabel *Label_TimeCheck = nullptr;
    QComboBox *ComboBox_FormatoDataShot = nullptr;
    QLabel *Label_esempio_Full = nullptr;
    QComboBox *ComboBox_FormatoDataYear = nullptr;
    QLabel *Label_esempio_short = nullptr;
    QToolButton *SpeedButtonHintOpzioni = nullptr;
    QToolButton *SpeedButton_Manual = nullptr;
    QToolButton *SpeedButtonHelpOnLine = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton_TabShow = nullptr;
    QToolButton *SpeedButtonDimConsigliate = nullptr;
    QToolButton *SpeedButtonFix = nullptr;
    QToolButton *SpeedButton_VaiSpeciale = nullptr;
    QToolButton *SpeedButton_unico = nullptr;
    QToolButton *SpeedButton_Multi = nullptr;
    QToolButton *SpeedButtonExport = nullptr;
    QToolButton *SpeedButtonImport = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Label_Archives_Folder = nullptr;
    QLabel *Label_NomeTema = nullptr;
    QToolButton *SpeedButtonCambiaTema = nullptr;
    QToolButton *SpeedButton25 = nullptr;
    QToolButton *SpeedButton_CalcTempo = nullptr;
    QToolButton *SpeedButtonArchivio = nullptr;

    QFrame *Panel_special = nullptr;
    QLineEdit *Edit_ImpostaPSW = nullptr;
    QCheckBox *CheckBox_impostaPSW = nullptr;
    QToolButton *SpeedButtonClearPSW = nullptr;
    QToolButton *SpeedButton_PSW = nullptr;
    QCheckBox *CheckBox_Blocco = nullptr;
    QCheckBox *CheckBox_SolaLettura = nullptr;
    QComboBox *ComboBox_Startab = nullptr;
    QCheckBox *CheckBoxFuturo = nullptr;
    QSpinBox *SpinEditFuturo = nullptr;
    QToolButton *SpeedButtonAnticipo = nullptr;
    QCheckBox *CheckBoxAmPm = nullptr;
    QCheckBox *CheckBoxHideTips = nullptr;
    QComboBox *ComboBoxScala = nullptr;
    QToolButton *SpeedButtonCloseSpecial = nullptr;
    // Holds the sub-pages of the generated documents (PageControlDocumenti).
    QGroupBox *GroupBox_Documenti = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildOptions();
    QFrame *buildSpecialPanel();
    void connectHandlers();
    void writeAndReload();
    void refreshSoundLabel();
    void enableSoundControls();
    void refreshPasswordControls();
    void showDateExamples();
    bool guarded(const std::function<void()> &write);

    Services m_services;
    Database &m_db;
    const SettingsRow &m_settings;
    OptionsHost &m_host;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_options = nullptr;
    ColourSheet *m_colourSheet = nullptr;
    QString m_password;
    QString m_waveSound = QStringLiteral("mailbeep");
    QString m_shotFormat;
    QString m_yearFormat;
    int m_scale = 100;
};

} // namespace vellamora
