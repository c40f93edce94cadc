/*
 * A borderless dialog with eight checkboxes, one per hideable page. Each checkbox starts from the
 * settings column that settings::tabVisibleColumns lists at the same index. "Applica", or
 * Return/Enter, writes all eight states to the database and accepts, telling the user the change
 * applies at the next start. A store error is shown and the dialog stays open. "Chiudi" and Esc
 * reject without writing.
 */
#include "app/TTabShowForm.h"

#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "common/NamedControl.h"
#include "platform/Prompter.h"
#include "store/Database.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

TTabShowForm::TTabShowForm(const Services &services, Database &db, const SettingsRow &settings,
    const QColor &colour, int scale, QWidget *parent)
    : ScaledDialog(scale, parent, Qt::Dialog | Qt::FramelessWindowHint), m_services(services), m_db(db)
{
    setObjectName(QStringLiteral("TabShowForm"));
    setModal(true);
    // The dialog frame is filled with the colour passed in, around the checks panel.
    setAutoFillBackground(true);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::Window, colour);
    setPalette(framePalette);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    addTitlePanel(*outer, QStringLiteral("Schede visibili"), PanelTitle, LabelTitle);

    NAMED(PanelChecks, QFrame, this);
    PanelChecks->setAutoFillBackground(true);
    // The checks panel paints itself with the Base role, so it stands apart from the coloured
    // frame.
    PanelChecks->setBackgroundRole(QPalette::Base);
    auto *grid = new QGridLayout(PanelChecks);
    struct Box
    {
        QCheckBox *TTabShowForm::*member;
        const char *name;
        const char *caption;
    };
    // The order of this table, of tabVisibleColumns and of boxes() must agree, because the same
    // index i links a checkbox to its settings column.
    static const Box list[] = {
        { &TTabShowForm::CheckBox_giornalieri, "CheckBox_giornalieri", "Giornalieri" },
        { &TTabShowForm::CheckBox_annuali, "CheckBox_annuali", "Annuali" },
        { &TTabShowForm::CheckBox_mensili, "CheckBox_mensili", "Mensili" },
        { &TTabShowForm::CheckBox_settimanali, "CheckBox_settimanali", "Settimanali" },
        { &TTabShowForm::CheckBox_impegni, "CheckBox_impegni", "Impegni" },
        { &TTabShowForm::CheckBox_contatti, "CheckBox_contatti", "Contatti" },
        { &TTabShowForm::CheckBox_note, "CheckBox_note", "Note" },
        { &TTabShowForm::CheckBox_lista, "CheckBox_lista", "Lista" },
    };
    for (int i = 0; i < 8; ++i) {
        QCheckBox *box = namedControl<QCheckBox>(PanelChecks, list[i].name);
        this->*(list[i].member) = box;
        box->setText(QString::fromLatin1(list[i].caption));
        box->setChecked(settings.logical(QString::fromLatin1(settings::tabVisibleColumns()[size_t(i)])));
        // Row i%4, column i/4 gives two columns of four. For example, i=5 ("Contatti") goes to row
        // 1, column 1.
        grid->addWidget(box, i % 4, i / 4);
    }
    outer->addWidget(PanelChecks, 1);

    NAMED(PanelButtons, QFrame, this);
    PanelButtons->setFrameShape(QFrame::StyledPanel);
    auto *buttons = new QHBoxLayout(PanelButtons);
    NAMED(SpeedButtonSpiegazioneImpegno, QToolButton, PanelButtons);
    SpeedButtonSpiegazioneImpegno->setText(QStringLiteral("?"));
    SpeedButtonSpiegazioneImpegno->setToolTip(QStringLiteral("Suggerimento"));
    buttons->addWidget(SpeedButtonSpiegazioneImpegno);
    buttons->addStretch(1);
    NAMED(SpeedButtonUse, QToolButton, PanelButtons);
    SpeedButtonUse->setText(QStringLiteral("Applica"));
    buttons->addWidget(SpeedButtonUse);
    NAMED(SpeedButton2, QToolButton, PanelButtons);
    SpeedButton2->setText(QStringLiteral("Chiudi"));
    buttons->addWidget(SpeedButton2);
    outer->addWidget(PanelButtons);

    // The checks panel is draggable as well, so any panel moves the window.
    dragByPanels({ PanelTitle, PanelButtons, LabelTitle, PanelChecks });
    connect(SpeedButtonUse, &QToolButton::clicked, this, &TTabShowForm::SpeedButtonUseClick);
    // "Chiudi" rejects the dialog, so nothing is written.
    connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonSpiegazioneImpegno, &QToolButton::clicked, this,
        &TTabShowForm::SpeedButtonSpiegazioneImpegnoClick);

    // The designed size; showing scales it by the dialog scale.
    resize(280, 220);
}

// Returns the checkboxes in the same order as the construction table, so index i matches
// tabVisibleColumns()[i].
std::array<QCheckBox *, 8> TTabShowForm::boxes() const
{
    return { CheckBox_giornalieri, CheckBox_annuali, CheckBox_mensili, CheckBox_settimanali, CheckBox_impegni,
        CheckBox_contatti, CheckBox_note, CheckBox_lista };
}

void TTabShowForm::SpeedButtonUseClick()
{
    // The array is value-initialised to false. The loop sets one entry per checkbox, index 0 to 7.
    std::array<bool, settings::kHideablePages> visible {};
    const auto list = boxes();
    for (size_t i = 0; i < list.size(); ++i)
        visible[i] = list[i]->isChecked();
    try {
        settings::writeTabVisibility(m_db, visible);
    } catch (const StoreError &e) {
        m_services.prompter.errorReport(e.message());
        return;
    }
    m_services.prompter.plain(
        QStringLiteral("Le modifiche avranno effetto al prossimo avvio del programma."));
    // The dialog accepts only after a successful write and the restart notice.
    accept();
}

void TTabShowForm::SpeedButtonSpiegazioneImpegnoClick()
{
    m_services.prompter.plain(
        QStringLiteral("In questo modulo puoi scegliere le sezioni visibili del programma."));
}

void TTabShowForm::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter apply the changes wherever the focus is, checkboxes included. Every other
    // key goes to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SpeedButtonUseClick();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}

} // namespace vellamora
