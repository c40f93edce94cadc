#pragma once
#include "themes/Colour.h"
#include "themes/ThemeFiles.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

namespace vellamora {

class ColourSheet;

// What the theme chooser and the theme editor ask of the main window.
class ThemeHost
{
public:
    virtual ~ThemeHost() = default;
    virtual QString currentThemeName() const = 0;
    // Stores the chosen theme's name in the settings row; it becomes the current theme.
    // Raises StoreError.
    virtual void chooseTheme(const QString &name) = 0;
    // The alarm sound in use, and a new one written with the general settings.
    virtual QString currentAlarmSound() const = 0;
    virtual void useAlarmSound(const QString &path) = 0;
    // Applies the built-in theme and then the current one.
    virtual void reapplyCurrentTheme() = 0;
    // Ends the program (after offering to save a pending note).
    virtual void endProgram() = 0;

    virtual colour::SectionColours currentSectionColours() const = 0;
    // Stores the nine colours, repaints the window and its title bar. Raises StoreError.
    virtual void storeAndShowSectionColours(const colour::SectionColours &colours) = 0;
    // The Opzioni sheet with the section colour panels and the scheme files.
    virtual ColourSheet &sectionColourSheet() = 0;
    virtual QColor currentTabFontColour() const = 0;
    // What the current theme left in the window: grid style, square switches.
    virtual theme::FontSettings appliedFonts() const = 0;
    // The title bar's middle picture and whether it is stretched.
    virtual QImage titleMiddlePicture(bool *stretched) const = 0;
    // Shows a title font and a tab font on the window at once, before they are saved.
    virtual void previewTitleAndTabs(
        const QFont &title, const QColor &titleColour, const QFont &tabs, const QColor &tabColour)
        = 0;
    virtual int dialogScalePercent() const = 0;
};

} // namespace vellamora
