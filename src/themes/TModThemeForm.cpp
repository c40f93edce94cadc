/*
 * Edits the theme in use: its fonts, appointment state colours, grid style, section colours and
 * pictures, all found in m_folder. The constructor builds the widgets, connects them, then loads
 * Fonts.txt (or the built-in lines) into m_fonts and takes the section colours from the host.
 * While m_loading is set, control signals preview nothing; editedFonts lays the controls' values
 * over m_fonts. Section colour changes go through the host's ColourSheet and are then copied into
 * Colors.clr. Fonts.txt is written only on closing or on restoring Fonts.def.
 */
#include "themes/TModThemeForm.h"

#include "common/NamedControl.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "store/StoreError.h"
#include "themes/ColourSheet.h"
#include "themes/PictureBox.h"
#include "themes/ThemeFiles.h"
#include "themes/ThemeHost.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora {

namespace {

// Setting both the Window and Button roles lets one call colour frames, labels and tool buttons
// alike. The text roles change only when a valid colour is passed, so the default QColor leaves
// the text as it was.
void paintBackground(QWidget *w, const QColor &background, const QColor &text = {})
{
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Button, background);
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    w->setPalette(palette);
}

// The application's button colour is the neutral background for previews and state samples.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// Grid sizes: "Indicatori" needs at least 12 points, the other styles 8.
constexpr int kIndicatorGridSize = 12;
// The lower bound of every font size spin box.
constexpr int kGridSizeMinimum = 8;
// Indices into ComboBoxGrigliaToday, whose items are added in the order Classico (0), Colorato
// (1), Indicatori (2).
constexpr int kIndicatori = 2;
constexpr int kColorato = 1;

// The object names in section order, which is the order of colour::sectionCaptions and the sheet's
// panels.
const char *const kSectionButtons[colour::kSections] = { "SpeedButton_ShotColor", "SpeedButton_YearColor",
    "SpeedButton_MonthColor", "SpeedButton_WeekColor", "SpeedButton_TodayColor", "SpeedButton_ContactColor",
    "SpeedButton_NotesColor", "SpeedButton_TodoColor", "SpeedButton_OptionColor" };

// Performs the action of a section panel of the Opzioni sheet.
void sheetPanelClick(ColourSheet &sheet, int section)
{
    // Any index outside 0..7 falls to the default branch, the ninth panel's handler.
    switch (section) {
    case 0:
        sheet.Panel_ShotColorClick();
        break;
    case 1:
        sheet.Panel_YearColorClick();
        break;
    case 2:
        sheet.Panel_MonthColorClick();
        break;
    case 3:
        sheet.Panel_WeekColorClick();
        break;
    case 4:
        sheet.Panel_TodayColorClick();
        break;
    case 5:
        sheet.Panel_ContactColorClick();
        break;
    case 6:
        sheet.Panel_NotesColorClick();
        break;
    case 7:
        sheet.Panel_TodoColorClick();
        break;
    default:
        sheet.Panel_UserColorClick();
        break;
    }
}

const QString kHint = QStringLiteral(
    "Questo modulo consente di apportare modifiche ai caratteri, alla grafica e ai colori del "
    "tema in uso.");

} // namespace

