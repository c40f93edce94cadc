// The theme chooser, the theme editor and the time calculator, opened from the Opzioni
// page, and the view of the window they are given.
#include "app/TMainForm.h"

#include "app/SettingsStore.h"
#include "themes/SectionTabs.h"
#include "themes/TModThemeForm.h"
#include "themes/TThemeForm.h"
#include "themes/ThemeHost.h"
#include "themes/TitleBarPicture.h"
#include "tools/TTempoForm.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>

namespace vellamora {

// Gives the theme dialogs access to the window's private state. It only holds a reference, so each
// instance lives on the stack of a request method and must not outlive the form.
class MainThemeHost final : public ThemeHost
{
public:
    explicit MainThemeHost(TMainForm &form) : m_form(form) { }

    QString currentThemeName() const override { return m_form.m_themeName; }
    void chooseTheme(const QString &name) override
    {
        // The name is written to the settings first, and only then does the in-memory name change.
        settings::writeOwn(m_form.m_db, QStringLiteral("theme_name"), name);
        m_form.m_themeName = name;
    }
    QString currentAlarmSound() const override { return m_form.m_options->alarmSound(); }
    void useAlarmSound(const QString &path) override { m_form.m_options->useAlarmSound(path); }
    void reapplyCurrentTheme() override { m_form.reapplyTheme(); }
    void endProgram() override
    {
        m_form.notesSavePrompt(); // the program ends whatever the answer
        m_form.terminate();
    }
    colour::SectionColours currentSectionColours() const override { return m_form.sectionColours(); }
    void storeAndShowSectionColours(const colour::SectionColours &colours) override
    {
        m_form.storeSectionColours(colours);
        // After storing the colours, the title bar is repainted with them.
        m_form.titleBarColour();
    }
    ColourSheet &sectionColourSheet() override { return m_form.m_options->colourSheet(); }
    QColor currentTabFontColour() const override { return m_form.tabFontColour(); }
    theme::FontSettings appliedFonts() const override { return m_form.m_fonts; }
    QImage titleMiddlePicture(bool *stretched) const override
    {
        *stretched = m_form.Image_barra_mid->stretched();
        return m_form.Image_barra_mid->picture();
    }
    void previewTitleAndTabs(
        const QFont &title, const QColor &titleColour, const QFont &tabs, const QColor &tabColour) override
    {
        // The preview changes only the title label and the tab bar. The stored fonts in m_fonts
        // stay as they were.
        m_form.panel_credit->setFont(title);
        QPalette palette = m_form.panel_credit->palette();
        palette.setColor(QPalette::WindowText, titleColour);
        m_form.panel_credit->setPalette(palette);
        m_form.PageControlMenu->tabBar()->setFont(tabs);
        m_form.PageControlMenu->setTabFontColour(tabColour);
    }
    int dialogScalePercent() const override { return m_form.m_options->dialogScale(); }

private:
    TMainForm &m_form;
};

void TMainForm::themeChooserRequested()
{
    // The themes folder is made sure of before the chooser is built.
    TThemeForm::ensureThemesFolder(m_services);
    MainThemeHost host(*this);
    TThemeForm form(m_services, host, this);
    m_services.runModal(form);
}

void TMainForm::themeEditorRequested()
{
    MainThemeHost host(*this);
    {
        TModThemeForm form(m_services, host, this);
        m_services.runModal(form);
    }
    reapplyTheme();
}

void TMainForm::timeCalculatorRequested()
{
    // Section 8 is the last entry of kSectionColours, the Opzioni page colour. The calculator is
    // opened from that page.
    const TempoLook look { sectionColour(8), tabFontColour(), m_pageColour, m_options->dialogScale() };
    TTempoForm form(m_services, look, this);
    m_services.runModal(form);
}

} // namespace vellamora
