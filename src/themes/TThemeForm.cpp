/*
 * Builds the frameless modal dialog that lists the installed themes, previews the selected one and
 * applies, imports or regenerates themes through ThemeHost. Each list entry is the theme name in
 * square brackets: entryText writes that form, selectTheme searches for it and selectedTheme
 * strips it again. FileListBoxTemiChange refills the list with its signals blocked and then calls
 * ListBoxTemiClick itself, which updates the name panel, the preview or its notice, and the sound
 * button. Both the constructor and showEvent refill the list and then select the theme in use, so
 * a reopened dialog reflects themes imported or chosen meanwhile.
 */
#include "themes/TThemeForm.h"

#include "common/NamedControl.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/SoundPlayer.h"
#include "store/StoreError.h"
#include "themes/PictureBox.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeFiles.h"
#include "themes/ThemeHost.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

namespace {

// Wraps a name as "[name]"; selectedTheme undoes it with mid(1, size - 2), e.g. "Blu" becomes
// "[Blu]" and back to "Blu".
QString entryText(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

TThemeForm::TThemeForm(const Services &services, ThemeHost &host, QWidget *parent)
    : ScaledDialog(host.dialogScalePercent(), parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_services(services), m_host(host)
{
    setObjectName(QStringLiteral("ThemeForm"));
    setWindowTitle(QStringLiteral("Temi"));
    setModal(true);
    // Needed for the Window colour set just below to be painted behind the frameless dialog.
    setAutoFillBackground(true);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::Window, colour::toQColor(host.currentSectionColours()[8]));
    setPalette(framePalette);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    addTitlePanel(*outer, QStringLiteral("Gestione temi"), PanelTitle, LabelTitle);
    // The title text takes the host's tab font colour, so it stays readable on the theme's
    // background.
    QPalette title = LabelTitle->palette();
    title.setColor(QPalette::WindowText, host.currentTabFontColour());
    LabelTitle->setPalette(title);

    auto *body = new QGridLayout;
    NAMED(ListBoxTemi, QListWidget, this);
    ListBoxTemi->setToolTip(QStringLiteral("Temi installati"));
    // With sorting on, the list is alphabetical whatever order installedThemes returns, so row 0
    // in FileListBoxTemiChange is the first name alphabetically.
    ListBoxTemi->setSortingEnabled(true);
    ListBoxTemi->setMinimumWidth(170);
    body->addWidget(ListBoxTemi, 0, 0, 2, 1);
    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Temi installati:"), this));
    NAMED(Panel_TotFolders, QLabel, this);
    Panel_TotFolders->setFrameShape(QFrame::StyledPanel);
    Panel_TotFolders->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The trailing spaces keep the right-aligned count off the frame edge; FileListBoxTemiChange
    // writes the count in the same form.
    Panel_TotFolders->setText(QStringLiteral("0   "));
    count->addWidget(Panel_TotFolders, 1);
    body->addLayout(count, 2, 0);

    NAMED(Panel_Theme_Name, QLabel, this);
    Panel_Theme_Name->setFrameShape(QFrame::StyledPanel);
    Panel_Theme_Name->setAlignment(Qt::AlignCenter);
    QFont bold = Panel_Theme_Name->font();
    bold.setBold(true);
    Panel_Theme_Name->setFont(bold);
    body->addWidget(Panel_Theme_Name, 0, 1);
    // The preview, or the notice when the theme has none.
    auto *previewHolder = new QWidget(this);
    // ListBoxTemiClick finds this layout through Image_preview's parent widget, so Image_preview
    // must stay a direct child of previewHolder or the switch between preview and notice is
    // skipped.
    auto *previewStack = new QStackedLayout(previewHolder);
    NAMED(Image_preview, PictureBox, previewHolder);
    Image_preview->setToolTip(QStringLiteral("Anteprima - Doppio click per adattare"));
    Image_preview->setMinimumSize(380, 262);
    Image_preview->setAutoFillBackground(true);
    Image_preview->setBackgroundRole(QPalette::Base);
    NAMED(Panel_NonDisponibile, QLabel, previewHolder);
    Panel_NonDisponibile->setText(QStringLiteral("- Anteprima non disponibile -"));
    Panel_NonDisponibile->setAlignment(Qt::AlignCenter);
    // The notice is added first, so it is the widget shown until a preview is loaded.
    previewStack->addWidget(Panel_NonDisponibile);
    previewStack->addWidget(Image_preview);
    body->addWidget(previewHolder, 1, 1);

    auto *tools = new QHBoxLayout;
    tools->addWidget(namedButton(SpeedButtonAddFolder, "SpeedButtonAddFolder", this,
        QStringLiteral("Importa"), QStringLiteral("Importa un nuovo tema")));
    tools->addWidget(namedButton(SpeedButton_RestoreDefault, "SpeedButton_RestoreDefault", this,
        QStringLiteral("Rigenera default"),
        QStringLiteral("Permette di rigenerare ex-novo il tema di default")));
    // There is no public page of themes yet: the button opens the program's own theme folder.
    tools->addWidget(namedButton(SpeedButton1, "SpeedButton1", this, QStringLiteral("Altri temi"),
        QStringLiteral("Apre la cartella dei temi del programma: copia lì i temi che hai scaricato")));
    tools->addStretch(1);
    tools->addWidget(
        namedButton(SpeedButtonProvaSound, "SpeedButtonProvaSound", this, QStringLiteral("Suono"),
            QStringLiteral("Questo tema grafico ha anche un suono predefinito. Premi qui per ascoltarlo.")));
    body->addLayout(tools, 2, 1);
    body->setColumnStretch(1, 1);
    body->setRowStretch(1, 1);
    outer->addLayout(body, 1);

    NAMED(PanelButtons, QFrame, this);
    PanelButtons->setFrameShape(QFrame::StyledPanel);
    auto *buttons = new QHBoxLayout(PanelButtons);
    buttons->addWidget(namedButton(SpeedButtonSpiegazioneImpegno, "SpeedButtonSpiegazioneImpegno",
        PanelButtons, QStringLiteral("?"), QStringLiteral("Suggerimento")));
    buttons->addStretch(1);
    buttons->addWidget(
        namedButton(SpeedButtonUse, "SpeedButtonUse", PanelButtons, QStringLiteral("Applica")));
    buttons->addWidget(namedButton(SpeedButton2, "SpeedButton2", PanelButtons, QStringLiteral("Chiudi")));
    outer->addWidget(PanelButtons);

    dragByPanels({ PanelTitle, LabelTitle, PanelButtons, Panel_Theme_Name, Panel_TotFolders });
    connect(ListBoxTemi, &QListWidget::currentRowChanged, this, &TThemeForm::ListBoxTemiClick);
    // A double click applies the theme, like the Applica button and the Enter key.
    connect(ListBoxTemi, &QListWidget::itemDoubleClicked, this, &TThemeForm::SpeedButtonUseClick);
    connect(SpeedButtonProvaSound, &QToolButton::clicked, this, &TThemeForm::SpeedButtonProvaSoundClick);
    connect(SpeedButtonUse, &QToolButton::clicked, this, &TThemeForm::SpeedButtonUseClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonAddFolder, &QToolButton::clicked, this, &TThemeForm::SpeedButtonAddFolderClick);
    connect(SpeedButton_RestoreDefault, &QToolButton::clicked, this,
        &TThemeForm::SpeedButton_RestoreDefaultClick);
    connect(SpeedButtonSpiegazioneImpegno, &QToolButton::clicked, this,
        &TThemeForm::SpeedButtonSpiegazioneImpegnoClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TThemeForm::SpeedButton1Click);

    // Filling the list selects row 0 first; selectTheme then moves to the theme in use, and if
    // that name is not listed, row 0 stays selected.
    FileListBoxTemiChange();
    LabelTitle->setText(QStringLiteral("Tema in uso [") + m_host.currentThemeName() + QLatin1Char(']'));
    selectTheme(m_host.currentThemeName());
    resize(620, 400);
}

// Creates the folder only when it is missing and only warns if that fails, so callers go on either
// way. The path is plain concatenation, so programFolder must end with a separator.
void TThemeForm::ensureThemesFolder(const Services &services)
{
    const QString themes = services.programFolder + QStringLiteral("themes");
    if (!QFileInfo(themes).isDir() && !QDir().mkpath(themes))
        services.prompter.warning(
            QStringLiteral("Abbiamo un bel problema! Non riesco a creare la cartella \"")
            + QDir::toNativeSeparators(themes) + QLatin1Char('"'));
}

QString TThemeForm::folderOf(const QString &name) const
{
    return theme::themeFolder(m_services.programFolder, name);
}

void TThemeForm::showEvent(QShowEvent *event)
{
    // Repeats the constructor's steps, so themes imported since the dialog was last shown are
    // listed and the theme in use is selected again.
    FileListBoxTemiChange();
    LabelTitle->setText(QStringLiteral("Tema in uso [") + m_host.currentThemeName() + QLatin1Char(']'));
    selectTheme(m_host.currentThemeName());
    ScaledDialog::showEvent(event);
}

void TThemeForm::FileListBoxTemiChange()
{
    // Blocks currentRowChanged while the list is cleared and refilled, so ListBoxTemiClick runs
    // once, explicitly at the end, instead of once per change. The block ends with this scope.
    const QSignalBlocker block(ListBoxTemi);
    ListBoxTemi->clear();
    for (const QString &name : theme::installedThemes(m_services.programFolder))
        ListBoxTemi->addItem(entryText(name));
    Panel_TotFolders->setText(QString::number(ListBoxTemi->count()) + QStringLiteral("   "));
    // With no themes the row is -1, and ListBoxTemiClick then blanks the name, shows the notice
    // and hides the sound button.
    ListBoxTemi->setCurrentRow(ListBoxTemi->count() ? 0 : -1);
    ListBoxTemiClick();
}

void TThemeForm::selectTheme(const QString &name)
{
    // Exact match on the bracketed form; when nothing matches, the current selection is left as it
    // was.
    const QList<QListWidgetItem *> found = ListBoxTemi->findItems(entryText(name), Qt::MatchExactly);
    if (!found.isEmpty())
        ListBoxTemi->setCurrentItem(found.first());
}

QString TThemeForm::selectedTheme() const
{
    const QListWidgetItem *item = ListBoxTemi->currentItem();
    if (!item)
        return {};
    const QString text = item->text();
    // Drops the first and last characters, the brackets added by entryText.
    return text.mid(1, text.size() - 2);
}

void TThemeForm::ListBoxTemiClick()
{
    const QString name = selectedTheme();
    Panel_Theme_Name->setText(name);
    // A missing or unreadable preview.bmp gives a null image, which selects the notice below.
    const QImage preview = name.isEmpty() ? QImage() : QImage(folderOf(name) + QStringLiteral("preview.bmp"));
    Image_preview->setPicture(preview);
    if (auto *stack = qobject_cast<QStackedLayout *>(Image_preview->parentWidget()->layout()))
        stack->setCurrentWidget(
            preview.isNull() ? static_cast<QWidget *>(Panel_NonDisponibile) : Image_preview);
    // The button shows only when the selected theme has an Alarm.wav.
    SpeedButtonProvaSound->setVisible(
        !name.isEmpty() && QFileInfo::exists(folderOf(name) + QStringLiteral("Alarm.wav")));
}

void TThemeForm::SpeedButtonProvaSoundClick()
{
    const QString wave = folderOf(selectedTheme()) + QStringLiteral("Alarm.wav");
    // The file is checked again on click because it may have been removed after the theme was
    // selected.
    if (!QFileInfo::exists(wave)) {
        m_services.prompter.plain(QStringLiteral("Il file \"") + QDir::toNativeSeparators(wave)
            + QStringLiteral("\" è stato eliminato o spostato!"));
        return;
    }
    m_services.sound.playFile(wave);
}

// Also reached by a double click and by Enter. With no selection nothing happens.
void TThemeForm::SpeedButtonUseClick()
{
    const QString name = selectedTheme();
    if (name.isEmpty())
        return;
    try {
        m_host.chooseTheme(name);
    } catch (const StoreError &e) {
        m_services.prompter.errorReport(e.text());
        return;
    }
    const QString wave = folderOf(name) + QStringLiteral("Alarm.wav");
    // The user is asked about the theme's sound only when it exists and differs from the current
    // alarm, so reapplying the same theme does not ask again.
    if (wave != m_host.currentAlarmSound() && QFileInfo::exists(wave)
        && m_services.prompter.question(
            QStringLiteral("Il tema grafico che hai selezionato è provvisto anche di un suono d'allarme,\n"
                           "vuoi utilizzare questo suono come allarme predefinito?")))
        m_host.useAlarmSound(wave);
    // Reapplied after the alarm choice, then the dialog closes as accepted.
    m_host.reapplyCurrentTheme();
    accept();
}

void TThemeForm::SpeedButtonAddFolderClick()
{
    m_services.prompter.information(QStringLiteral("Indicami la cartella che contiene il nuovo tema."));
    const auto chosen
        = m_services.files.folder(QStringLiteral("Importa un nuovo tema"), m_services.shell.desktopFolder());
    // Returns on a cancelled chooser or an empty path.
    if (!chosen || chosen->isEmpty())
        return;
    // cleanPath drops a trailing separator, so fileName yields the folder's own name: "C:/x/Blu/"
    // becomes "C:/x/Blu", giving "Blu".
    const QString from = QDir::cleanPath(*chosen);
    if (!theme::isThemeFolder(from)) {
        m_services.prompter.warning(QStringLiteral("La cartella \"") + QDir::toNativeSeparators(from)
            + QStringLiteral("\" non contiene un tema valido!"));
        return;
    }
    const QString name = QFileInfo(from).fileName();
    const QString to = folderOf(name);
    // Asks before overwriting only when a theme folder of that name already exists.
    if (QFileInfo(to).isDir()
        && !m_services.prompter.question(QStringLiteral("Sovrascrivere \"") + name + QStringLiteral("\"?")))
        return;
    // Each file that could not be copied gets its own warning; the import is still announced and
    // the list refreshed afterwards.
    for (const QString &file : theme::copyThemeFiles(from, to))
        m_services.prompter.warning(QStringLiteral("Non posso copiare: ") + file);
    m_services.prompter.information(
        QStringLiteral("Il tema \"") + name + QStringLiteral("\" è stato importato!"));
    FileListBoxTemiChange();
    selectTheme(name);
}

void TThemeForm::SpeedButton_RestoreDefaultClick()
{
    if (!m_services.prompter.question(
            QStringLiteral("Ripristinare il tema di default?\r(sarà necessario un riavvio del programma)")))
        return;
    // Deletes the default theme's whole folder before the dialog closes and the program ends.
    QDir(folderOf(theme::defaultThemeName())).removeRecursively();
    reject();
    m_host.endProgram(); // the next start writes the built-in theme again
}

void TThemeForm::SpeedButtonSpiegazioneImpegnoClick()
{
    m_services.prompter.plain(QStringLiteral(
        "Questo modulo consente di scegliere, importare ed eliminare i temi grafici del programma."));
}

void TThemeForm::SpeedButton1Click()
{
    if (m_services.prompter.question(QStringLiteral("Vuoi aprire la cartella dei temi del programma?")))
        m_services.shell.open(m_services.programFolder + QStringLiteral("themes"));
}

void TThemeForm::keyPressEvent(QKeyEvent *event)
{
    // Both the main Return key and the keypad Enter apply the theme, and returning here keeps the
    // event from the dialog's own Enter handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SpeedButtonUseClick();
        return;
    }
    ScaledDialog::keyPressEvent(event); // Esc closes
}

} // namespace vellamora