// m_folder is worked out once, from the theme that is current when the editor opens. build must
// come before connectHandlers and load, since both use the widgets it creates.
TModThemeForm::TModThemeForm(const Services &services, ThemeHost &host, QWidget *parent)
    : ScaledDialog(host.dialogScalePercent(), parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_services(services), m_host(host),
      m_folder(theme::themeFolder(services.programFolder, host.currentThemeName()))
{
    setObjectName(QStringLiteral("ModThemeForm"));
    setWindowTitle(QStringLiteral("Temi"));
    setModal(true);
    build();
    connectHandlers();
    load();
}

QString TModThemeForm::themeFile(const char *name) const
{
    // The name is appended to m_folder with no separator added, so m_folder must already end in
    // one.
    return m_folder + QString::fromLatin1(name);
}

// ---------------------------------------------------------------- layout

void TModThemeForm::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    addTitlePanel(*outer, QStringLiteral("Modifica tema"), PanelTitle, LabelTitle);
    auto *body = new QGridLayout;
    body->setSpacing(4);

    // Fonts: name, size and colour of the title bar, the tabs and the grids.
    NAMED(GroupBoxCaratteri, QGroupBox, this);
    GroupBoxCaratteri->setTitle(QStringLiteral("  Caratteri  "));
    auto *fonts = new QGridLayout(GroupBoxCaratteri);
    // The font families are read once and shared by all three combo boxes.
    const QStringList families = QFontDatabase::families();
    struct FontRow
    {
        const char *caption;
        QComboBox *TModThemeForm::*combo;
        const char *comboName;
        QSpinBox *TModThemeForm::*spin;
        const char *spinName;
        int maximum;
        QFrame *TModThemeForm::*panel;
        const char *panelName;
        QToolButton *TModThemeForm::*button;
        const char *buttonName;
    };
    // Pointers to members let one loop create and store the three rows. The maxima are 20 points
    // for the bar and the tabs and 15 for the grids.
    static const FontRow rows[] = {
        { "Barra", &TModThemeForm::ComboBox_FontBarra, "ComboBox_FontBarra",
            &TModThemeForm::SpinEditSizeBarra, "SpinEditSizeBarra", 20, &TModThemeForm::Panel_ColoreFontBarra,
            "Panel_ColoreFontBarra", &TModThemeForm::SpeedButtonColoreFontTitolo,
            "SpeedButtonColoreFontTitolo" },
        { "Sezioni", &TModThemeForm::ComboBox_FontTabs, "ComboBox_FontTabs", &TModThemeForm::SpinEditSizeTabs,
            "SpinEditSizeTabs", 20, &TModThemeForm::Panel_ColoreFontTabs, "Panel_ColoreFontTabs",
            &TModThemeForm::SpeedButtonColoreFontSezioni, "SpeedButtonColoreFontSezioni" },
        { "Griglie", &TModThemeForm::ComboBox_FontGriglie, "ComboBox_FontGriglie",
            &TModThemeForm::SpinEditSizeGriglie, "SpinEditSizeGriglie", 15,
            &TModThemeForm::Panel_ColoreFontTGriglie, "Panel_ColoreFontTGriglie",
            &TModThemeForm::SpeedButtonColoreFontGriglie, "SpeedButtonColoreFontGriglie" },
    };
    for (int r = 0; r < 3; ++r) {
        const FontRow &row = rows[r];
        fonts->addWidget(new QLabel(QString::fromLatin1(row.caption), GroupBoxCaratteri), r, 0);
        // Editable: a family the desktop lacks stays as the theme names it.
        QComboBox *combo = this->*row.combo = namedControl<QComboBox>(GroupBoxCaratteri, row.comboName);
        // With NoInsert, a typed family becomes the current text without being added to the list.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(families);
        combo->setMinimumWidth(150);
        fonts->addWidget(combo, r, 1);
        QSpinBox *spin = this->*row.spin = namedControl<QSpinBox>(GroupBoxCaratteri, row.spinName);
        // Every spin box starts at the 8-point minimum; ComboBoxGrigliaTodayCloseUp raises the
        // grid spin box's minimum to 12 for the Indicatori style.
        spin->setRange(kGridSizeMinimum, row.maximum);
        fonts->addWidget(spin, r, 2);
        QFrame *panel = this->*row.panel = namedControl<QFrame>(GroupBoxCaratteri, row.panelName);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setFixedSize(24, 22);
        fonts->addWidget(panel, r, 3);
        fonts->addWidget(
            namedButton(this->*row.button, row.buttonName, GroupBoxCaratteri, QStringLiteral("Colore")), r,
            4);
    }
    fonts->setColumnStretch(1, 1);
    body->addWidget(GroupBoxCaratteri, 0, 0, 1, 2);

    // The text colours of nagging, auto-delete and suspended appointments.
    NAMED(GroupBoxAltro, QGroupBox, this);
    GroupBoxAltro->setTitle(QStringLiteral("  Altro  "));
    auto *altro = new QGridLayout(GroupBoxAltro);
    // The lambda returns the label so that it can be created and added to the layout in one
    // expression.
    auto shape = [this](QLabel *&member, const char *name) {
        member = namedControl<QLabel>(GroupBoxAltro, name);
        member->setText(QStringLiteral("Abc"));
        member->setAlignment(Qt::AlignCenter);
        member->setFrameShape(QFrame::Box);
        member->setMinimumSize(44, 22);
        return member;
    };
    altro->addWidget(namedButton(SpeedButton_colore_torment, "SpeedButton_colore_torment", GroupBoxAltro,
                         QStringLiteral("Tormenta")),
        0, 0);
    altro->addWidget(shape(ShapeTorment, "ShapeTorment"), 0, 1);
    altro->addWidget(namedButton(SpeedButton_colore_autodelete, "SpeedButton_colore_autodelete",
                         GroupBoxAltro, QStringLiteral("Elimina")),
        1, 0);
    altro->addWidget(shape(ShapeAutodelete, "ShapeAutodelete"), 1, 1);
    altro->addWidget(namedButton(SpeedButton_colore_sospeso, "SpeedButton_colore_sospeso", GroupBoxAltro,
                         QStringLiteral("Sospendi")),
        2, 0);
    altro->addWidget(shape(ShapeSospeso, "ShapeSospeso"), 2, 1);
    for (QToolButton *b :
        { SpeedButton_colore_torment, SpeedButton_colore_autodelete, SpeedButton_colore_sospeso })
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    body->addWidget(GroupBoxAltro, 1, 0);

    auto *right = new QVBoxLayout;
    NAMED(GroupBoxStile, QGroupBox, this);
    GroupBoxStile->setTitle(QStringLiteral("  Stile griglie  "));
    auto *style = new QVBoxLayout(GroupBoxStile);
    NAMED(ComboBoxGrigliaToday, QComboBox, GroupBoxStile);
    // The order of these items is what kColorato and kIndicatori count on.
    ComboBoxGrigliaToday->addItems(
        { QStringLiteral("Classico"), QStringLiteral("Colorato"), QStringLiteral("Indicatori") });
    style->addWidget(ComboBoxGrigliaToday);
    right->addWidget(GroupBoxStile);
    NAMED(GroupBoxIndicatori, QGroupBox, this);
    GroupBoxIndicatori->setTitle(QStringLiteral("  Indicatori  "));
    auto *leds = new QHBoxLayout(GroupBoxIndicatori);
    NAMED(CheckBoxLedBorder, QCheckBox, GroupBoxIndicatori);
    CheckBoxLedBorder->setText(QStringLiteral("Bordo"));
    NAMED(CheckBoxLedColorDefault, QCheckBox, GroupBoxIndicatori);
    CheckBoxLedColorDefault->setText(QStringLiteral("Colori default"));
    leds->addWidget(CheckBoxLedBorder);
    leds->addWidget(CheckBoxLedColorDefault);
    right->addWidget(GroupBoxIndicatori);
    right->addStretch(1);
    body->addLayout(right, 1, 1);

    // The nine section colours and the scheme files.
    NAMED(GroupBoxColori, QGroupBox, this);
    GroupBoxColori->setTitle(QStringLiteral("  Colori  "));
    auto *colours = new QGridLayout(GroupBoxColori);
    colours->setSpacing(3);
    // Nine buttons in three rows: for example i = 5 goes to row 1, column 2. Row 3 takes the
    // scheme buttons.
    for (int i = 0; i < colour::kSections; ++i) {
        auto *b = namedControl<QToolButton>(GroupBoxColori, kSectionButtons[i]);
        b->setText(QString::fromUtf8(colour::sectionCaptions()[size_t(i)]));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(24);
        m_sectionButtons[size_t(i)] = b;
        colours->addWidget(b, i / 3, i % 3);
    }
    // The named members share the pointers held in m_sectionButtons.
    SpeedButton_ShotColor = m_sectionButtons[0];
    SpeedButton_YearColor = m_sectionButtons[1];
    SpeedButton_MonthColor = m_sectionButtons[2];
    SpeedButton_WeekColor = m_sectionButtons[3];
    SpeedButton_TodayColor = m_sectionButtons[4];
    SpeedButton_ContactColor = m_sectionButtons[5];
    SpeedButton_NotesColor = m_sectionButtons[6];
    SpeedButton_TodoColor = m_sectionButtons[7];
    SpeedButton_OptionColor = m_sectionButtons[8];
    auto *schemes = new QHBoxLayout;
    schemes->addStretch(1);
    schemes->addWidget(namedButton(SpeedButton21, "SpeedButton21", GroupBoxColori, QStringLiteral("Salva"),
        QStringLiteral("Salva set di colori")));
    schemes->addWidget(namedButton(SpeedButton22, "SpeedButton22", GroupBoxColori, QStringLiteral("Apri"),
        QStringLiteral("Apri set di colori")));
    colours->addLayout(schemes, 3, 0, 1, 3);
    body->addWidget(GroupBoxColori, 2, 0, 1, 2);

    // The theme's pictures.
    NAMED(GroupBoxGrafica, QGroupBox, this);
    GroupBoxGrafica->setTitle(QStringLiteral("  Elementi Grafici  "));
    auto *graphics = new QGridLayout(GroupBoxGrafica);
    NAMED(FileListGraficaTema, QListWidget, GroupBoxGrafica);
    FileListGraficaTema->setMinimumWidth(150);
    graphics->addWidget(FileListGraficaTema, 0, 0, 3, 1);
    NAMED(Image_ElementoGrafico, PictureBox, GroupBoxGrafica);
    Image_ElementoGrafico->setToolTip(QStringLiteral("Doppio click per adattare"));
    Image_ElementoGrafico->setMinimumSize(150, 90);
    // The white background stays behind the picture wherever it leaves the box uncovered.
    paintBackground(Image_ElementoGrafico, Qt::white);
    graphics->addWidget(Image_ElementoGrafico, 0, 1, 1, 2);
    graphics->addWidget(namedButton(SpeedButton_Modifica, "SpeedButton_Modifica", GroupBoxGrafica, QString(),
                            QStringLiteral("Modifica")),
        1, 1, 1, 2);
    SpeedButton_Modifica->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    graphics->addWidget(namedButton(SpeedButtonRinfrescaNote, "SpeedButtonRinfrescaNote", GroupBoxGrafica,
                            QStringLiteral("Aggiorna"), QStringLiteral("Aggiorna la lista dei file")),
        2, 1);
    graphics->addWidget(
        namedButton(SpeedButtonApricartella, "SpeedButtonApricartella", GroupBoxGrafica,
            QStringLiteral("Cartella"), QStringLiteral("Apre la cartella che contiene il tema in uso")),
        2, 2);
    graphics->setColumnStretch(1, 1);
    graphics->setColumnStretch(2, 1);
    body->addWidget(GroupBoxGrafica, 0, 2, 2, 1);

    // Previews: the title bar, a tab and a grid, on backgrounds that cycle with a click.
    auto *previews = new QVBoxLayout;
    NAMED(Panel_Titolo, QFrame, this);
    Panel_Titolo->setFrameShape(QFrame::StyledPanel);
    Panel_Titolo->setFixedHeight(34);
    auto *titleRow = new QGridLayout(Panel_Titolo);
    titleRow->setContentsMargins(1, 1, 1, 1);
    NAMED(Image_Titolo, PictureBox, Panel_Titolo);
    Image_Titolo->setFrameShape(QFrame::NoFrame);
    NAMED(Label_titolo, QLabel, Panel_Titolo);
    Label_titolo->setText(QStringLiteral(" Titolo"));
    Label_titolo->setAlignment(Qt::AlignCenter);
    // The picture and the title label share cell 0,0, so the label lies over the picture;
    // refreshPreviews makes the label's background transparent.
    titleRow->addWidget(Image_Titolo, 0, 0);
    titleRow->addWidget(Label_titolo, 0, 0);
    previews->addWidget(Panel_Titolo);
    NAMED(Label_sezioni, QLabel, this);
    Label_sezioni->setText(QStringLiteral(" Sezioni"));
    NAMED(Label_griglie, QLabel, this);
    Label_griglie->setText(QStringLiteral(" Griglie"));
    for (QLabel *l : { Label_sezioni, Label_griglie }) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumHeight(30);
        previews->addWidget(l);
    }
    previews->addStretch(1);
    body->addLayout(previews, 2, 2);
    body->setColumnStretch(2, 1);
    outer->addLayout(body, 1);

    NAMED(PanelButtons, QFrame, this);
    PanelButtons->setFrameShape(QFrame::StyledPanel);
    auto *buttons = new QHBoxLayout(PanelButtons);
    buttons->addWidget(namedButton(SpeedButtonSpiegazioneImpegno, "SpeedButtonSpiegazioneImpegno",
        PanelButtons, QStringLiteral("?"), QStringLiteral("Suggerimento")));
    buttons->addStretch(1);
    buttons->addWidget(namedButton(SpeedButtonRestoreColor, "SpeedButtonRestoreColor", PanelButtons,
        QStringLiteral("Ripristina Colori")));
    buttons->addWidget(namedButton(
        SpeedButtonRestoreFont, "SpeedButtonRestoreFont", PanelButtons, QStringLiteral("Ripristina Font")));
    buttons->addWidget(
        namedButton(SpeedButtonClose, "SpeedButtonClose", PanelButtons, QStringLiteral("Applica e chiudi")));
    buttons->addWidget(namedButton(SpeedButtonSpiegazioneImpegno1, "SpeedButtonSpiegazioneImpegno1",
        PanelButtons, QStringLiteral("?"), QStringLiteral("Suggerimento")));
    outer->addWidget(PanelButtons);

    dragByPanels({ PanelTitle, LabelTitle, PanelButtons });
    // Presses on the three preview labels reach eventFilter, which moves their backgrounds to the
    // next colour.
    for (QWidget *w : std::initializer_list<QWidget *> { Label_titolo, Label_sezioni, Label_griglie })
        w->installEventFilter(this);
    resize(860, 560);
}

