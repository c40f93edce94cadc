/*
 * Builds and runs the options tab. A stacked layout holds three pages: the ordinary options, the
 * special panel reached by a button, and a colour sheet used only by the theme editor.
 * applyLoadedSettings and applyStartSettings copy the settings row into the controls. Changes go
 * back out in two ways: writeGeneral gathers the general controls into one settings::General
 * record, while a few options are each written alone with settings::writeOwn. Every write runs
 * through guarded, which turns a StoreError into an error report and tells the caller to stop, and
 * many successful writes then ask the host to reload settings. The password in m_password changes
 * only after confirmation when the special panel closes, except that clearing the field takes
 * effect at once.
 */
#include "app/OptionsPage.h"

#include "agenda/Notices.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "app/ShellRules.h"
#include "common/DatePicture.h"
#include "common/NamedControl.h"
#include "platform/Clock.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "store/Database.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

namespace {

const QString kHelpPage = QStringLiteral("https://vellamora.org/aiuto");
const QString kAlarmsPage = QStringLiteral("https://vellamora.org/allarmi");
// Caption of the close button on the special panel. refreshPasswordControls puts it back whenever
// no unconfirmed password is typed.
const QString kCloseSpecial = QStringLiteral("Chiudi menu speciale");

// Creates the control through namedControl and stores it in the caller's member through the
// reference, so the field and the returned pointer are the same widget.
QToolButton *button(
    QToolButton *&member, const char *name, QWidget *parent, const QString &text, const QString &hint)
{
    member = namedControl<QToolButton>(parent, name);
    member->setText(text);
    member->setToolTip(hint);
    member->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return member;
}

// Same pattern as button: the member is set by reference and also returned for direct use in a
// layout call.
QCheckBox *checkBox(QCheckBox *&member, const char *name, QWidget *parent, const QString &text)
{
    member = namedControl<QCheckBox>(parent, name);
    member->setText(text);
    return member;
}

} // namespace

// The order matters. The pages must exist before connectHandlers wires them, and
// refreshPasswordControls reads SpeedButtonCloseSpecial, which buildSpecialPanel creates. The
// first page added, the ordinary options, is the one shown. Controls hold no stored values until
// applyLoadedSettings runs.
OptionsPage::OptionsPage(
    const Services &services, Database &db, const SettingsRow &settings, OptionsHost &host, QWidget *parent)
    : QWidget(parent), m_services(services), m_db(db), m_settings(settings), m_host(host)
{
    setObjectName(QStringLiteral("TabSheetSetup"));
    m_stack = new QStackedLayout(this);
    m_options = buildOptions();
    m_stack->addWidget(m_options);
    m_stack->addWidget(buildSpecialPanel());
    // The section colour panels: the theme editor offers them, the page itself never shows them.
    m_colourSheet = new ColourSheet(services, host, this);
    m_stack->addWidget(m_colourSheet);
    connectHandlers();
    refreshPasswordControls();
    enableSoundControls();
}

// ---------------------------------------------------------------- layout

