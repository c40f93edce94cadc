// The window's look: the title bar pictures, the section colours and their squares,
// and applying a theme folder with its glyphs.
#include "app/TMainForm.h"
#include "app/TMainFormShared.h"

#include "agenda/AppointmentEditor.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/TSelectForm.h"
#include "agenda/TodayPage.h"
#include "app/AlarmCenter.h"
#include "app/SettingsStore.h"
#include "app/ShellRules.h"
#include "app/TMigrationInfoForm.h"
#include "app/TTabShowForm.h"
#include "app/TrayImages.h"
#include "common/DatePicture.h"
#include "common/NamedControl.h"
#include "common/WorkingFolder.h"
#include "contacts/ContactCard.h"
#include "contacts/ContactsPage.h"
#include "notes/NotesPage.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/SlideNotice.h"
#include "store/OpenDatabase.h"
#include "store/Schema.h"
#include "themes/SectionSquares.h"
#include "themes/SectionTabs.h"
#include "themes/TitleBarPicture.h"
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QSystemTrayIcon>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

void TMainForm::placeTitlePictures()
{
    // Left and right pictures take 150 pixels at their edges, the middle one the rest;
    // without the sides the middle fills the whole bar.
    const QRect area = panel_credit0->contentsRect();
    const int side = m_titleSides ? theme::kTitleBarSideWidth : 0;
    Image_barra_sx->setGeometry(area.left(), area.top(), theme::kTitleBarSideWidth, area.height());
    Image_barra_dx->setGeometry(
        area.right() + 1 - theme::kTitleBarSideWidth, area.top(), theme::kTitleBarSideWidth, area.height());
    Image_barra_mid->setGeometry(area.adjusted(side, 0, -side, 0));
    for (QWidget *w : std::initializer_list<QWidget *> { Image_barra_mid, Image_barra_dx, Image_barra_sx })
        w->lower();
}

QColor TMainForm::tabFontColour() const
{
    return colour::toQColor(m_fonts.tabColour);
}

void TMainForm::titleBarColour()
{
    m_pageColour = sectionColour(PageControlMenu->currentIndex());
    for (QWidget *w : { static_cast<QWidget *>(panel_credit0), static_cast<QWidget *>(this) }) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, m_pageColour);
        w->setPalette(palette);
    }
    setAutoFillBackground(true);
    PageControlMenu->tabBar()->update();
}

colour::SectionColours TMainForm::sectionColours() const
{
    colour::SectionColours colours = colour::kBuiltinSections;
    for (int i = 0; i < colour::kSections; ++i) {
        try {
            colours[size_t(i)] = colour::fromText(m_settings.text(QString::fromLatin1(kSectionColours[i])));
        } catch (const colour::ColourError &) {
            // A row that never held this colour keeps the built-in one.
        }
    }
    return colours;
}

void TMainForm::applySectionColours()
{
    m_options->colourSheet().showColours(sectionColours());
    for (agenda::AppointmentListPage *page : m_listPages) {
        if (page)
            page->paintSectionColour();
    }
    if (m_todayPage)
        m_todayPage->paintSectionColour(sectionColour(4), tabFontColour());
    toDoPageEvent(ToDoEvent::Colours);
    // The Opzioni page's frame (Panel_Contorno_User) and the sheets of the contacts, notes
    // and to-do pages are painted whole in their colours.
    const std::pair<QWidget *, int> frames[]
        = { { TabSheetCONTACTS, 5 }, { TabSheetNotes, 6 }, { TabSheetToDo, 7 }, { TabSheetSetup, 8 } };
    for (const auto &[sheet, section] : frames) {
        sheet->setAutoFillBackground(true);
        QPalette palette = sheet->palette();
        palette.setColor(QPalette::Window, sectionColour(section));
        sheet->setPalette(palette);
    }
    colourAgendaDatePicker();
    rebuildColourSquares();
}