void TModThemeForm::connectHandlers()
{
    // All six font controls share one handler, which previews locally and sends the title and tab
    // fonts to the host.
    for (QComboBox *combo : { ComboBox_FontBarra, ComboBox_FontTabs, ComboBox_FontGriglie })
        connect(combo, &QComboBox::currentTextChanged, this, &TModThemeForm::ComboBox_FontBarraChange);
    for (QSpinBox *spin : { SpinEditSizeBarra, SpinEditSizeTabs, SpinEditSizeGriglie })
        connect(spin, &QSpinBox::valueChanged, this, &TModThemeForm::ComboBox_FontBarraChange);
    connect(SpeedButtonColoreFontTitolo, &QToolButton::clicked, this,
        &TModThemeForm::SpeedButtonColoreFontTitoloClick);
    connect(SpeedButtonColoreFontSezioni, &QToolButton::clicked, this,
        &TModThemeForm::SpeedButtonColoreFontSezioniClick);
    connect(SpeedButtonColoreFontGriglie, &QToolButton::clicked, this,
        &TModThemeForm::SpeedButtonColoreFontGriglieClick);
    connect(SpeedButton_colore_torment, &QToolButton::clicked, this,
        &TModThemeForm::SpeedButton_colore_tormentClick);
    connect(SpeedButton_colore_autodelete, &QToolButton::clicked, this,
        &TModThemeForm::SpeedButton_colore_autodeleteClick);
    connect(SpeedButton_colore_sospeso, &QToolButton::clicked, this,
        &TModThemeForm::SpeedButton_colore_sospesoClick);
    // activated is emitted only for the user's choice, not for setCurrentIndex, so load and the
    // font restore call ComboBoxGrigliaTodayCloseUp themselves.
    connect(ComboBoxGrigliaToday, &QComboBox::activated, this, &TModThemeForm::ComboBoxGrigliaTodayCloseUp);
    // Each lambda captures its section index by value.
    for (int i = 0; i < colour::kSections; ++i)
        connect(
            m_sectionButtons[size_t(i)], &QToolButton::clicked, this, [this, i] { sectionColourClick(i); });
    connect(SpeedButton21, &QToolButton::clicked, this, &TModThemeForm::SpeedButton21Click);
    connect(SpeedButton22, &QToolButton::clicked, this, &TModThemeForm::SpeedButton22Click);
    // currentRowChanged covers both mouse and keyboard moves; listGraphics blocks it while it
    // refills the list.
    connect(
        FileListGraficaTema, &QListWidget::currentRowChanged, this, &TModThemeForm::FileListGraficaTemaClick);
    // A double click on a file name opens it for editing, just as the Modifica button does.
    connect(FileListGraficaTema, &QListWidget::itemDoubleClicked, this,
        &TModThemeForm::SpeedButton_ModificaClick);
    connect(SpeedButton_Modifica, &QToolButton::clicked, this, &TModThemeForm::SpeedButton_ModificaClick);
    connect(
        SpeedButtonRinfrescaNote, &QToolButton::clicked, this, &TModThemeForm::SpeedButtonRinfrescaNoteClick);
    connect(
        SpeedButtonApricartella, &QToolButton::clicked, this, &TModThemeForm::SpeedButtonApricartellaClick);
    connect(SpeedButtonClose, &QToolButton::clicked, this, &TModThemeForm::SpeedButtonCloseClick);
    connect(
        SpeedButtonRestoreColor, &QToolButton::clicked, this, &TModThemeForm::SpeedButtonRestoreColorClick);
    connect(SpeedButtonRestoreFont, &QToolButton::clicked, this, &TModThemeForm::SpeedButtonRestoreFontClick);
    for (QToolButton *hint : { SpeedButtonSpiegazioneImpegno, SpeedButtonSpiegazioneImpegno1 })
        connect(hint, &QToolButton::clicked, this, &TModThemeForm::SpeedButtonSpiegazioneImpegnoClick);
    // A press on the title picture moves the title's background on, just as a press on the title
    // label does.
    connect(Image_Titolo, &PictureBox::clicked, this, &TModThemeForm::Label_titoloClick);
}

