/*
 * Declares the dialog that edits the current theme: font, size and colour controls for the title
 * bar, the section tabs and the grids, three extra indicator colours, a grid style, indicator
 * switches, section colour buttons and a list of the theme's pictures. Every widget is a public
 * pointer field that starts null, and the click handlers are public methods named after their
 * controls. Private helpers such as fillFonts and writeColours move values between the theme files
 * and the controls. The edited state is also kept in m_lines, m_fonts and m_colours, and m_host
 * reaches the running theme.
 */
#pragma once
#include "common/ScaledDialog.h"
#include "common/Services.h"
#include "themes/ThemeEditing.h"

#include <array>

// Forward declarations are enough because this header only holds pointers to these widgets, so
// including it does not pull in the Qt widget headers.
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QToolButton;

namespace vellamora {

// PictureBox and ThemeHost are likewise used here only through a pointer and a reference.
class PictureBox;
class ThemeHost;

// "Modifica tema": the fonts, text colours, grid style, indicator switches and section
// colours of the current theme, written back to its Fonts.txt and Colors.clr, and its
// pictures opened for editing.
class TModThemeForm : public ScaledDialog
{
    Q_OBJECT
public:
    // The host is held by reference, so it must outlive the dialog; the services are copied into
    // m_services.
    TModThemeForm(const Services &services, ThemeHost &host, QWidget *parent = nullptr);

    // What the controls hold, as written to Fonts.txt.
    theme::EditedFonts editedFonts() const;

    void ComboBox_FontBarraChange();
    void SpeedButtonColoreFontTitoloClick();
    void SpeedButtonColoreFontSezioniClick();
    void SpeedButtonColoreFontGriglieClick();
    void SpeedButton_colore_tormentClick();
    void SpeedButton_colore_autodeleteClick();
    void SpeedButton_colore_sospesoClick();
    void ComboBoxGrigliaTodayCloseUp();
    void sectionColourClick(int section);
    void SpeedButton21Click();
    void SpeedButton22Click();
    void FileListGraficaTemaClick();
    void SpeedButton_ModificaClick();
    void SpeedButtonRinfrescaNoteClick();
    void SpeedButtonApricartellaClick();
    void SpeedButtonCloseClick();
    void SpeedButtonRestoreColorClick();
    void SpeedButtonRestoreFontClick();
    void SpeedButtonSpiegazioneImpegnoClick();
    // Clicks on the previews cycle their backgrounds.
    void Label_titoloClick();
    void Label_sezioniClick();
    void Label_griglieClick();

    QFrame *PanelTitle = nullptr;
    QLabel *LabelTitle = nullptr;
    QGroupBox *GroupBoxCaratteri = nullptr;
    QComboBox *ComboBox_FontBarra = nullptr;
    QSpinBox *SpinEditSizeBarra = nullptr;
    QFrame *Panel_ColoreFontBarra = nullptr;
    QToolButton *SpeedButtonColoreFontTitolo = nullptr;
    QComboBox *ComboBox_FontTabs = nullptr;
    QSpinBox *SpinEditSizeTabs = nullptr;
    QFrame *Panel_ColoreFontTabs = nullptr;
    QToolButton *SpeedButtonColoreFontSezioni = nullptr;
    QComboBox *ComboBox_FontGriglie = nullptr;
    QSpinBox *SpinEditSizeGriglie = nullptr;
    QFrame *Panel_ColoreFontTGriglie = nullptr;
    QToolButton *SpeedButtonColoreFontGriglie = nullptr;
    QGroupBox *GroupBoxAltro = nullptr;
    QToolButton *SpeedButton_colore_torment = nullptr;
    QToolButton *SpeedButton_colore_autodelete = nullptr;
    QToolButton *SpeedButton_colore_sospeso = nullptr;
    QLabel *ShapeTorment = nullptr;
    QLabel *ShapeAutodelete = nullptr;
    QLabel *ShapeSospeso = nullptr;
    QGroupBox *GroupBoxStile = nullptr;
    QComboBox *ComboBoxGrigliaToday = nullptr;
    QGroupBox *GroupBoxIndicatori = nullptr;
    QCheckBox *CheckBoxLedBorder = nullptr;
    QCheckBox *CheckBoxLedColorDefault = nullptr;
    QGroupBox *GroupBoxColori = nullptr;
    QToolButton *SpeedButton_ShotColor = nullptr;
    QToolButton *SpeedButton_YearColor = nullptr;
    QToolButton *SpeedButton_MonthColor = nullptr;
    QToolButton *SpeedButton_WeekColor = nullptr;
    QToolButton *SpeedButton_TodayColor = nullptr;
    QToolButton *SpeedButton_ContactColor = nullptr;
    QToolButton *SpeedButton_NotesColor = nullptr;
    QToolButton *SpeedButton_TodoColor = nullptr;
    QToolButton *SpeedButton_OptionColor = nullptr;
    QToolButton *SpeedButton21 = nullptr;
    QToolButton *SpeedButton22 = nullptr;
    QGroupBox *GroupBoxGrafica = nullptr;
    QListWidget *FileListGraficaTema = nullptr;
    PictureBox *Image_ElementoGrafico = nullptr;
    QToolButton *SpeedButton_Modifica = nullptr;
    QToolButton *SpeedButtonRinfrescaNote = nullptr;
    QToolButton *SpeedButtonApricartella = nullptr;
    QFrame *Panel_Titolo = nullptr;
    QLabel *Label_titolo = nullptr;
    PictureBox *Image_Titolo = nullptr;
    QLabel *Label_sezioni = nullptr;
    QLabel *Label_griglie = nullptr;
    QFrame *PanelButtons = nullptr;
    QToolButton *SpeedButtonSpiegazioneImpegno = nullptr;
    QToolButton *SpeedButtonSpiegazioneImpegno1 = nullptr;
    QToolButton *SpeedButtonRestoreColor = nullptr;
    QToolButton *SpeedButtonRestoreFont = nullptr;
    QToolButton *SpeedButtonClose = nullptr;

protected:
    // Overrides the dialog's key handling; eventFilter lets the form see events of the widgets it
    // watches.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void connectHandlers();
    void load();
    // Fills the controls from Fonts.txt lines; a bad line is reported and the values read
    // before it stay.
    void fillFonts(const QStringList &lines, const QString &path);
    void showFonts();
    void showAltro();
    void refreshPreviews();
    void refreshTitlePicture();
    void listGraphics();
    // Takes the window's section colours into the panels and saves them as Colors.clr.
    void writeColours();
    void showSectionColours(const colour::SectionColours &colours);
    // The std::optional lets a caller tell a chosen colour apart from no colour returned, and keep
    // current in the second case.
    std::optional<colour::ColourValue> chooseColour(colour::ColourValue current);
    QString themeFile(const char *name) const;

    // A copy, so the dialog does not depend on the lifetime of the Services object passed to the
    // constructor.
    Services m_services;
    ThemeHost &m_host;
    QString m_folder;
    QStringList m_lines; // Fonts.txt as read, completed
    theme::EditedFonts m_fonts;
    // Value-initialised, so the colours have a defined starting value before any theme is read.
    colour::SectionColours m_colours {};
    // One button per section, all null until they are set; any index used with it must stay below
    // colour::kSections.
    std::array<QToolButton *, colour::kSections> m_sectionButtons {};
    // Each preview's position in its background cycle; the three start at different steps, 0, 1
    // and 2, so they need not open on the same background.
    int m_titleStep = 0;
    int m_sectionStep = 1;
    int m_gridStep = 2;
    bool m_loading = false;
    bool m_closing = false;
};

} // namespace vellamora