QWidget *OptionsPage::buildOptions()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);

    // Start-up and alarm.
    auto *start = new QGroupBox(QStringLiteral("Avvio"), page);
    auto *startBox = new QVBoxLayout(start);
    startBox->addWidget(
        checkBox(CheckBox_Autostart, "CheckBox_Autostart", start, QStringLiteral("Avvio automatico")));
    startBox->addWidget(
        checkBox(CheckBox_Minimized, "CheckBox_Minimized", start, QStringLiteral("Avvio minimizzato")));
    grid->addWidget(start, 0, 0);

    auto *alarm = new QGroupBox(QStringLiteral("Allarme"), page);
    auto *alarmBox = new QVBoxLayout(alarm);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(checkBox(CheckBox_Soundon, "CheckBox_Soundon", alarm, QStringLiteral("Allarme sonoro")));
    kinds->addWidget(checkBox(CheckBox_Visivo, "CheckBox_Visivo", alarm, QStringLiteral("Mostra organizer")));
    alarmBox->addLayout(kinds);
    auto *sounds = new QHBoxLayout;
    sounds->addWidget(button(SpeedButtonSound, "SpeedButtonSound", alarm, QStringLiteral("Cambia"),
        QStringLiteral("Serve ad indicami il file wav da eseguire come allarme")));
    sounds->addWidget(button(SpeedButtonWinSound, "SpeedButtonWinSound", alarm,
        QStringLiteral("Suono Windows"), QStringLiteral("Suono Windows")));
    sounds->addWidget(button(SpeedButtonCambiaSuono, "SpeedButtonCambiaSuono", alarm,
        QStringLiteral("Prova suono"), QStringLiteral("Prova suono")));
    sounds->addStretch(1);
    alarmBox->addLayout(sounds);
    NAMED(Label_SoundName, QLabel, alarm);
    Label_SoundName->setFrameShape(QFrame::StyledPanel);
    // Shows the mail beep name until refreshSoundLabel puts in the stored sound.
    Label_SoundName->setText(shell::mailBeep());
    alarmBox->addWidget(Label_SoundName);
    auto *timed = new QHBoxLayout;
    NAMED(CheckBox_TimeCheck, QCheckBox, alarm);
    CheckBox_TimeCheck->setToolTip(QStringLiteral("Ti avvertirò all'ora dell'impegno"));
    NAMED(Label_TimeCheck, QLabel, alarm);
    Label_TimeCheck->setText(QStringLiteral("Allarme a tempo"));
    // The check box has no caption of its own. The label beside it carries the text and is its
    // buddy.
    Label_TimeCheck->setBuddy(CheckBox_TimeCheck);
    timed->addWidget(CheckBox_TimeCheck);
    timed->addWidget(Label_TimeCheck, 1);
    alarmBox->addLayout(timed);
    grid->addWidget(alarm, 1, 0);

    // Date formats with an example of today.
    auto *dates = new QGroupBox(QStringLiteral("Formato date"), page);
    auto *datesBox = new QVBoxLayout(dates);
    NAMED(ComboBox_FormatoDataShot, QComboBox, dates);
    // The stored index chooses the entry later. The example under each combo is computed from the
    // stored format text, not from the combo.
    ComboBox_FormatoDataShot->addItems(settings::shotDateFormats());
    NAMED(Label_esempio_Full, QLabel, dates);
    NAMED(ComboBox_FormatoDataYear, QComboBox, dates);
    ComboBox_FormatoDataYear->addItems(settings::yearDateFormats());
    NAMED(Label_esempio_short, QLabel, dates);
    datesBox->addWidget(new QLabel(QStringLiteral("Giornalieri"), dates));
    datesBox->addWidget(ComboBox_FormatoDataShot);
    datesBox->addWidget(Label_esempio_Full);
    datesBox->addWidget(new QLabel(QStringLiteral("Annuali"), dates));
    datesBox->addWidget(ComboBox_FormatoDataYear);
    datesBox->addWidget(Label_esempio_short);
    // The date group spans the first two rows of the second column, next to start-up and alarm.
    grid->addWidget(dates, 0, 1, 2, 1);

    // Window commands.
    auto *window = new QGroupBox(QStringLiteral("Finestra"), page);
    auto *windowBox = new QGridLayout(window);
    windowBox->addWidget(
        button(SpeedButtonDimConsigliate, "SpeedButtonDimConsigliate", window, QStringLiteral("Default"),
            QStringLiteral("Riduce la mia interfaccia alle dimensioni consigliate")),
        0, 0);
    windowBox->addWidget(button(SpeedButtonFix, "SpeedButtonFix", window, QStringLiteral("Fissa W x H"),
                             QStringLiteral("Fissa le dimensioni correnti della mia finestra come dimensioni "
                                            "di default")),
        0, 1);
    windowBox->addWidget(
        button(SpeedButton_TabShow, "SpeedButton_TabShow", window, QStringLiteral("Schede visibili"),
            QStringLiteral("Permette di scegliere le sezioni visibili del programma")),
        1, 0);
    windowBox->addWidget(button(SpeedButton4, "SpeedButton4", window, QStringLiteral("Link sul Desktop"),
                             QStringLiteral("Crea un collegamento a Vellamora sul Desktop")),
        1, 1);
    // Expanding width lets the four buttons share the 2x2 grid evenly.
    for (QToolButton *b : { SpeedButtonDimConsigliate, SpeedButtonFix, SpeedButton_TabShow, SpeedButton4 })
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(window, 2, 0);

    // Help and the special options.
    auto *help = new QGroupBox(QStringLiteral("Aiuto"), page);
    auto *helpBox = new QHBoxLayout(help);
    helpBox->addWidget(button(SpeedButtonHintOpzioni, "SpeedButtonHintOpzioni", help, QStringLiteral("?"),
        QStringLiteral("Suggerimento")));
    helpBox->addWidget(button(SpeedButton_Manual, "SpeedButton_Manual", help, QStringLiteral("Manuale"),
        QStringLiteral("Manuale di Vellamora")));
    // Hidden, but still connected to SpeedButton_ManualClick.
    SpeedButton_Manual->hide();
    helpBox->addWidget(button(SpeedButtonHelpOnLine, "SpeedButtonHelpOnLine", help,
        QStringLiteral("Aiuto in linea"), QStringLiteral("Collegamento all'aiuto in linea")));
    helpBox->addWidget(button(SpeedButton5, "SpeedButton5", help, QStringLiteral("Allarmi"),
        QStringLiteral("Scarica le collezioni di allarmi dal sito di Vellamora")));
    helpBox->addStretch(1);
    helpBox->addWidget(button(SpeedButton_VaiSpeciale, "SpeedButton_VaiSpeciale", help,
        QStringLiteral("Apri menu speciale"), QStringLiteral("Permette l'accesso al menu speciale")));
    grid->addWidget(help, 2, 1);

    // Where the archives are.
    auto *archives = new QGroupBox(QStringLiteral("Archivi"), page);
    auto *archivesBox = new QVBoxLayout(archives);
    auto *archiveCommands = new QHBoxLayout;
    archiveCommands->addWidget(button(SpeedButton_unico, "SpeedButton_unico", archives,
        QStringLiteral("Cambia"), QStringLiteral("Potrai indicarmi una nuova cartella di lavoro")));
    archiveCommands->addWidget(button(SpeedButton_Multi, "SpeedButton_Multi", archives,
        QStringLiteral("Auto"),
        QStringLiteral("Tornerò ad utilizzare la cartella di archiviazione che ho creato in automatico")));
    archiveCommands->addWidget(button(SpeedButtonExport, "SpeedButtonExport", archives,
        QStringLiteral("Backup"),
        QStringLiteral("Potrai indicarmi dove creare una cartella con la copia dei dati che hai inserito")));
    archiveCommands->addWidget(button(SpeedButtonImport, "SpeedButtonImport", archives,
        QStringLiteral("Ripristino"),
        QStringLiteral("Potrai indicarmi la cartella che contiene il backup per ripristinare gli archivi")));
    for (QToolButton *b : { SpeedButton_unico, SpeedButton_Multi, SpeedButtonExport, SpeedButtonImport })
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SpeedButton_Multi->setEnabled(false); // only while Net.txt exists
    archivesBox->addLayout(archiveCommands);
    archivesBox->addWidget(new QLabel(QStringLiteral("Posizione archivi"), archives));
    NAMED(ScrollBox1, QScrollArea, archives);
    NAMED(Label_Archives_Folder, QLabel, ScrollBox1);
    // The text can be selected, and a double click opens the folder through eventFilter.
    Label_Archives_Folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label_Archives_Folder->setToolTip(QStringLiteral("Doppio clic per aprire la cartella"));
    ScrollBox1->setWidget(Label_Archives_Folder);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFixedHeight(40);
    archivesBox->addWidget(ScrollBox1);
    grid->addWidget(archives, 3, 0, 1, 2);

    // The theme in use.
    auto *themeBox = new QGroupBox(QStringLiteral("Tema"), page);
    auto *themeRow = new QHBoxLayout(themeBox);
    NAMED(Label_NomeTema, QLabel, themeBox);
    themeRow->addWidget(Label_NomeTema, 1);
    themeRow->addWidget(
        button(SpeedButtonCambiaTema, "SpeedButtonCambiaTema", themeBox, QStringLiteral("Cambia"),
            QStringLiteral("Permette di scegliere, importare ed eliminare i temi grafici del programma")));
    themeRow->addWidget(button(SpeedButton25, "SpeedButton25", themeBox, QStringLiteral("Modifica "),
        QStringLiteral(
            "Permette di apportare modifiche ai caratteri, alla grafica e ai colori del tema in uso")));
    grid->addWidget(themeBox, 4, 0, 1, 2);
    // Empty row 5 takes the spare height, so the groups stay packed at the top.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QFrame *OptionsPage::buildSpecialPanel()
{
    // Second page of the stack, shown by SpeedButton_VaiSpeciale and left through
    // closeSpecialPanel.
    NAMED(Panel_special, QFrame, this);
    Panel_special->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(Panel_special);
    grid->setContentsMargins(6, 6, 6, 6);

    auto *password = new QGroupBox(QStringLiteral("Password"), Panel_special);
    auto *passwordBox = new QGridLayout(password);
    NAMED(Edit_ImpostaPSW, QLineEdit, password);
    // Input is capped at settings::kPasswordLength characters.
    Edit_ImpostaPSW->setMaxLength(settings::kPasswordLength);
    Edit_ImpostaPSW->setEchoMode(QLineEdit::Password);
    passwordBox->addWidget(Edit_ImpostaPSW, 0, 0, 1, 2);
    passwordBox->addWidget(button(SpeedButtonClearPSW, "SpeedButtonClearPSW", password,
                               QStringLiteral("Cancella"), QStringLiteral("Nessuna password")),
        0, 2);
    passwordBox->addWidget(checkBox(CheckBox_impostaPSW, "CheckBox_impostaPSW", password,
                               QStringLiteral("Maschera i caratteri")),
        1, 0);
    // Masked by default; the toggled handler switches between Password and Normal echo.
    CheckBox_impostaPSW->setChecked(true);
    passwordBox->addWidget(
        checkBox(CheckBox_Blocco, "CheckBox_Blocco", password, QStringLiteral("Blocca all'avvio")), 1, 1);
    passwordBox->addWidget(button(SpeedButton_PSW, "SpeedButton_PSW", password, QStringLiteral("Blocca"),
                               QStringLiteral("Mi metto subito in modalità di attesa password")),
        1, 2);
    passwordBox->addWidget(
        checkBox(CheckBox_SolaLettura, "CheckBox_SolaLettura", password, QStringLiteral("Lettura")), 2, 0);
    grid->addWidget(password, 0, 0, 1, 2);

    auto *startPage = new QGroupBox(QStringLiteral("Sezione all'avvio"), Panel_special);
    auto *startBox = new QVBoxLayout(startPage);
    NAMED(ComboBox_Startab, QComboBox, startPage);
    // The stored start page index selects an entry through selectStartPage.
    ComboBox_Startab->addItems(settings::startPages());
    ComboBox_Startab->setToolTip(
        QStringLiteral("Cambia la sezione attiva di default (quando non ci sono impegni)"));
    startBox->addWidget(ComboBox_Startab);
    grid->addWidget(startPage, 1, 0);

    auto *notice = new QGroupBox(QStringLiteral("Impegni importanti"), Panel_special);
    auto *noticeBox = new QGridLayout(notice);
    noticeBox->addWidget(
        checkBox(CheckBoxFuturo, "CheckBoxFuturo", notice, QStringLiteral("Notifica impegni importanti")), 0,
        0, 1, 2);
    NAMED(SpinEditFuturo, QSpinBox, notice);
    // Typing is not limited to the maximum: a larger value is set back to it when it arrives.
    SpinEditFuturo->setRange(1, 9999);
    SpinEditFuturo->setSuffix(QStringLiteral(" giorni"));
    noticeBox->addWidget(SpinEditFuturo, 1, 0);
    noticeBox->addWidget(button(SpeedButtonAnticipo, "SpeedButtonAnticipo", notice,
                             QStringLiteral("Controlla impegni importanti"),
                             QStringLiteral("Controlla adesso la presenza di impegni importanti")),
        1, 1);
    grid->addWidget(notice, 1, 1);

    auto *other = new QGroupBox(QStringLiteral("Varie"), Panel_special);
    auto *otherBox = new QHBoxLayout(other);
    otherBox->addWidget(checkBox(CheckBoxAmPm, "CheckBoxAmPm", other, QStringLiteral("Orologio Am/Pm")));
    otherBox->addWidget(
        checkBox(CheckBoxHideTips, "CheckBoxHideTips", other, QStringLiteral("No suggerimenti")));
    otherBox->addStretch(1);
    otherBox->addWidget(new QLabel(QStringLiteral("Stira finestre"), other));
    NAMED(ComboBoxScala, QComboBox, other);
    // The chosen index maps to a dialog scale through settings::dialogScale.
    ComboBoxScala->addItems(settings::scales());
    otherBox->addWidget(ComboBoxScala);
    otherBox->addWidget(new QLabel(QStringLiteral("%"), other));
    grid->addWidget(other, 2, 0, 1, 2);

    auto *tools = new QGroupBox(QStringLiteral("Strumenti"), Panel_special);
    auto *toolsBox = new QHBoxLayout(tools);
    toolsBox->addWidget(button(SpeedButton_CalcTempo, "SpeedButton_CalcTempo", tools,
        QStringLiteral("Calcola tempo trascorso"),
        QStringLiteral("Calcola il tempo trascorso tra 2 date o tra 2 orari")));
    toolsBox->addWidget(button(SpeedButtonArchivio, "SpeedButtonArchivio", tools,
        QStringLiteral("Deposito giornalieri"),
        QStringLiteral("Mantieni al top le mie prestazioni archiviando gli impegni giornalieri passati")));
    toolsBox->addStretch(1);
    grid->addWidget(tools, 3, 0, 1, 2);

    // The generated documents; their sub-pages are put in by the main window.
    NAMED(GroupBox_Documenti, QGroupBox, Panel_special);
    GroupBox_Documenti->setTitle(QStringLiteral("Documenti"));
    // Empty layout; the host adds the document sub-pages into it.
    new QVBoxLayout(GroupBox_Documenti);
    grid->addWidget(GroupBox_Documenti, 4, 0, 1, 2);
    grid->setRowStretch(4, 1);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(button(SpeedButtonCloseSpecial, "SpeedButtonCloseSpecial", Panel_special,
        kCloseSpecial, QStringLiteral("Esce dal menu speciale")));
    grid->addLayout(closeRow, 5, 0, 1, 2);
    return Panel_special;
}