// ---------------------------------------------------------------- opening

void TModThemeForm::load()
{
    // While m_loading is set, the signals raised by filling the controls neither refresh the
    // previews nor reach the host.
    m_loading = true;
    LabelTitle->setText(QStringLiteral("Modifica tema - [") + m_host.currentThemeName() + QLatin1Char(']'));
    refreshTitlePicture();
    const QString path = themeFile("Fonts.txt");
    // When Fonts.txt cannot be read, the built-in lines take its place; the same completion is
    // applied in both cases.
    m_lines = theme::completeSuspendedLines(theme::readLines(path).value_or(theme::builtinFontsLines()));
    // The restore buttons depend on the .def files that exist when the editor opens.
    SpeedButtonRestoreColor->setEnabled(QFileInfo::exists(themeFile("Colors.def")));
    SpeedButtonRestoreFont->setEnabled(QFileInfo::exists(themeFile("Fonts.def")));
    const theme::FontSettings applied = m_host.appliedFonts();
    // The grid style and the two square settings come from what the window applies; a missing
    // style counts as 0.
    m_fonts.gridStyle = applied.gridStyle.value_or(0);
    m_fonts.squareFrame = applied.squareFrame;
    m_fonts.squareBuiltinColours = applied.squareBuiltinColours;
    fillFonts(m_lines, path);
    ComboBoxGrigliaToday->setCurrentIndex(m_fonts.gridStyle);
    // Called directly because setCurrentIndex does not emit activated. It sets the grid size
    // minimum and the Altro samples for the loaded style.
    ComboBoxGrigliaTodayCloseUp();
    CheckBoxLedBorder->setChecked(m_fonts.squareFrame);
    CheckBoxLedColorDefault->setChecked(m_fonts.squareBuiltinColours);
    showSectionColours(m_host.currentSectionColours());
    listGraphics();
    // The flag is cleared first, because refreshPreviews does nothing while it is set; this is the
    // single preview of the opening.
    m_loading = false;
    refreshPreviews();
}

