/*
 * Builds the documents panel: a tab widget with one sub-page per document, each made of check
 * boxes and a generate button, and most also a hint button showing a fixed text. A generate click
 * reads the boxes into an options struct and asks for a file through chooseFile. It then hands a
 * builder lambda to generate, which runs it, reports a StoreError through the host and writes the
 * result as RTF or text. The agenda and week handlers move the host's agenda to the days they
 * cover while the file is chosen, and put it back afterwards. The contacts and to-do handlers move
 * their lists to the first row after a written file; m_lastType remembers the chosen file type
 * between calls.
 */
#include "reports/DocumentsPanel.h"

#include "common/NamedControl.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "store/StoreError.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::reports {

namespace {

const QString kGenerate = QStringLiteral("Genera documento");
const QString kGenerateHint = QStringLiteral("Genera il documento e chiede dove salvarlo");
// Same order as saveTypes, so one type index picks both the filter and the extension; index 0 is
// RTF.
const QStringList kSuffixes = { QStringLiteral("rtf"), QStringLiteral("txt") };

// Creates the named box, stores it in the member passed by reference and returns it, so a page's
// rows can be written as one list of calls.
QCheckBox *box(QCheckBox *&member, const char *name, QWidget *parent, const QString &text, bool checked,
    const QString &hint = {})
{
    member = namedControl<QCheckBox>(parent, name);
    member->setText(text);
    member->setChecked(checked);
    member->setToolTip(hint);
    return member;
}

// Text only, so the button shows the kGenerate caption.
QToolButton *generateButton(QToolButton *&member, const char *name, QWidget *parent)
{
    namedButton(member, name, parent, kGenerate, kGenerateHint);
    member->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return member;
}

QToolButton *hintButton(QToolButton *&member, const char *name, QWidget *parent)
{
    namedButton(member, name, parent, QStringLiteral("?"), QStringLiteral("Suggerimento"));
    return member;
}

// A sub-page: its boxes in rows, the buttons at the end of the first row; compact, so the
// special panel keeps its place in the smallest window.
QWidget *subPage(QWidget *page, const std::vector<std::vector<QWidget *>> &rows,
    std::initializer_list<QToolButton *> buttons)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto *row = new QHBoxLayout;
        for (QWidget *w : rows[i])
            row->addWidget(w);
        // The stretch comes before the buttons, pushing them to the right end of the first row;
        // later rows just end in free space.
        row->addStretch(1);
        if (i == 0) {
            for (QToolButton *b : buttons)
                row->addWidget(b);
        }
        column->addLayout(row);
    }
    // Keeps the rows at the top when the page is taller than they need.
    column->addStretch(1);
    return page;
}

} // namespace

// Its order must match kSuffixes, since chooseFile maps the chosen index through both.
const QStringList &DocumentsPanel::saveTypes()
{
    static const QStringList types
        = { QStringLiteral("Rich Text Format (RTF) (*.rtf)"), QStringLiteral("File di testo (TXT) (*.txt)") };
    return types;
}