void TMainForm::rebuildColourSquares()
{
    const theme::SquareLook look { m_fonts.squareBuiltinColours, m_fonts.squareFrame,
        QApplication::palette().color(QPalette::Button) };
    m_colourSquares = theme::sectionSquares(sectionColours(), look);
    // The tray menu's page entries come in section order.
    const QList<QAction *> entries = PopupMenuTray->actions();
    for (int i = 0; i < colour::kSections && i < entries.size(); ++i)
        entries.at(i)->setIcon(m_colourSquares.at(size_t(i)));
}

void TMainForm::colourAgendaDatePicker()
{
    // White on today's date, button face on any other; the drop-down calendar's title in
    // the agenda page's colour under the tab font colour.
    paintFieldColours(*DateTimePickerTODAY,
        DateTimePickerTODAY->date() == m_services.clock.today()
            ? QColor(Qt::white)
            : QApplication::palette().color(QPalette::Button),
        DateTimePickerTODAY->palette().color(QPalette::Text));
    if (auto *bar = DateTimePickerTODAY->calendarWidget()->findChild<QWidget *>(
            QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette title = bar->palette();
        title.setColor(QPalette::Highlight, sectionColour(4));
        title.setColor(QPalette::HighlightedText, tabFontColour());
        bar->setPalette(title);
    }
}

void TMainForm::storeSectionColours(const colour::SectionColours &colours)
{
    QString sql = QStringLiteral("UPDATE VNset63 SET ");
    SqlParams params;
    bool stored = m_settings.isLoaded();
    for (int i = 0; i < colour::kSections; ++i) {
        const QString column = QString::fromLatin1(colour::sectionColumns()[size_t(i)]);
        const QString text = colour::toText(colours[size_t(i)]);
        sql += (i ? QStringLiteral(", ") : QString()) + column + QStringLiteral(" = :") + column;
        params.push_back({ column, text });
        stored = stored && m_settings.text(column).compare(text, Qt::CaseInsensitive) == 0;
    }
    // The row already holding these colours needs no write: a start-up on a read-only
    // database reads on, and the colours it shows are the stored ones.
    if (!stored && !m_db.isReadOnly()) {
        m_db.exec(sql, params);
        loadSettings();
    }
    titleBarColour();
}

void TMainForm::startupTheme()
{
    try {
        m_themeName = theme::prepareStartupTheme(m_services.programFolder, m_themeName);
    } catch (const theme::ThemeFileError &e) {
        m_services.prompter.errorReport(e.text());
    }
    applyTheme(m_themeName);
}

void TMainForm::reapplyTheme()
{
    applyTheme(theme::defaultThemeName());
    if (m_themeName != theme::defaultThemeName())
        applyTheme(m_themeName);
}

void TMainForm::applyTheme(const QString &name)
{
    const QString folder = theme::themeFolder(m_services.programFolder, name);
    // The label names the current theme, whichever folder is being applied.
    m_options->Label_NomeTema->setText(QStringLiteral("Tema [") + m_themeName + QLatin1Char(']'));
    try {
        theme::ensureTextFiles(folder);
    } catch (const theme::ThemeFileError &e) {
        m_services.prompter.errorReport(e.text());
    }
    m_glyphs.loadBase(folder);
    // Title bar: the label hides under a full middle picture; a tall picture makes the bar taller.
    const theme::TitleBarLayout bar = theme::titleBarLayout(folder);
    Image_barra_sx->setPicture(bar.left, bar.leftStretched);
    Image_barra_mid->setPicture(bar.middle, bar.middleStretched);
    Image_barra_dx->setPicture(bar.right, bar.rightStretched);
    m_titleSides = bar.sidesVisible;
    Image_barra_sx->setVisible(bar.sidesVisible);
    Image_barra_dx->setVisible(bar.sidesVisible);
    panel_credit->setVisible(bar.labelVisible);
    panel_credit0->setFixedHeight(bar.height);
    placeTitlePictures();
    resizeSteps();
    m_glyphs.loadRest(folder);
    applyGlyphs();
    try {
        if (const auto lines = theme::readLines(folder + QStringLiteral("Fonts.txt")))
            m_fonts = theme::readFonts(theme::completeFontsLines(*lines));
        else
            m_fonts = theme::fallbackFonts();
        QFont title(theme::mapFontFamily(m_fonts.title.family), m_fonts.title.pointSize, QFont::Bold);
        panel_credit->setFont(title);
        QPalette titlePalette = panel_credit->palette();
        titlePalette.setColor(QPalette::WindowText, colour::toQColor(m_fonts.titleColour));
        panel_credit->setPalette(titlePalette);
        PageControlMenu->tabBar()->setFont(
            QFont(theme::mapFontFamily(m_fonts.tabs.family), m_fonts.tabs.pointSize));
        PageControlMenu->setTabFontColour(colour::toQColor(m_fonts.tabColour));
        const agenda::ListPageLook look {
            QFont(theme::mapFontFamily(m_fonts.grids.family), m_fonts.grids.pointSize), gridColours()
        };
        for (agenda::AppointmentListPage *page : m_listPages)
            page->applyLook(look);
        m_todayPage->applyGridFont(look.gridFont);
        toDoPageEvent(ToDoEvent::Theme);
        colour::SectionColours colours = colour::kBuiltinSections;
        if (const auto lines = theme::readLines(folder + QStringLiteral("Colors.clr")))
            colours = theme::readColours(*lines);
        storeSectionColours(colours);
        addContactMapPicture();
        // At start-up the lists are not read yet; their columns fit once they are.
        if (m_listsReady) {
            m_columnsToFit = { false, false, false, false };
            for (agenda::AppointmentListPage *page : m_listPages)
                page->fitColumns();
        }
    } catch (const colour::ColourError &e) {
        // The rest of the theme is abandoned; what was applied before stays.
        m_services.prompter.errorReport(e.text());
    } catch (const StoreError &e) {
        reportStoreError(e);
    }
}

void TMainForm::addContactMapPicture()
{
    // Default folders written by older versions lack the map picture: it is saved from the
    // glyph the map button holds now.
    const QString path = theme::themeFolder(m_services.programFolder, theme::defaultThemeName())
        + QStringLiteral("contact_map.bmp");
    if (QFileInfo::exists(path))
        return;
    QImage glyph = m_glyphs.glyph(QStringLiteral("SpeedButtonGoMap"));
    if (glyph.isNull())
        glyph = theme::builtinGlyph(QStringLiteral("contact_map"));
    if (!glyph.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        m_services.prompter.errorReport(
            QStringLiteral("Impossibile creare il file ") + QDir::toNativeSeparators(path));
}

void TMainForm::applyGlyphs()
{
    const QImage hint = m_glyphs.glyph(QStringLiteral("SpeedButton_Help"));
    const bool splitAll = !hint.isNull() && theme::splitGlyph(hint.width());
    for (auto it = m_glyphs.all().cbegin(); it != m_glyphs.all().cend(); ++it) {
        auto *button = findChild<QToolButton *>(it.key());
        if (!button || it.value().isNull())
            continue;
        bool split = splitAll;
        if (theme::singleImageButtons().contains(it.key()))
            split = false;
        else if (theme::selfSplitButtons().contains(it.key()))
            split = theme::splitGlyph(it.value().width());
        // The bottom-left pixel is the see-through colour of a glyph bitmap.
        auto pixmap = [](const QImage &image) {
            QPixmap pm = QPixmap::fromImage(image);
            pm.setMask(pm.createMaskFromColor(image.pixelColor(0, image.height() - 1)));
            return pm;
        };
        const QImage &glyph = it.value();
        const int half = split ? glyph.width() / 2 : glyph.width();
        QIcon icon(pixmap(glyph.copy(0, 0, half, glyph.height())));
        if (split)
            icon.addPixmap(
                pixmap(glyph.copy(half, 0, glyph.width() - half, glyph.height())), QIcon::Disabled);
        button->setIcon(icon);
        button->setIconSize(QSize(half, glyph.height()));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

} // namespace vellamora