// A bad line is reported, and the controls then show whatever m_fonts holds.
void TModThemeForm::fillFonts(const QStringList &lines, const QString &path)
{
    try {
        theme::readEditedFonts(lines, path, m_fonts);
    } catch (const theme::FontsLineError &e) {
        m_services.prompter.errorReport(e.text());
    }
    showFonts();
    showAltro();
}

void TModThemeForm::showFonts()
{
    // std::exchange restores the earlier value, so a call made during load leaves m_loading set.
    const bool wasLoading = std::exchange(m_loading, true);
    ComboBox_FontBarra->setCurrentText(m_fonts.titleFamily);
    SpinEditSizeBarra->setValue(m_fonts.titleSize);
    ComboBox_FontTabs->setCurrentText(m_fonts.tabFamily);
    SpinEditSizeTabs->setValue(m_fonts.tabSize);
    ComboBox_FontGriglie->setCurrentText(m_fonts.gridFamily);
    SpinEditSizeGriglie->setValue(m_fonts.gridSize);
    paintBackground(Panel_ColoreFontBarra, colour::toQColor(m_fonts.titleColour));
    paintBackground(Panel_ColoreFontTabs, colour::toQColor(m_fonts.tabColour));
    paintBackground(Panel_ColoreFontTGriglie, colour::toQColor(m_fonts.gridColour));
    m_loading = wasLoading;
}

void TModThemeForm::showAltro()
{
    const std::pair<QLabel *, colour::ColourValue> shapes[] = { { ShapeTorment, m_fonts.tormentColour },
        { ShapeAutodelete, m_fonts.autoDeleteColour }, { ShapeSospeso, m_fonts.suspendedColour } };
    // For the Colorato style, the state colours are shown on the first section's colour; otherwise
    // they are shown on the button face.
    const QColor fill = m_fonts.gridStyle == kColorato ? colour::toQColor(m_colours[0]) : buttonFace();
    for (const auto &[shape, value] : shapes)
        paintBackground(shape, fill, colour::toQColor(value));
}

void TModThemeForm::showSectionColours(const colour::SectionColours &colours)
{
    m_colours = colours;
    // The tab font colour is the text colour of the section buttons and of the editor's title.
    const QColor text = colour::toQColor(m_fonts.tabColour);
    for (int i = 0; i < colour::kSections; ++i)
        paintBackground(m_sectionButtons[size_t(i)], colour::toQColor(colours[size_t(i)]), text);
    // The editor is painted in the Opzioni colour, its title in the tab font colour.
    paintBackground(this, colour::toQColor(colours[8]));
    QPalette title = LabelTitle->palette();
    title.setColor(QPalette::WindowText, text);
    LabelTitle->setPalette(title);
    showAltro();
    refreshPreviews();
}