// The tabs are added in the order agenda, kind list, week, contacts, to-do, and connectHandlers
// runs last because it needs every button and picker built.
DocumentsPanel::DocumentsPanel(DocumentsHost host, QWidget *parent) : QWidget(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("DocumentsPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    NAMED(PageControlDocumenti, QTabWidget, this);
    PageControlDocumenti->addTab(buildAgendaPage(), QStringLiteral("Impegni"));
    PageControlDocumenti->addTab(buildKindPage(), QStringLiteral("G A M S"));
    PageControlDocumenti->addTab(buildWeekPage(), QStringLiteral("Settimana"));
    PageControlDocumenti->addTab(buildContactsPage(), QStringLiteral("Contatti"));
    PageControlDocumenti->addTab(buildToDoPage(), QStringLiteral("Lista"));
    layout->addWidget(PageControlDocumenti);
    connectHandlers();
}

// ---------------------------------------------------------------- layout

QWidget *DocumentsPanel::buildAgendaPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheetDocImpegni"));
    // Both pickers start at the host's today, shown as day/month/year in the host's locale.
    const QDate today = m_host.today();
    for (QDateEdit **picker : { &DateTimePickerPartenza, &DateTimePickerArrivo }) {
        *picker = new QDateEdit(page);
        (*picker)->setCalendarPopup(true);
        (*picker)->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        (*picker)->setLocale(m_host.regional->locale);
        (*picker)->setDate(today);
    }
    DateTimePickerPartenza->setObjectName(QStringLiteral("DateTimePickerPartenza"));
    DateTimePickerArrivo->setObjectName(QStringLiteral("DateTimePickerArrivo"));
    auto *from = new QLabel(QStringLiteral("Genera documento da questa data..."), page);
    auto *to = new QLabel(QStringLiteral("... a questa data"), page);
    generateButton(SpeedButton_SpecialToday, "SpeedButton_SpecialToday", page);
    // The first row holds the four kind boxes (ticked), then the free days, notes, suspended and
    // done boxes; the second row holds the two pickers with their labels.
    return subPage(page,
        { { box(CheckBox_G, "CheckBox_G", page, QStringLiteral("G"), true, QStringLiteral("Giornalieri")),
              box(CheckBox_Y, "CheckBox_Y", page, QStringLiteral("A"), true, QStringLiteral("Annuali")),
              box(CheckBox_M, "CheckBox_M", page, QStringLiteral("M"), true, QStringLiteral("Mensili")),
              box(CheckBox_W, "CheckBox_W", page, QStringLiteral("S"), true, QStringLiteral("Settimanali")),
              box(CheckBox_IncludiLiberi, "CheckBox_IncludiLiberi", page, QStringLiteral("Liberi"), false,
                  QStringLiteral("Includi i giorni senza impegni")),
              box(CheckBox_StampaNote, "CheckBox_StampaNote", page, QStringLiteral("Note"), false),
              box(CheckBox_Sospesi, "CheckBox_Sospesi", page, QStringLiteral("Sospesi"), false),
              box(CheckBox_Svolti, "CheckBox_Svolti", page, QStringLiteral("Svolti"), false) },
            { from, DateTimePickerPartenza, to, DateTimePickerArrivo } },
        { SpeedButton_SpecialToday });
}

QWidget *DocumentsPanel::buildKindPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheetDocGAMS"));
    auto *label = new QLabel(QStringLiteral("Sezione"), page);
    NAMED(ComboBox_GAMS, QComboBox, page);
    // The combo lists the kinds as OneShot, Yearly, Monthly, Weekly. SpeedButton7Click casts its
    // index back to AppointmentKind, so the two orders must agree.
    for (AppointmentKind kind : { AppointmentKind::OneShot, AppointmentKind::Yearly, AppointmentKind::Monthly,
             AppointmentKind::Weekly })
        ComboBox_GAMS->addItem(sectionName(kind));
    label->setBuddy(ComboBox_GAMS);
    generateButton(SpeedButton7, "SpeedButton7", page);
    hintButton(SpeedButton2, "SpeedButton2", page);
    return subPage(page,
        { { label, ComboBox_GAMS,
            box(CheckBox_SvoltiGAMS, "CheckBox_SvoltiGAMS", page, QStringLiteral("Svolti"), false),
            box(CheckBox_StampaNoteGAMS, "CheckBox_StampaNoteGAMS", page, QStringLiteral("Note"), false),
            box(CheckBox_SospesiGAMS, "CheckBox_SospesiGAMS", page, QStringLiteral("Sospesi"), false) } },
        { SpeedButton7, SpeedButton2 });
}

QWidget *DocumentsPanel::buildWeekPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheetDocSettimana"));
    generateButton(SpeedButton3, "SpeedButton3", page);
    hintButton(SpeedButton1, "SpeedButton1", page);
    // Monday to Sunday, the order options.days expects; Sunday starts unticked, as in
    // WeekDocumentOptions.
    return subPage(page,
        { { box(CheckBoxLun, "CheckBoxLun", page, QStringLiteral("Lun"), true),
            box(CheckBoxMar, "CheckBoxMar", page, QStringLiteral("Mar"), true),
            box(CheckBoxMer, "CheckBoxMer", page, QStringLiteral("Mer"), true),
            box(CheckBoxGio, "CheckBoxGio", page, QStringLiteral("Gio"), true),
            box(CheckBoxVen, "CheckBoxVen", page, QStringLiteral("Ven"), true),
            box(CheckBoxSab, "CheckBoxSab", page, QStringLiteral("Sab"), true),
            box(CheckBoxDom, "CheckBoxDom", page, QStringLiteral("Dom"), false),
            box(CheckBox_StampaNoteWeek, "CheckBox_StampaNoteWeek", page, QStringLiteral("Note"), false) } },
        { SpeedButton3, SpeedButton1 });
}

