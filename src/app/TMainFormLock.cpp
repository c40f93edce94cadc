// The lock panel with its password field, locking and unlocking, and the read-only mode.
#include "app/TMainForm.h"
#include "app/TMainFormShared.h"

#include "app/AlarmCenter.h"
#include "app/OptionsPage.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "common/NamedControl.h"
#include "notes/NotesPage.h"
#include "themes/SectionTabs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

namespace {

// The command panels hidden in read-only mode, and the group and quick-add buttons.
const char *const kCommandPanels[] = { "Panel_Shot", "Panel_year", "Panel_Month", "Panel_week", "panel_today",
    "panel_contact", "panelllo", "Panel_totnote", "Panel_ToDo", "SpeedButton_AddGroup", "SpeedButtonDelGroup",
    "SpeedButton_AppRapido" };

} // namespace

// Stretches of 1 above and 2 below set the prompt, field, check box and read-only button a little
// above the panel's vertical centre.
void TMainForm::buildLockPanel()
{
    NAMED(Panel_PSW, QFrame, this);
    Panel_PSW->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(Panel_PSW);
    column->addStretch(1);
    auto centred = [column](QWidget *w) { column->addWidget(w, 0, Qt::AlignHCenter); };
    NAMED(Label_InsPsw, QLabel, Panel_PSW);
    Label_InsPsw->setText(QStringLiteral("Inserisci la password"));
    QFont big = Label_InsPsw->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    Label_InsPsw->setFont(big);
    centred(Label_InsPsw);
    NAMED(Edit_PSW, QLineEdit, Panel_PSW);
    // Typing stops at settings::kPasswordLength characters, so no longer text ever reaches the
    // comparison in Edit_PSWChange.
    Edit_PSW->setMaxLength(settings::kPasswordLength);
    Edit_PSW->setEchoMode(QLineEdit::Password);
    Edit_PSW->setFixedWidth(220);
    centred(Edit_PSW);
    NAMED(CheckBox_PSW, QCheckBox, Panel_PSW);
    CheckBox_PSW->setText(QStringLiteral("Maschera i caratteri"));
    // Starts checked to agree with the Password echo mode set on the field above.
    CheckBox_PSW->setChecked(true);
    centred(CheckBox_PSW);
    NAMED(SpeedButton_SolaLettura, QToolButton, Panel_PSW);
    SpeedButton_SolaLettura->setText(QStringLiteral("Sola lettura"));
    SpeedButton_SolaLettura->setToolTip(QStringLiteral("Accedi in modalità di sola lettura"));
    centred(SpeedButton_SolaLettura);
    column->addStretch(2);
}

// ---------------------------------------------------------------- lock and read-only mode

void TMainForm::showLockPanel()
{
    m_lockStack->setCurrentWidget(Panel_PSW);
    Edit_PSW->setFocus();
    // Edit_PSWChange ignores every text change until this flag is set.
    m_locked = true;
}

void TMainForm::lockNow()
{
    // With the read-only option on, a pending note first goes through the save prompt; a refusal
    // there cancels the lock.
    if (m_options->CheckBox_SolaLettura->isChecked() && !notesSavePrompt())
        return;
    m_options->closeSpecialPanel();
    // Without a stored password there is nothing to type, so the window stays unlocked. The
    // special panel is still closed.
    if (m_options->storedPassword().isEmpty())
        return;
    // The read-only way in is offered only while that option is checked.
    SpeedButton_SolaLettura->setVisible(m_options->CheckBox_SolaLettura->isChecked());
    showLockPanel();
    loadSettings();
}

void TMainForm::leaveLock()
{
    m_lockStack->setCurrentWidget(Panel_portamenu);
    {
        // Clearing the field must not run any text-change handler while the panel is being left.
        const QSignalBlocker block(Edit_PSW);
        Edit_PSW->clear();
    }
    m_locked = false;
    // m_locked is cleared first, so the page refresh and the alarm centre both see an unlocked
    // window.
    pageChanged();
    m_alarms->unlocked();
}

void TMainForm::Edit_PSWChange()
{
    // Only the exact stored password unlocks, letter case included.
    if (!m_locked || Edit_PSW->text() != m_options->storedPassword())
        return;
    leaveLock();
    setReadOnlyMode(false);
}

void TMainForm::SpeedButton_SolaLetturaClick()
{
    // Read-only mode is set before leaving the lock, so the pageChanged call inside leaveLock
    // already sees m_readOnly.
    setReadOnlyMode(true);
    leaveLock();
}

void TMainForm::setReadOnlyMode(bool on)
{
    m_readOnly = on;
    for (const char *name : kCommandPanels) {
        // Names with no matching child are skipped without error.
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(name)))
            w->setVisible(!on);
    }
    // The setup tab is found by index each time, so its position in the tab widget does not
    // matter.
    PageControlMenu->setTabVisible(PageControlMenu->indexOf(TabSheetSetup), !on);
    m_notesPage->setReadOnly(on);
}

} // namespace vellamora