void TModThemeForm::refreshTitlePicture()
{
    bool stretched = false;
    // The host gives the picture and reports through the flag whether it is shown stretched.
    Image_Titolo->setPicture(m_host.titleMiddlePicture(&stretched));
    Image_Titolo->setStretched(stretched);
}

void TModThemeForm::refreshPreviews()
{
    if (m_loading)
        return;
    const theme::EditedFonts f = editedFonts();
    // A step picks a section from the list, and -1 means the button face. For example, m_gridStep
    // 4 gives grids[4] = 5, so m_colours[5]; m_gridStep 6 gives -1. The click handlers wrap each
    // step at the size of its list, so at() stays in range.
    auto colourAt = [this](int step, const std::vector<int> &sections) {
        const int section = sections.at(size_t(step));
        return section < 0 ? buttonFace() : colour::toQColor(m_colours[size_t(section)]);
    };
    static const std::vector<int> all { 0, 1, 2, 3, 4, 5, 6, 7, 8, -1 };
    // The grid preview cycles only through sections 0, 1, 2, 3, 5 and 7, then the button face.
    static const std::vector<int> grids { 0, 1, 2, 3, 5, 7, -1 };
    QFont title(theme::mapFontFamily(f.titleFamily), f.titleSize, QFont::Bold);
    Label_titolo->setFont(title);
    // The title label gets its font colour, but its own background is switched off, so the colour
    // of Panel_Titolo and the picture shows through.
    paintBackground(Label_titolo, Qt::transparent, colour::toQColor(f.titleColour));
    Label_titolo->setAutoFillBackground(false);
    paintBackground(Panel_Titolo, colourAt(m_titleStep, all));
    paintBackground(Image_Titolo, colourAt(m_titleStep, all));
    Label_sezioni->setFont(QFont(theme::mapFontFamily(f.tabFamily), f.tabSize));
    paintBackground(Label_sezioni, colourAt(m_sectionStep, all), colour::toQColor(f.tabColour));
    Label_griglie->setFont(QFont(theme::mapFontFamily(f.gridFamily), f.gridSize));
    paintBackground(Label_griglie, colourAt(m_gridStep, grids), colour::toQColor(f.gridColour));
}

void TModThemeForm::listGraphics()
{
    // The blocker keeps clear and addItems from calling FileListGraficaTemaClick; the explicit
    // call afterwards shows the first picture, or none.
    const QSignalBlocker block(FileListGraficaTema);
    FileListGraficaTema->clear();
    FileListGraficaTema->addItems(
        QDir(m_folder).entryList({ QStringLiteral("*.bmp") }, QDir::Files, QDir::Name | QDir::IgnoreCase));
    FileListGraficaTema->setCurrentRow(FileListGraficaTema->count() ? 0 : -1);
    FileListGraficaTemaClick();
}

theme::EditedFonts TModThemeForm::editedFonts() const
{
    // Colours and other fields come from m_fonts; families, sizes, the style and the square
    // settings come from the controls. std::max turns the -1 of an empty combo into style 0.
    theme::EditedFonts f = m_fonts;
    f.titleFamily = ComboBox_FontBarra->currentText();
    f.titleSize = SpinEditSizeBarra->value();
    f.tabFamily = ComboBox_FontTabs->currentText();
    f.tabSize = SpinEditSizeTabs->value();
    f.gridFamily = ComboBox_FontGriglie->currentText();
    f.gridSize = SpinEditSizeGriglie->value();
    f.gridStyle = std::max(ComboBoxGrigliaToday->currentIndex(), 0);
    f.squareFrame = CheckBoxLedBorder->isChecked();
    f.squareBuiltinColours = CheckBoxLedColorDefault->isChecked();
    return f;
}

// ---------------------------------------------------------------- fonts and colours

void TModThemeForm::ComboBox_FontBarraChange()
{
    // The grid family and size also lead here, but the host receives only the title and tab fonts;
    // the grid appears only in the local preview.
    if (m_loading)
        return;
    refreshPreviews();
    const theme::EditedFonts f = editedFonts();
    m_host.previewTitleAndTabs(QFont(theme::mapFontFamily(f.titleFamily), f.titleSize, QFont::Bold),
        colour::toQColor(f.titleColour), QFont(theme::mapFontFamily(f.tabFamily), f.tabSize),
        colour::toQColor(f.tabColour));
}

std::optional<colour::ColourValue> TModThemeForm::chooseColour(colour::ColourValue current)
{
    const auto chosen = m_services.files.colour(colour::toQColor(current));
    if (!chosen)
        return std::nullopt;
    // Callers follow this with showFonts, which refills the controls from m_fonts. Copying the
    // controls in first keeps unsaved families and sizes. A cancelled chooser leaves m_fonts
    // untouched.
    m_fonts = editedFonts(); // what the controls hold survives their refill
    return colour::fromQColor(*chosen);
}

void TModThemeForm::SpeedButtonColoreFontTitoloClick()
{
    if (const auto c = chooseColour(m_fonts.titleColour)) {
        m_fonts.titleColour = *c;
        showFonts();
        ComboBox_FontBarraChange();
    }
}

void TModThemeForm::SpeedButtonColoreFontSezioniClick()
{
    if (const auto c = chooseColour(m_fonts.tabColour)) {
        m_fonts.tabColour = *c;
        showFonts();
        showSectionColours(m_colours); // the section buttons' text is the tab font colour
        ComboBox_FontBarraChange();
    }
}