QWidget *DocumentsPanel::buildContactsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheetDocContatti"));
    generateButton(SpeedButton6, "SpeedButton6", page);
    hintButton(SpeedButtonMax, "SpeedButtonMax", page);
    // The on-screen order of the boxes differs from the order of fields in a line;
    // SpeedButton6Click maps each box to its field by name.
    return subPage(page,
        { { box(CheckBoxSoc, "CheckBoxSoc", page, QStringLiteral("Società"), false),
              box(CheckBoxTel, "CheckBoxTel", page, QStringLiteral("Tel."), false),
              box(CheckBoxCel, "CheckBoxCel", page, QStringLiteral("Cellulare"), false),
              box(CheckBoxEmail, "CheckBoxEmail", page, QStringLiteral("E-mail"), false),
              box(CheckBoxFax, "CheckBoxFax", page, QStringLiteral("Fax"), false) },
            { box(CheckBoxWeb, "CheckBoxWeb", page, QStringLiteral("Web"), false),
                box(CheckBoxIndirizzo, "CheckBoxIndirizzo", page, QStringLiteral("Indirizzo"), false),
                box(CheckBoxGruppo, "CheckBoxGruppo", page, QStringLiteral("Gruppo"), false),
                box(CheckBoxNote, "CheckBoxNote", page, QStringLiteral("Note"), false),
                box(CheckBoxSkype, "CheckBoxSkype", page, QStringLiteral("Skype"), false) } },
        { SpeedButton6, SpeedButtonMax });
}

QWidget *DocumentsPanel::buildToDoPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheetDocLista"));
    generateButton(SpeedButton16, "SpeedButton16", page);
    hintButton(SpeedButton13, "SpeedButton13", page);
    return subPage(page,
        { { box(CheckBox_SvoltiToDo, "CheckBox_SvoltiToDo", page, QStringLiteral("Svolti"), false),
            box(CheckBoxNoteTodo, "CheckBoxNoteTodo", page, QStringLiteral("Note"), false),
            box(CheckBox_Priorita, "CheckBox_Priorita", page, QStringLiteral("Priorità"), false),
            box(CheckBox_percentuale, "CheckBox_percentuale", page, QStringLiteral("Percentuale"), false) } },
        { SpeedButton16, SpeedButton13 });
}

void DocumentsPanel::connectHandlers()
{
    connect(SpeedButton_SpecialToday, &QToolButton::clicked, this,
        &DocumentsPanel::SpeedButton_SpecialTodayClick);
    connect(SpeedButton7, &QToolButton::clicked, this, &DocumentsPanel::SpeedButton7Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &DocumentsPanel::SpeedButton3Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &DocumentsPanel::SpeedButton6Click);
    connect(SpeedButton16, &QToolButton::clicked, this, &DocumentsPanel::SpeedButton16Click);
    // A lone CR in a text is its line break, which the widget prompter turns into a line feed.
    const std::pair<QToolButton *, QString> hints[] = {
        { SpeedButton2,
            QStringLiteral(
                "Il documento elencherà gli impegni che sono visibili in questo momento nella sezione "
                "scelta.") },
        { SpeedButton1,
            QStringLiteral(
                "Il documento elencherà gli impegni della settimana che contiene\ril giorno selezionato "
                "nella sezione impegni raggruppati per giorno.") },
        { SpeedButtonMax,
            QStringLiteral(
                "Il documento elencherà i contatti che sono visibili in questo momento nella sezione "
                "contatti.") },
        { SpeedButton13,
            QStringLiteral(
                "Il documento elencherà i compiti che sono visibili in questo momento nella sezione "
                "lista.") },
    };
    for (const auto &[button, text] : hints)
        connect(button, &QToolButton::clicked, this, [this, text] { m_host.prompter->plain(text); });
    // A picker is closed when its calendar gives a day or when it loses the focus.
    for (QDateEdit *picker : { DateTimePickerPartenza, DateTimePickerArrivo }) {
        // All three signals run the same check, so it may run more than once for one choice; it
        // only changes the start when it is after the end.
        connect(picker, &QDateEdit::editingFinished, this, &DocumentsPanel::datePickerClosed);
        connect(picker->calendarWidget(), &QCalendarWidget::clicked, this, &DocumentsPanel::datePickerClosed);
        connect(
            picker->calendarWidget(), &QCalendarWidget::activated, this, &DocumentsPanel::datePickerClosed);
    }
}

