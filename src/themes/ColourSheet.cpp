/*
 * Builds the nine section colour panels and the three scheme buttons of the options sheet, and
 * keeps m_colours in step with what the panels show. setPanelColour is the only place that changes
 * a colour: it updates m_colours and the panel's palette. A panel click, a restore or an opened
 * scheme then calls storeColours, which hands m_colours to the host. Only when that succeeds does
 * the host recolour the title bar and the sheet emit colourActionDone; a panel click does this
 * only for the last panel. Saving a scheme writes a file and changes nothing stored.
 */
#include "themes/ColourSheet.h"

#include "common/NamedControl.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "store/StoreError.h"
#include "themes/ThemeFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

namespace {

// The filter of both file dialogs; ".clr" is also the extension added to a saved name typed
// without one.
const QString kSchemeFilter = QStringLiteral("Lista di colori (*.clr)");

} // namespace

// The panels are created before showColours runs, because setPanelColour dereferences m_panels;
// the closing showColours paints the built-in set held by m_colours without storing it.
ColourSheet::ColourSheet(const Services &services, ColourSheetHost &host, QWidget *parent)
    : QWidget(parent), m_services(services), m_host(host)
{
    setObjectName(QStringLiteral("ColourSheet"));
    auto *outer = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("Colori"), this);
    auto *grid = new QGridLayout(box);
    grid->setSpacing(4);
    // The members and the names are listed in section order, so index i names the same section as
    // colour::sectionCaptions()[i]; the loop writes each new frame into both the public member and
    // m_panels.
    QFrame **members[] = { &Panel_ShotColor, &Panel_YearColor, &Panel_MonthColor, &Panel_WeekColor,
        &Panel_TodayColor, &Panel_ContactColor, &Panel_NotesColor, &Panel_TodoColor, &Panel_UserColor };
    static const char *const names[]
        = { "Panel_ShotColor", "Panel_YearColor", "Panel_MonthColor", "Panel_WeekColor", "Panel_TodayColor",
              "Panel_ContactColor", "Panel_NotesColor", "Panel_TodoColor", "Panel_UserColor" };
    // Both arrays must hold colour::kSections entries, because the loop indexes them up to that
    // count.
    for (int i = 0; i < colour::kSections; ++i) {
        QFrame *panel = *members[i] = namedControl<QFrame>(box, names[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setAutoFillBackground(true);
        panel->setMinimumSize(110, 30);
        // A flat button lies on the panel: a click anywhere on it chooses the colour.
        auto *flat = new QToolButton(panel);
        flat->setText(QString::fromUtf8(colour::sectionCaptions()[size_t(i)]));
        flat->setAutoRaise(true);
        flat->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto *fill = new QHBoxLayout(panel);
        fill->setContentsMargins(2, 2, 2, 2);
        fill->addWidget(flat);
        // The lambda captures i by value, so each flat button opens the chooser for its own
        // section.
        connect(flat, &QToolButton::clicked, this, [this, i] { panelClick(i); });
        m_panels[size_t(i)] = panel;
        // Three panels per row: for example i = 7 goes to row 7 / 3 = 2, column 7 % 3 = 1.
        grid->addWidget(panel, i / 3, i % 3);
    }
    outer->addWidget(box);

    auto *buttons = new QHBoxLayout;
    // The lambda holds the layout by reference and is used only inside the constructor, while that
    // layout still exists.
    auto button = [this, &buttons](QToolButton *&member, const char *name, const QString &text) {
        member = namedControl<QToolButton>(this, name);
        member->setText(text);
        buttons->addWidget(member);
    };
    button(SpeedButtonRestoreColor, "SpeedButtonRestoreColor", QStringLiteral("Base"));
    button(SpeedButtonSalvaColori, "SpeedButtonSalvaColori", QStringLiteral("Salva"));
    button(SpeedButtonApriColori, "SpeedButtonApriColori", QStringLiteral("Apri"));
    buttons->addStretch(1);
    outer->addLayout(buttons);
    outer->addStretch(1);

    connect(SpeedButtonRestoreColor, &QToolButton::clicked, this, &ColourSheet::SpeedButtonRestoreColorClick);
    connect(SpeedButtonSalvaColori, &QToolButton::clicked, this, &ColourSheet::SpeedButtonSalvaColoriClick);
    connect(SpeedButtonApriColori, &QToolButton::clicked, this, &ColourSheet::SpeedButtonApriColoriClick);
    showColours(m_colours);
}

void ColourSheet::showColours(const colour::SectionColours &colours)
{
    for (int i = 0; i < colour::kSections; ++i)
        setPanelColour(i, colours[size_t(i)]);
}

// No range check: index must lie in 0..kSections-1, as every caller in this file ensures.
void ColourSheet::setPanelColour(int index, colour::ColourValue value)
{
    m_colours[size_t(index)] = value;
    QFrame *panel = m_panels[size_t(index)];
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour::toQColor(value));
    panel->setPalette(palette);
}