void TModThemeForm::SpeedButtonColoreFontGriglieClick()
{
    if (const auto c = chooseColour(m_fonts.gridColour)) {
        m_fonts.gridColour = *c;
        showFonts();
        // The grid font colour appears only in the local preview and is not sent to the host.
        refreshPreviews();
    }
}

void TModThemeForm::SpeedButton_colore_tormentClick()
{
    if (const auto c = chooseColour(m_fonts.tormentColour)) {
        m_fonts.tormentColour = *c;
        // State colours affect only the Altro samples, so no preview or host update is needed.
        showAltro();
    }
}

void TModThemeForm::SpeedButton_colore_autodeleteClick()
{
    if (const auto c = chooseColour(m_fonts.autoDeleteColour)) {
        m_fonts.autoDeleteColour = *c;
        showAltro();
    }
}

void TModThemeForm::SpeedButton_colore_sospesoClick()
{
    if (const auto c = chooseColour(m_fonts.suspendedColour)) {
        m_fonts.suspendedColour = *c;
        showAltro();
    }
}

void TModThemeForm::ComboBoxGrigliaTodayCloseUp()
{
    m_fonts.gridStyle = std::max(ComboBoxGrigliaToday->currentIndex(), 0);
    // "Indicatori" draws its marks in the rows: they need a grid font of 12 points at least.
    if (m_fonts.gridStyle == kIndicatori) {
        // When the current size is below the new minimum, the spin box raises it, for example 10
        // becomes 12. The resulting valueChanged reaches ComboBox_FontBarraChange unless the form
        // is loading.
        SpinEditSizeGriglie->setMinimum(kIndicatorGridSize);
    } else {
        SpinEditSizeGriglie->setMinimum(kGridSizeMinimum);
    }
    // The samples' background depends on the style, so they are repainted.
    showAltro();
}

void TModThemeForm::writeColours()
{
    // Reads the colours the sheet has just stored from the host, not m_colours. The editor is
    // repainted even when writing Colors.clr fails.
    const colour::SectionColours colours = m_host.currentSectionColours();
    try {
        theme::writeText(themeFile("Colors.clr"), colour::schemeText(colours));
    } catch (const theme::ThemeFileError &e) {
        m_services.prompter.errorReport(
            e.text() + QStringLiteral(": la cartella del tema non è scrivibile."));
    }
    showSectionColours(colours);
}

void TModThemeForm::sectionColourClick(int section)
{
    const colour::SectionColours before = m_host.currentSectionColours();
    // The sheet's own handler runs the chooser, stores the colours and updates the title bar;
    // comparing the host's colours before and after tells whether anything changed.
    sheetPanelClick(m_host.sectionColourSheet(), section);
    // A cancelled chooser changes nothing, not even the file.
    if (m_host.currentSectionColours() != before)
        writeColours();
}

void TModThemeForm::SpeedButton21Click()
{
    // Saving a scheme changes no colour, so Colors.clr is left alone.
    m_host.sectionColourSheet().SpeedButtonSalvaColoriClick();
}

void TModThemeForm::SpeedButton22Click()
{
    // As with a single section, Colors.clr is rewritten only when opening the scheme changed the
    // host's colours.
    const colour::SectionColours before = m_host.currentSectionColours();
    m_host.sectionColourSheet().SpeedButtonApriColoriClick();
    if (m_host.currentSectionColours() != before)
        writeColours();
}

void TModThemeForm::SpeedButtonRestoreColorClick()
{
    if (!m_services.prompter.question(
            QStringLiteral("Vuoi ripristinare il set di colori originali di questo tema?")))
        return;
    const QString path = themeFile("Colors.def");
    // An unreadable Colors.def is reported with its native path, and nothing changes.
    const auto lines = theme::readLines(path);
    if (!lines) {
        m_services.prompter.errorReport(
            QStringLiteral("Impossibile aprire il file ") + QDir::toNativeSeparators(path));
        return;
    }
    colour::SectionColours colours {};
    try {
        // The whole file is parsed before anything is written.
        colours = colour::readScheme(*lines);
    } catch (const colour::ColourError &e) {
        m_services.prompter.errorReport(QDir::toNativeSeparators(path) + QStringLiteral(": ") + e.text());
        return;
    }
    try {
        // The theme file is written before the database. A failed write returns before the stored
        // colours or the window change.
        theme::writeText(themeFile("Colors.clr"), colour::schemeText(colours));
    } catch (const theme::ThemeFileError &e) {
        m_services.prompter.errorReport(
            e.text() + QStringLiteral(": la cartella del tema non è scrivibile."));
        return;
    }
    try {
        // Stores the colours and repaints the window; a StoreError leaves Colors.clr already
        // rewritten.
        m_host.storeAndShowSectionColours(colours);
    } catch (const StoreError &e) {
        m_services.prompter.errorReport(e.text());
        return;
    }
    // The editor is repainted from what the host now holds.
    showSectionColours(m_host.currentSectionColours());
}