// ---------------------------------------------------------------- generating

void DocumentsPanel::datePickerClosed()
{
    // A start after the end is pulled back to the end: a start on the 10th with an end on the 5th
    // becomes the 5th to the 5th.
    if (DateTimePickerPartenza->date() > DateTimePickerArrivo->date())
        DateTimePickerPartenza->setDate(DateTimePickerArrivo->date());
}

std::optional<DocumentsPanel::Chosen> DocumentsPanel::chooseFile(const QString &name)
{
    // A group name may hold a path separator: the suggested name must stay one file name.
    QString fileName = name;
    // A group named "Casa/Lavoro" suggests "Casa-Lavoro".
    fileName.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    const QString desktop = m_host.shell->desktopFolder();
    // Without a desktop folder the bare name is suggested.
    const QString suggested = desktop.isEmpty() ? fileName : QDir(desktop).filePath(fileName);
    // m_lastType preselects the type chosen the last time.
    const auto chosen
        = m_host.files->saveTypedFile(kSaveCaption, suggested, saveTypes(), kSuffixes, m_lastType);
    // A cancelled dialog or an empty path ends the command with nothing written.
    if (!chosen || chosen->path.isEmpty())
        return std::nullopt;
    // Clamped to 0..1: a negative index falls back to RTF, a larger one to text.
    m_lastType = qBound(0, chosen->type, int(kSuffixes.size()) - 1);
    QString path = chosen->path;
    // A name without extension gets the chosen type's suffix, so "Contatti" with type 1 becomes
    // "Contatti.txt". A name with any suffix, even a mismatched one, is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + kSuffixes.at(m_lastType);
    return Chosen { path, m_lastType == 0 ? DocumentType::Rtf : DocumentType::Text };
}

// Builds only after a file is chosen. A StoreError goes to the host and nothing is written, and a
// write failure goes to errorReport; true only when the file was written.
bool DocumentsPanel::generate(const Chosen &file, const std::function<Document()> &build)
{
    Document document;
    try {
        document = build();
    } catch (const StoreError &e) {
        m_host.storeError(e);
        return false;
    }
    const QString failure = writeDocument(file.path, document, file.type);
    if (failure.isEmpty())
        return true;
    m_host.prompter->errorReport(failure);
    return false;
}

// False after reporting a StoreError, which lets callers skip the file dialog.
bool DocumentsPanel::moveAgenda(const QDate &date)
{
    try {
        m_host.showAgendaDate(date);
        return true;
    } catch (const StoreError &e) {
        m_host.storeError(e);
        return false;
    }
}

// The suspended switch is set before the move; a StoreError from the move is reported and
// otherwise ignored.
void DocumentsPanel::restoreAgenda(const QDate &date, bool suspended)
{
    m_host.setSuspendedShown(suspended);
    moveAgenda(date);
}

void DocumentsPanel::SpeedButton_SpecialTodayClick()
{
    // Orders the span here too, since the start may have changed without any of the signals that
    // call datePickerClosed.
    datePickerClosed();
    AgendaDocumentOptions options;
    options.first = DateTimePickerPartenza->date();
    options.last = DateTimePickerArrivo->date();
    // In the order one-shot, yearly, monthly, weekly that kinds expects.
    options.kinds = { CheckBox_G->isChecked(), CheckBox_Y->isChecked(), CheckBox_M->isChecked(),
        CheckBox_W->isChecked() };
    options.freeDays = CheckBox_IncludiLiberi->isChecked();
    options.notes = CheckBox_StampaNote->isChecked();
    options.suspended = CheckBox_Sospesi->isChecked();
    options.done = CheckBox_Svolti->isChecked();
    options.dayPicture = m_host.shotPicture();

    // The agenda shows the first day, with suspended appointments as the document asks,
    // while the file is chosen; afterwards it is put back as it was.
    const QDate shown = m_host.agendaDate();
    const bool suspendedShown = m_host.suspendedShown();
    m_host.setSuspendedShown(options.suspended);
    // If the agenda can't be moved no file is asked for, yet the previous state is still restored
    // below.
    if (moveAgenda(options.first)) {
        if (const auto file = chooseFile(agendaTitle(options.first, options.last)))
            generate(*file, [&] { return agendaDocument(*m_host.db, options, *m_host.regional); });
    }
    // Runs on every path, including cancel and failure.
    restoreAgenda(shown, suspendedShown);
}