void OptionsPage::connectHandlers()
{
    // Used by the boxes that only need a general write followed by a host reload.
    auto generalWrite = [this] { writeAndReload(); };
    connect(CheckBox_Autostart, &QCheckBox::clicked, this, &OptionsPage::CheckBox_AutostartClick);
    connect(CheckBox_Minimized, &QCheckBox::clicked, this, generalWrite);
    connect(CheckBox_Soundon, &QCheckBox::clicked, this, &OptionsPage::CheckBox_SoundonClick);
    connect(CheckBox_Visivo, &QCheckBox::clicked, this, generalWrite);
    connect(CheckBox_TimeCheck, &QCheckBox::clicked, this, generalWrite);
    connect(SpeedButtonSound, &QToolButton::clicked, this, &OptionsPage::SpeedButtonSoundClick);
    connect(SpeedButtonWinSound, &QToolButton::clicked, this, &OptionsPage::SpeedButtonWinSoundClick);
    connect(SpeedButtonCambiaSuono, &QToolButton::clicked, this, &OptionsPage::SpeedButtonCambiaSuonoClick);
    connect(
        ComboBox_FormatoDataShot, &QComboBox::activated, this, &OptionsPage::ComboBox_FormatoDataShotChange);
    connect(
        ComboBox_FormatoDataYear, &QComboBox::activated, this, &OptionsPage::ComboBox_FormatoDataYearChange);
    // The start page is written without a reload.
    connect(ComboBox_Startab, &QComboBox::activated, this, [this] { guarded([this] { writeGeneral(); }); });
    // Filtered for key releases on the lock box and double clicks on the folder label.
    CheckBox_Blocco->installEventFilter(this);
    Label_Archives_Folder->installEventFilter(this);

    connect(SpeedButton_VaiSpeciale, &QToolButton::clicked, this,
        [this] { m_stack->setCurrentWidget(Panel_special); });
    connect(SpeedButtonCloseSpecial, &QToolButton::clicked, this, &OptionsPage::SpeedButtonCloseSpecialClick);
    connect(Edit_ImpostaPSW, &QLineEdit::textChanged, this, &OptionsPage::Edit_ImpostaPSWChange);
    connect(CheckBox_impostaPSW, &QCheckBox::toggled, this,
        [this](bool mask) { Edit_ImpostaPSW->setEchoMode(mask ? QLineEdit::Password : QLineEdit::Normal); });
    // Clearing by the button emits textChanged, so Edit_ImpostaPSWChange stores "no password" at
    // once.
    connect(SpeedButtonClearPSW, &QToolButton::clicked, Edit_ImpostaPSW, &QLineEdit::clear);
    connect(SpeedButton_PSW, &QToolButton::clicked, this, [this] { m_host.lockNow(); });

    connect(CheckBoxFuturo, &QCheckBox::clicked, this, &OptionsPage::CheckBoxFuturoClick);
    // valueChanged fires for each typed digit and for each setValue, so futuro_days is written
    // many times while typing. Only the QSignalBlocker in applyStartSettings keeps loading from
    // writing it back.
    connect(SpinEditFuturo, &QSpinBox::valueChanged, this, &OptionsPage::SpinEditFuturoChange);
    connect(ComboBoxScala, &QComboBox::activated, this, &OptionsPage::ComboBoxScalaCloseUp);
    connect(CheckBoxAmPm, &QCheckBox::clicked, this, &OptionsPage::CheckBoxAmPmClick);
    connect(CheckBoxHideTips, &QCheckBox::clicked, this, &OptionsPage::CheckBoxHideTipsClick);
    connect(CheckBox_SolaLettura, &QCheckBox::clicked, this, &OptionsPage::CheckBox_SolaLetturaClick);

    connect(SpeedButtonHintOpzioni, &QToolButton::clicked, this, &OptionsPage::SpeedButtonHintOpzioniClick);
    connect(SpeedButton_Manual, &QToolButton::clicked, this, &OptionsPage::SpeedButton_ManualClick);
    connect(SpeedButtonHelpOnLine, &QToolButton::clicked, this, [this] { openMakerPage(kHelpPage); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { openMakerPage(kAlarmsPage); });
    connect(SpeedButton4, &QToolButton::clicked, this, &OptionsPage::SpeedButton4Click);
    connect(
        SpeedButtonDimConsigliate, &QToolButton::clicked, this, [this] { m_host.defaultSizeRequested(); });
    connect(SpeedButtonFix, &QToolButton::clicked, this, [this] { m_host.rememberSizeRequested(); });
    connect(SpeedButton_TabShow, &QToolButton::clicked, this, [this] { m_host.tabVisibilityRequested(); });
    connect(SpeedButtonCambiaTema, &QToolButton::clicked, this, [this] { m_host.themeChooserRequested(); });
    connect(SpeedButton25, &QToolButton::clicked, this, [this] { m_host.themeEditorRequested(); });
    connect(SpeedButton_CalcTempo, &QToolButton::clicked, this, [this] { m_host.timeCalculatorRequested(); });
    connect(SpeedButtonArchivio, &QToolButton::clicked, this, [this] { m_host.archiveRequested(); });
    connect(
        SpeedButton_unico, &QToolButton::clicked, this, [this] { m_host.workingFolderChangeRequested(); });
    connect(SpeedButton_Multi, &QToolButton::clicked, this, [this] { m_host.defaultFolderRequested(); });
    connect(SpeedButtonExport, &QToolButton::clicked, this, [this] { m_host.backupRequested(); });
    connect(SpeedButtonImport, &QToolButton::clicked, this, [this] { m_host.restoreRequested(); });
    // After a colour action, focus goes back to the autostart box on the ordinary page.
    connect(m_colourSheet, &ColourSheet::colourActionDone, CheckBox_Autostart,
        [this] { CheckBox_Autostart->setFocus(); });
}

bool OptionsPage::eventFilter(QObject *watched, QEvent *event)
{
    // The start lock is stored when a key is released on it; a click alone waits for the next write.
    if (watched == CheckBox_Blocco && event->type() == QEvent::KeyRelease)
        guarded([this] { writeGeneral(); });
    // The label's text is handed to the shell as a path to open.
    if (watched == Label_Archives_Folder && event->type() == QEvent::MouseButtonDblClick)
        m_services.shell.open(Label_Archives_Folder->text());
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- loading

void OptionsPage::applyLoadedSettings()
{
    // Blocked so that loading the stored password does not reach Edit_ImpostaPSWChange, which on
    // empty text would write and reload while the load is still going on.
    const QSignalBlocker blockEdit(Edit_ImpostaPSW);
    m_password = m_settings.text(QStringLiteral("psw"));
    Edit_ImpostaPSW->setText(m_password);
    refreshPasswordControls();
    CheckBox_Blocco->setChecked(m_settings.yes(QStringLiteral("blocco")));

    m_shotFormat = m_settings.text(QStringLiteral("datashot"));
    m_yearFormat = m_settings.text(QStringLiteral("datayear"));
    // A missing index gives -1, which leaves the combo with nothing selected. m_shotFormat and
    // m_yearFormat come from the stored text and drive the examples.
    ComboBox_FormatoDataShot->setCurrentIndex(m_settings.integer(QStringLiteral("DataShotIndex"), -1));
    ComboBox_FormatoDataYear->setCurrentIndex(m_settings.integer(QStringLiteral("DataYearIndex"), -1));
    showDateExamples();

    // The box mirrors the autostart entry, whatever the column says.
    CheckBox_Autostart->setChecked(shell::autostartEntryExists(m_services.shell));
    m_waveSound = m_settings.text(QStringLiteral("wavesound"));
    CheckBox_Minimized->setChecked(m_settings.yes(QStringLiteral("minimized")));
    // When soundFlags returns nothing, both boxes keep whatever state they had before.
    if (const auto flags = settings::soundFlags(m_settings.text(QStringLiteral("soundon")))) {
        CheckBox_Soundon->setChecked(flags->sound);
        CheckBox_Visivo->setChecked(flags->visual);
    }
    CheckBox_TimeCheck->setChecked(m_settings.yes(QStringLiteral("timecheck")));
    // setChecked does not emit clicked, so CheckBox_SoundonClick did not run. The sound controls
    // are enabled here from the box's new state.
    enableSoundControls();
}

void OptionsPage::applyStartSettings()
{
    // Blocked so that setting the spin box does not run SpinEditFuturoChange and write futuro_days
    // back. A missing value gives 5, and a stored value above kMaxAdvanceDays is shown capped.
    const QSignalBlocker blockSpin(SpinEditFuturo);
    CheckBoxFuturo->setChecked(m_settings.logical(QStringLiteral("futuro_flag")));
    SpinEditFuturo->setEnabled(CheckBoxFuturo->isChecked());
    SpeedButtonAnticipo->setEnabled(CheckBoxFuturo->isChecked());
    SpinEditFuturo->setValue(
        std::min(m_settings.integer(QStringLiteral("futuro_days"), 5), settings::kMaxAdvanceDays));

    // A missing index gives 0. m_scale follows the index the combo actually holds after the set,
    // not the stored number.
    ComboBoxScala->setCurrentIndex(m_settings.integer(QStringLiteral("scala_index"), 0));
    m_scale = settings::dialogScale(ComboBoxScala->currentIndex());
    CheckBoxAmPm->setChecked(m_settings.logical(QStringLiteral("ampm")));
    CheckBoxHideTips->setChecked(m_settings.logical(QStringLiteral("hidetips")));
    CheckBox_SolaLettura->setChecked(m_settings.logical(QStringLiteral("solalettura")));
    refreshSoundLabel();
}

void OptionsPage::selectStartPage(int index)
{
    // An index past the last entry clears the selection to -1.
    ComboBox_Startab->setCurrentIndex(index < ComboBox_Startab->count() ? index : -1);
}

void OptionsPage::showDateExamples()
{
    // Both examples show today in the stored picture. For example, a picture with day, month and
    // year shows today in that order.
    const QDate today = m_services.clock.today();
    Label_esempio_Full->setText(formatDatePicture(today, m_shotFormat, m_services.regional));
    Label_esempio_short->setText(formatDatePicture(today, m_yearFormat, m_services.regional));
}

void OptionsPage::enableSoundControls()
{
    const bool on = CheckBox_Soundon->isChecked();
    // Three buttons and the sound name label follow the sound box together.
    for (QWidget *w : std::initializer_list<QWidget *> {
             SpeedButtonSound, SpeedButtonCambiaSuono, SpeedButtonWinSound, Label_SoundName })
        w->setEnabled(on);
}

void OptionsPage::refreshSoundLabel()
{
    // When shell::soundLabel reports a fallback sound, the name is drawn in red; otherwise it uses
    // the page's normal text colour.
    const shell::SoundLabel label = shell::soundLabel(m_waveSound);
    Label_SoundName->setText(label.text);
    Label_SoundName->setToolTip(label.hint);
    QPalette palette = Label_SoundName->palette();
    palette.setColor(
        QPalette::WindowText, label.fallback ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    Label_SoundName->setPalette(palette);
}

// ---------------------------------------------------------------- writing

bool OptionsPage::guarded(const std::function<void()> &write)
{
    // Returns true when the write threw nothing. Only StoreError is caught and shown through the
    // prompter; other exceptions pass through to the caller.
    try {
        write();
        return true;
    } catch (const StoreError &e) {
        m_services.prompter.errorReport(e.message());
        return false;
    }
}

void OptionsPage::writeGeneral(std::optional<NoteSwitches> noteSwitches)
{
    // Built from the controls' current state. The password comes from m_password, not from the
    // field, so a typed but unconfirmed password is never stored by this write.
    settings::General g;
    g.autostart = CheckBox_Autostart->isChecked();
    g.minimized = CheckBox_Minimized->isChecked();
    g.soundCode = settings::soundCode(CheckBox_Soundon->isChecked(), CheckBox_Visivo->isChecked());
    g.waveSound = m_waveSound;
    // The note editor and the side calendar keep what is stored until their pages write them.
    g.breakline = m_settings.yes(QStringLiteral("breakline"));
    g.formatbar = m_settings.yes(QStringLiteral("formatbar"));
    if (noteSwitches) {
        g.breakline = noteSwitches->breakline;
        g.formatbar = noteSwitches->formatbar;
    }
    // showcale is always written back unchanged.
    g.showcale = m_settings.yes(QStringLiteral("showcale"));
    g.timecheck = CheckBox_TimeCheck->isChecked();
    // Each date combo stores both its text and its index; the index is what applyLoadedSettings
    // selects later.
    g.dataShot = ComboBox_FormatoDataShot->currentText();
    g.dataYear = ComboBox_FormatoDataYear->currentText();
    g.dataShotIndex = ComboBox_FormatoDataShot->currentIndex();
    g.dataYearIndex = ComboBox_FormatoDataYear->currentIndex();
    g.password = m_password;
    g.blocco = CheckBox_Blocco->isChecked();
    g.startPage = ComboBox_Startab->currentIndex();
    settings::writeGeneral(m_db, g);
}

void OptionsPage::writeAndReload()
{
    // The host reloads only after a write that succeeded.
    if (guarded([this] { writeGeneral(); }))
        m_host.reloadSettings();
}

void OptionsPage::CheckBox_AutostartClick()
{
    // The autostart entry is changed only after the general write has gone through.
    if (!guarded([this] { writeGeneral(); }))
        return;
    if (CheckBox_Autostart->isChecked())
        shell::createAutostartEntry(m_services.shell, m_services.programFile());
    else
        shell::removeAutostartEntry(m_services.shell);
    m_host.reloadSettings();
}

void OptionsPage::CheckBox_SoundonClick()
{
    // Enabled before the write, so the sound controls follow the box even when the write fails.
    enableSoundControls();
    writeAndReload();
}

void OptionsPage::SpeedButtonSoundClick()
{
    // The dialog's starting folder is derived from the program folder, the desktop folder and the
    // current sound.
    const QString folder
        = shell::soundDialogFolder(m_services.programFolder, m_services.shell.desktopFolder(), m_waveSound);
    const auto chosen = m_services.files.openFile(
        QStringLiteral("Apri allarme"), folder, QStringLiteral("File audio (*.wav)"));
    // A cancelled dialog, or an empty path, leaves the sound unchanged and writes nothing.
    if (!chosen || chosen->isEmpty())
        return;
    // Set before the write, because writeGeneral reads m_waveSound.
    m_waveSound = *chosen;
    writeAndReload();
    refreshSoundLabel();
}

// Does the same as choosing a file in the dialog, for a path given by the caller.
void OptionsPage::useAlarmSound(const QString &path)
{
    m_waveSound = path;
    writeAndReload();
    refreshSoundLabel();
}

void OptionsPage::SpeedButtonWinSoundClick()
{
    // Nothing changes unless the question is answered yes.
    if (!m_services.prompter.question(
            QStringLiteral("Vuoi impostare come allarme lo stesso suono di sistema per la posta in arrivo?")))
        return;
    m_waveSound = shell::mailBeep();
    writeAndReload();
    refreshSoundLabel();
}

void OptionsPage::SpeedButtonCambiaSuonoClick()
{
    // Plays the current sound with the alarms folder skipped, unlike the ring in AlarmCenter,
    // which uses the default for that argument.
    refreshSoundLabel();
    agenda::notice::playAlarmSound(
        m_services.sound, m_waveSound, m_services.programFolder, agenda::notice::AlarmsFolder::Skipped);
}

void OptionsPage::ComboBox_FormatoDataShotChange()
{
    writeAndReload();
    // The host is told with 'O' for the daily format. It is told even when the write failed, since
    // writeAndReload reports nothing back.
    m_host.dateFormatChanged(QLatin1Char('O'));
}

void OptionsPage::ComboBox_FormatoDataYearChange()
{
    writeAndReload();
    // 'Y' marks the yearly format for the host.
    m_host.dateFormatChanged(QLatin1Char('Y'));
}

// ---------------------------------------------------------------- password and special panel

void OptionsPage::refreshPasswordControls()
{
    // Lock, clear and read-only are enabled only while text is typed. Example: with m_password
    // "abc", typing "abcd" changes the close caption to "Conferma PASSWORD", while "abc" or an
    // empty field keeps kCloseSpecial.
    const bool typed = !Edit_ImpostaPSW->text().isEmpty();
    SpeedButton_PSW->setEnabled(typed);
    SpeedButtonClearPSW->setEnabled(typed);
    CheckBox_SolaLettura->setEnabled(typed);
    SpeedButtonCloseSpecial->setText(
        typed && Edit_ImpostaPSW->text() != m_password ? QStringLiteral("Conferma PASSWORD") : kCloseSpecial);
}

void OptionsPage::Edit_ImpostaPSWChange()
{
    // Clearing the field stores "no password" at once, without confirmation.
    if (Edit_ImpostaPSW->text().isEmpty()) {
        // Cleared before writing, because writeGeneral takes the password from m_password.
        m_password.clear();
        writeAndReload();
    }
    refreshPasswordControls();
}

bool OptionsPage::specialPanelOpen() const
{
    return m_stack->currentWidget() == Panel_special;
}

void OptionsPage::SpeedButtonCloseSpecialClick()
{
    closeSpecialPanel();
}

void OptionsPage::closeSpecialPanel()
{
    // Reset first; refreshPasswordControls at the end sets the caption again from the final state.
    SpeedButtonCloseSpecial->setText(kCloseSpecial);
    const QString typed = Edit_ImpostaPSW->text();
    // A new typed password must be typed again exactly in the prompt. A cancelled prompt yields an
    // empty string, which never matches non-empty typed text.
    if (!typed.isEmpty() && typed != m_password) {
        const auto again = m_services.prompter.passwordBox(
            QStringLiteral("Conferma password"), QStringLiteral("Ridigita la nuova password"));
        if (again.value_or(QString()) != typed) {
            {
                // Blocked so that restoring the old text does not run Edit_ImpostaPSWChange. When
                // the old password is empty, that handler would write and reload on its own.
                const QSignalBlocker block(Edit_ImpostaPSW);
                Edit_ImpostaPSW->setText(m_password);
            }
            // The warning says whether no password or the previous one is still in force.
            m_services.prompter.warning(m_password.isEmpty()
                    ? QStringLiteral("Conferma password NON superata!\rNon hai impostato NESSUNA password!")
                    : QStringLiteral(
                        "Conferma password NON superata!\rHo ripristinato la password PRECEDENTE!"));
        } else {
            m_password = typed;
            m_services.prompter.information(QStringLiteral("Nuova password CONFERMATA!"));
        }
        // Runs in both outcomes; after a failed confirmation it writes the unchanged m_password
        // again.
        writeAndReload();
    } else if (typed.isEmpty() && !m_password.isEmpty()) {
        m_password.clear();
        writeAndReload();
    }
    refreshPasswordControls();
    // Always returns to the ordinary options, confirmed or not.
    m_stack->setCurrentWidget(m_options);
}

// ---------------------------------------------------------------- own-statement options

void OptionsPage::CheckBoxFuturoClick()
{
    const bool on = CheckBoxFuturo->isChecked();
    // Written alone under the futuro_flag key. The spin box, the check button and the host notice
    // follow only after the write succeeded.
    if (!guarded([&] { settings::writeOwn(m_db, QStringLiteral("futuro_flag"), on); }))
        return;
    SpinEditFuturo->setEnabled(on);
    SpeedButtonAnticipo->setEnabled(on);
    m_host.advanceNoticeChanged();
}

void OptionsPage::SpinEditFuturoChange()
{
    // Example: a typed 9999 above kMaxAdvanceDays is set back to the cap. That set emits
    // valueChanged again, and the re-entered call writes the cap, so the larger value is never
    // stored.
    if (SpinEditFuturo->value() > settings::kMaxAdvanceDays) {
        SpinEditFuturo->setValue(settings::kMaxAdvanceDays); // re-enters with the capped value
        return;
    }
    guarded([this] { settings::writeOwn(m_db, QStringLiteral("futuro_days"), SpinEditFuturo->value()); });
}

void OptionsPage::ComboBoxScalaCloseUp()
{
    const int index = ComboBoxScala->currentIndex();
    // The scale and the host change only after the index is stored.
    if (!guarded([&] { settings::writeOwn(m_db, QStringLiteral("scala_index"), index); }))
        return;
    m_scale = settings::dialogScale(index);
    m_host.dialogScaleChanged(m_scale);
}

void OptionsPage::CheckBoxAmPmClick()
{
    const bool on = CheckBoxAmPm->isChecked();
    if (guarded([&] { settings::writeOwn(m_db, QStringLiteral("ampm"), on); }))
        m_host.clockFormatChanged(settings::clockFormat(on));
}

void OptionsPage::CheckBoxHideTipsClick()
{
    const bool hide = CheckBoxHideTips->isChecked();
    // The hint buttons are shown or hidden at once, before the write and whatever its outcome;
    // only the reload waits for success.
    m_host.setHintButtonsVisible(!hide);
    if (guarded([&] { settings::writeOwn(m_db, QStringLiteral("hidetips"), hide); }))
        m_host.reloadSettings();
}

void OptionsPage::CheckBox_SolaLetturaClick()
{
    const bool on = CheckBox_SolaLettura->isChecked();
    // Stored alone, with no host reload and no other effect on this page.
    guarded([&] { settings::writeOwn(m_db, QStringLiteral("solalettura"), on); });
}

// ---------------------------------------------------------------- help and the desktop

void OptionsPage::SpeedButtonHintOpzioniClick()
{
    m_services.prompter.plain(QStringLiteral(
        "In questa sezione puoi personalizzare l'agenda ed eseguire il backup ed il ripristino dei dati."));
}

void OptionsPage::SpeedButton_ManualClick()
{
    // When the manual file cannot be opened, a plain message says how to get it.
    if (!m_services.shell.open(m_services.programFolder + QStringLiteral("VM_manuale.chm")))
        m_services.prompter.plain(
            QStringLiteral("Il manuale di Vellamora non è installato.\rPuoi scaricarlo dal sito "
                           "di Vellamora e copiarlo nella cartella del programma."));
}

void OptionsPage::openMakerPage(const QString &address)
{
    // The page opens only after the user agrees.
    if (m_services.prompter.question(QStringLiteral("Vuoi visitare il sito di Vellamora?")))
        m_services.shell.open(address);
}

void OptionsPage::SpeedButton4Click()
{
    // The shortcut is made only after the user agrees; it points at the program file.
    if (m_services.prompter.question(QStringLiteral("Vuoi creare un collegamento a Vellamora sul Desktop?")))
        shell::createDesktopShortcut(m_services.shell, m_services.programFile());
}

void OptionsPage::showWindowSize(const QSize &size, bool maximized)
{
    // The fix button's caption shows the current size. The default-size button is enabled as
    // shell::defaultSizeEnabled decides from the maximized state and the size.
    SpeedButtonFix->setText(shell::fixCaption(size));
    SpeedButtonDimConsigliate->setEnabled(shell::defaultSizeEnabled(maximized, size));
}

QWidget *OptionsPage::entryField() const
{
    // Focus target for the page: the password field while the special panel is open, otherwise the
    // autostart box.
    return specialPanelOpen() ? static_cast<QWidget *>(Edit_ImpostaPSW) : CheckBox_Autostart;
}

} // namespace vellamora