// Only StoreError is caught. The report shows the engine's text() rather than message().
bool ColourSheet::storeColours()
{
    try {
        m_host.storeSectionColours(m_colours);
        return true;
    } catch (const StoreError &e) {
        m_services.prompter.errorReport(e.text());
        return false;
    }
}

// For example, when the program folder holds a "colors" directory, that directory is returned; a
// missing one, or a plain file of that name, gives `otherwise`.
QString ColourSheet::schemeFolder(const QString &otherwise) const
{
    const QString colors = QDir(m_services.programFolder).filePath(QStringLiteral("colors"));
    return QFileInfo(colors).isDir() ? colors : otherwise;
}

void ColourSheet::panelClick(int index)
{
    // The chooser opens on the panel's current colour; an empty result means it was cancelled, and
    // nothing changes.
    const auto chosen = m_services.files.colour(colour::toQColor(m_colours[size_t(index)]));
    if (!chosen)
        return;
    setPanelColour(index, colour::fromQColor(*chosen));
    if (!storeColours())
        return;
    // Only the last section's colour feeds the title bar, so only that panel asks the host to
    // repaint it and emits colourActionDone.
    if (index == colour::kSections - 1) {
        m_host.titleBarColour();
        Q_EMIT colourActionDone();
    }
}

void ColourSheet::SpeedButtonRestoreColorClick()
{
    // A "no" leaves the panels and the stored colours as they were.
    if (!m_services.prompter.question(QStringLiteral("Nostalgia del vecchio look?")))
        return;
    showColours(colour::kBuiltinSections);
    if (!storeColours())
        return;
    m_host.titleBarColour();
    Q_EMIT colourActionDone();
}

void ColourSheet::SpeedButtonSalvaColoriClick()
{
    const QString folder = schemeFolder(m_host.workingFolder());
    // The trailing '/' makes the dialog open inside the folder rather than on it.
    auto chosen = m_services.files.saveFile(
        QStringLiteral("Salva set di colori"), QDir(folder).path() + QLatin1Char('/'), kSchemeFilter);
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    // The default extension is added to a name typed without one.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".clr");
    // The overwrite question is asked only for an existing file; a "no" abandons the save.
    if (QFileInfo::exists(path)
        && !m_services.prompter.question(
            QStringLiteral("Sovrascrivere \"") + QFileInfo(path).fileName() + QStringLiteral("\"?")))
        return;
    try {
        // The file is made from the panels' colours, which are the ones last stored.
        theme::writeText(path, colour::schemeText(m_colours));
    } catch (const theme::ThemeFileError &e) {
        m_services.prompter.errorReport(e.text());
    }
}

void ColourSheet::SpeedButtonApriColoriClick()
{
    // Opening falls back to the desktop, while saving falls back to the working folder.
    const QString folder = schemeFolder(m_services.shell.desktopFolder());
    const auto chosen
        = m_services.files.openFile(QStringLiteral("Apri set di colori"), folder, kSchemeFilter);
    if (!chosen || chosen->isEmpty())
        return;
    // An empty result means the file could not be read; the panels stay untouched.
    const auto lines = theme::readLines(*chosen);
    if (!lines) {
        m_services.prompter.errorReport(
            QStringLiteral("Impossibile aprire il file ") + QDir::toNativeSeparators(*chosen));
        return;
    }
    try {
        // Panels read before a bad line keep their new colours; nothing is stored.
        colour::readScheme(*lines, [this](int i, colour::ColourValue value) { setPanelColour(i, value); });
    } catch (const colour::ColourError &e) {
        m_services.prompter.errorReport(e.text());
        return;
    }
    // The colours are stored only after the whole scheme has been read without error.
    if (!storeColours())
        return;
    m_host.titleBarColour();
    Q_EMIT colourActionDone();
}

} // namespace vellamora