void DocumentsPanel::SpeedButton7Click()
{
    // No selection (-1) is read as index 0, the one-shot section.
    const auto kind = AppointmentKind(qMax(0, ComboBox_GAMS->currentIndex()));
    // Unlike the agenda handlers, this one moves nothing; a cancel returns before any box is read.
    const auto file = chooseFile(sectionName(kind));
    if (!file)
        return;
    KindListOptions options;
    options.done = CheckBox_SvoltiGAMS->isChecked();
    options.notes = CheckBox_StampaNoteGAMS->isChecked();
    options.suspended = CheckBox_SospesiGAMS->isChecked();
    options.shotPicture = m_host.shotPicture();
    options.yearPicture = m_host.yearPicture();
    generate(*file,
        [&] { return kindListDocument(*m_host.db, m_host.listFilter(kind), options, *m_host.regional); });
}

void DocumentsPanel::SpeedButton3Click()
{
    // The week is the one holding the date the agenda shows; the shown suspended setting becomes
    // the document's option.
    const QDate shown = m_host.agendaDate();
    const bool suspended = m_host.suspendedShown();
    const QDate monday = mondayOf(shown);
    // On failure the previous state is restored and no file is asked for.
    if (!moveAgenda(monday)) {
        restoreAgenda(shown, suspended);
        return;
    }
    if (const auto file = chooseFile(kWeekDocumentName)) {
        WeekDocumentOptions options;
        options.days = { CheckBoxLun->isChecked(), CheckBoxMar->isChecked(), CheckBoxMer->isChecked(),
            CheckBoxGio->isChecked(), CheckBoxVen->isChecked(), CheckBoxSab->isChecked(),
            CheckBoxDom->isChecked() };
        options.notes = CheckBox_StampaNoteWeek->isChecked();
        // Suspended appointments follow the agenda page, not a box on this page.
        options.suspended = suspended;
        generate(*file, [&] { return weekDocument(*m_host.db, monday, options, *m_host.regional); });
    }
    // Puts back the date and switch shown before the click, whether or not a file was written.
    restoreAgenda(shown, suspended);
}

void DocumentsPanel::SpeedButton6Click()
{
    // The shown group names both the suggested file and the document's title.
    const QString name = contactsDocumentName(m_host.contactGroup());
    const auto file = chooseFile(name);
    if (!file)
        return;
    ContactFields fields;
    fields.company = CheckBoxSoc->isChecked();
    fields.tel = CheckBoxTel->isChecked();
    fields.mobile = CheckBoxCel->isChecked();
    fields.skype = CheckBoxSkype->isChecked();
    fields.fax = CheckBoxFax->isChecked();
    fields.email = CheckBoxEmail->isChecked();
    fields.web = CheckBoxWeb->isChecked();
    fields.address = CheckBoxIndirizzo->isChecked();
    fields.group = CheckBoxGruppo->isChecked();
    fields.note = CheckBoxNote->isChecked();
    // Only a written file moves the contacts list to its first row; a cancel or failure leaves it
    // as it was.
    if (generate(*file, [&] {
            return contactsDocument(
                *m_host.db, m_host.contactFilter(), name, fields, m_host.today(), *m_host.regional);
        }))
        m_host.contactsToFirstRow();
}

void DocumentsPanel::SpeedButton16Click()
{
    // Read once, so the file name and the title show the same day.
    const QDate today = m_host.today();
    const auto file = chooseFile(toDoDocumentName(today));
    if (!file)
        return;
    ToDoDocumentOptions options;
    options.done = CheckBox_SvoltiToDo->isChecked();
    options.notes = CheckBoxNoteTodo->isChecked();
    options.priority = CheckBox_Priorita->isChecked();
    options.percent = CheckBox_percentuale->isChecked();
    // The to-do list moves to its first row only after a written file.
    if (generate(*file,
            [&] { return toDoDocument(*m_host.db, m_host.toDoFilter(), options, today, *m_host.regional); }))
        m_host.toDoToFirstRow();
}

} // namespace vellamora::reports