void TModThemeForm::SpeedButtonRestoreFontClick()
{
    if (!m_services.prompter.question(
            QStringLiteral("Vuoi ripristinare le impostazioni originali dei caratteri di questo tema?")))
        return;
    const QString path = themeFile("Fonts.def");
    const auto lines = theme::readLines(path);
    if (!lines) {
        m_services.prompter.errorReport(
            QStringLiteral("Impossibile aprire il file ") + QDir::toNativeSeparators(path));
        return;
    }
    // The same completion that load applies to Fonts.txt.
    m_lines = theme::completeSuspendedLines(*lines);
    try {
        theme::writeText(themeFile("Fonts.txt"), theme::linesText(m_lines));
    } catch (const theme::ThemeFileError &e) {
        m_services.prompter.errorReport(
            e.text() + QStringLiteral(": la cartella del tema non è scrivibile."));
        return;
    }
    // The style word of the restored file; an unknown word leaves the combo as it was.
    const int style = theme::gridStyleWords().indexOf(m_lines.value(22));
    if (style >= 0) {
        m_fonts.gridStyle = style;
        ComboBoxGrigliaToday->setCurrentIndex(style);
        // setCurrentIndex does not emit activated, so the minimum size and the Altro samples are
        // updated here.
        ComboBoxGrigliaTodayCloseUp();
    }
    // Reads the restored lines into m_fonts and refills the font controls and the Altro samples.
    fillFonts(m_lines, path);
    // Repaints the section buttons and the title in the restored tab font colour.
    showSectionColours(m_colours);
    // Sends the restored title and tab fonts to the host and refreshes the previews.
    ComboBox_FontBarraChange();
}

// ---------------------------------------------------------------- graphic elements

void TModThemeForm::FileListGraficaTemaClick()
{
    const QListWidgetItem *item = FileListGraficaTema->currentItem();
    const QString name = item ? item->text() : QString();
    // With no selected file the image is null, and PictureBox paints nothing.
    Image_ElementoGrafico->setPicture(name.isEmpty() ? QImage() : QImage(m_folder + name));
    SpeedButton_Modifica->setText(name);
    // The button shows the selected file's name and is disabled when the list is empty.
    SpeedButton_Modifica->setEnabled(!name.isEmpty());
}

void TModThemeForm::SpeedButton_ModificaClick()
{
    const QListWidgetItem *item = FileListGraficaTema->currentItem();
    if (!item)
        return;
    // The desktop's own program for pictures edits the file.
    const QString path = m_folder + item->text();
    // A false result from the shell is reported as a warning; the editor does not touch the file
    // itself.
    if (!m_services.shell.open(path))
        m_services.prompter.warning(QStringLiteral("Non riesco ad aprire il file \"")
            + QDir::toNativeSeparators(path) + QStringLiteral("\""));
}

void TModThemeForm::SpeedButtonRinfrescaNoteClick()
{
    // The name is kept because listGraphics moves the selection back to the first row.
    const QString selected
        = FileListGraficaTema->currentItem() ? FileListGraficaTema->currentItem()->text() : QString();
    listGraphics();
    const QList<QListWidgetItem *> found = FileListGraficaTema->findItems(selected, Qt::MatchExactly);
    if (!found.isEmpty())
        FileListGraficaTema->setCurrentItem(found.first());
    // The window takes up pictures changed on disk, and then the title preview does too.
    m_host.reapplyCurrentTheme();
    refreshTitlePicture();
}

void TModThemeForm::SpeedButtonApricartellaClick()
{
    m_services.shell.open(QDir(m_folder).path());
}

// ---------------------------------------------------------------- closing

void TModThemeForm::SpeedButtonCloseClick()
{
    // m_closing turns any later call into a no-op, for example a key pressed after the button.
    if (m_closing)
        return;
    m_closing = true;
    // The controls' current values replace m_lines before they are written.
    m_lines = theme::editedFontsLines(editedFonts());
    try {
        theme::writeText(themeFile("Fonts.txt"), theme::linesText(m_lines));
    } catch (const theme::ThemeFileError &e) {
        m_services.prompter.errorReport(e.text()
            + QStringLiteral(
                ": la cartella del tema non è scrivibile, le modifiche ai caratteri non sono state "
                "salvate."));
    }
    // The dialog closes even when Fonts.txt could not be written; the failure is only reported.
    accept();
}

void TModThemeForm::SpeedButtonSpiegazioneImpegnoClick()
{
    m_services.prompter.plain(kHint);
}

void TModThemeForm::keyPressEvent(QKeyEvent *event)
{
    // Escape applies and closes just as Return does, so no key closes the editor while discarding
    // its font edits.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButtonCloseClick();
        return;
    default:
        ScaledDialog::keyPressEvent(event);
    }
}

bool TModThemeForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses are handled here; the press is not consumed, and the base class's result is
    // returned.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Label_titolo)
            Label_titoloClick();
        else if (watched == Label_sezioni)
            Label_sezioniClick();
        else if (watched == Label_griglie)
            Label_griglieClick();
    }
    return ScaledDialog::eventFilter(watched, event);
}

void TModThemeForm::Label_titoloClick()
{
    // Wraps at the ten entries of the `all` list: steps 0 to 8 are the sections, step 9 is the
    // button face.
    m_titleStep = (m_titleStep + 1) % 10;
    refreshPreviews();
}

void TModThemeForm::Label_sezioniClick()
{
    m_sectionStep = (m_sectionStep + 1) % 10;
    refreshPreviews();
}

void TModThemeForm::Label_griglieClick()
{
    // Wraps at the seven entries of the `grids` list used by refreshPreviews.
    m_gridStep = (m_gridStep + 1) % 7;
    refreshPreviews();
}

} // namespace vellamora
