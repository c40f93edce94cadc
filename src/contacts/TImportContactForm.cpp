/*
 * A two-step wizard imports contacts from a CSV or vCard file. In step 1, loadFile reads the bytes
 * and detects vCard and encoding, and rebuild() turns the bytes into m_source, whose records
 * ImportPreviewModel shows. In step 2, each import target maps to up to three source columns, next
 * to a mode and options. Every change there calls updatePlan, which builds a ContactImport and
 * shows the text of its plan(). The import button runs ContactImport for real with a per-row hook
 * for progress and Esc, then keeps the undo record for the cancel button. While m_running is set,
 * closing, Esc and the buttons are held off.
 */
#include "contacts/TImportContactForm.h"

#include "common/NamedControl.h"
#include "contacts/VCard.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::contacts {

// The preview grid: the first record as the title row when there are more, one row per
// further record (its fields beyond the title's count not shown).
class ImportPreviewModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Only a pointer is kept: the records must outlive the model, and the reset makes the view
    // reread them after each rebuild replaces m_source.
    void setRecords(const std::vector<CsvRecord> *records)
    {
        beginResetModel();
        m_records = records;
        endResetModel();
    }
    // With a single record there is no title: that record shows as a data row under numbered
    // column headers.
    bool titled() const { return m_records && m_records->size() > 1; }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || !m_records)
            return 0;
        // The title row is not a data row. For example, 5 records give 4 rows when titled, and 1
        // record gives 1 row.
        return int(m_records->size()) - (titled() ? 1 : 0);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || !m_records || m_records->empty())
            return 0;
        // The column count follows the first record. Longer records are cut off, and shorter ones
        // show empty cells, because fields.value() returns an empty string past the end.
        return int(m_records->front().fields.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // The view row is shifted by one past the title when there is one, matching rowCount.
        const CsvRecord &r = (*m_records)[size_t(index.row() + (titled() ? 1 : 0))];
        return r.fields.value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || !m_records)
            return {};
        if (orientation == Qt::Horizontal)
            return titled() ? m_records->front().fields.value(section) : QString::number(section + 1);
        const size_t row = size_t(section + (titled() ? 1 : 0));
        // Row headers show each record's line number from the source; for a vCard source that is
        // the card's running number.
        return row < m_records->size() ? QString::number((*m_records)[row].line) : QString();
    }

private:
    const std::vector<CsvRecord> *m_records = nullptr;
};

namespace {

// Row t names the three boxes of import target t in mappingBox[t]. The first box is the plain
// mapping; the other two are the concatenated extras, shown only when widened.
const char *const kMappingNames[kImportTargets][3] = {
    { "ComboBox_ragsoc", "ComboBox_cognome", "ComboBox_soprannome" },
    { "ComboBox_company", "ComboBox_company2", "ComboBox_company3" },
    { "ComboBox_tel", "ComboBox_tel2", "ComboBox_tel3" },
    { "ComboBox_mobile", "ComboBox_mobile2", "ComboBox_mobile3" },
    { "ComboBox_skype", "ComboBox_skype2", "ComboBox_skype3" },
    { "ComboBox_fax", "ComboBox_fax2", "ComboBox_fax3" },
    { "ComboBox_email", "ComboBox_email2", "ComboBox_email3" },
    { "ComboBox_site", "ComboBox_site2", "ComboBox_site3" },
    { "ComboBox_indirizzo", "ComboBox_indirizzo2", "ComboBox_indirizzo3" },
    { "ComboBox_note", "ComboBox_note2", "ComboBox_note3" },
    { "ComboBox_gruppo", "ComboBox_gruppo2", "ComboBox_gruppo3" },
};

// The filter only narrows what the file dialog shows. Whether the bytes are read as vCard or as
// CSV is decided by looksLikeVCard in loadFile.
const QString kOpenFilter = QStringLiteral("Testo delimitato dal separatore di elenco (*.csv);;File di testo "
                                           "(*.txt);;vCard (*.vcf);;Tutti i file (*)");
const QString kWidenText = QStringLiteral("Concatena altri campi >>");
const QString kNarrowText = QStringLiteral("<< Concatena altri campi");
const QString kIdleTitle = QStringLiteral("Contatti inseriti / modificati");
constexpr qint64 kRepaintMs = 40; // the wizard repaints this often during a run

// setAutoFillBackground is needed, or the Window colour is not drawn behind the widget.
void paint(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPushButton *pushButton(QWidget *parent, QPushButton *&member, const char *name, const QString &text)
{
    member = namedControl<QPushButton>(parent, name);
    member->setText(text);
    // No button becomes the default, so Enter reaches keyPressEvent instead of pressing a button.
    member->setAutoDefault(false);
    return member;
}

// The records of a vCard file as rows of the complete export (its header first), with
// pictures and birthdays beside them.
ImportSource vcardSource(const QByteArray &bytes)
{
    ImportSource s;
    s.records.push_back({ completeHeader(), 0 });
    s.extras.emplace_back();
    int n = 0;
    for (const VCardEntry &e : readVCards(bytes)) {
        const Contact &c = e.contact;
        // The fields follow the complete export's column order, so completeExportMapping fits
        // them. Records are numbered 1, 2, ... in card order.
        s.records.push_back({ { c.ragsoc, c.company, c.tel, c.mobile, c.skype, c.fax, c.email, c.site,
                                  c.indirizzo, c.note, c.gruppo },
            ++n });
        ImportExtra extra;
        extra.photo = e.photo;
        extra.photoSuffix = e.photoSuffix;
        if (!e.photoUri.isEmpty()) {
            // A file URL becomes a local path. Any other photo URI is kept only if it already
            // names an existing absolute path; otherwise photoFile stays empty.
            const QUrl url(e.photoUri);
            const QString local = url.isLocalFile() ? url.toLocalFile() : e.photoUri;
            if (QFileInfo(local).isAbsolute() && QFileInfo::exists(local))
                extra.photoFile = local;
        }
        extra.birthday = e.birthday;
        extra.birthdayYear = e.birthdayYear;
        s.extras.push_back(extra);
    }
    return s;
}

} // namespace

TImportContactForm::TImportContactForm(ImportContactContext context, QWidget *parent)
    : ScaledDialog(context.look.scalePercent, parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_context(std::move(context))
{
    setObjectName(QStringLiteral("TImportContactForm"));
    setWindowTitle(QStringLiteral("Importa contatti"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    addTitlePanel(*layout, QStringLiteral("Importa contatti"), PanelTitle, LabelTitle);
    m_steps = new QStackedWidget(this);
    layout->addWidget(m_steps, 1);
    buildStep1();
    buildStep2();
    buildButtons();
    layout->addWidget(Panel_Bottoni);
    applyColours();
    // The window is frameless, so it is moved by dragging these panels.
    dragByPanels({ this, PanelTitle, PanelStep1, PanelStep2, Panel_Bottoni });
    resize(860, 600);

    // Showing: the groups with "Importati-" and today's date as the text, an empty preview,
    // step 1, mode 0.
    const QString imported
        = QStringLiteral("Importati-") + m_context.today.toString(QStringLiteral("yyyy-MM-dd"));
    // The section's groups plus today's import group, added only when missing, sorted without
    // letter case. The group box stays disabled until CheckBox_AssegnaGruppo is ticked.
    QStringList groups = m_context.groupNames;
    if (!groups.contains(imported))
        groups << imported;
    groups.sort(Qt::CaseInsensitive);
    ComboBox_Contact_Group->addItems(groups);
    ComboBox_Contact_Group->setEditText(imported);
    // Step 2 stays unreachable until a file yields records. ButtonStep1Click shows step 1, and its
    // own button is then disabled there.
    ButtonStep2->setEnabled(false);
    ButtonStep1Click();
    ButtonStep1->setEnabled(false);
    // This fills the mode description; its updatePlan call just clears the plan, since there are
    // no records yet.
    ComboBoxModalitaChange();
    setReportIdle();
}

void TImportContactForm::buildStep1()
{
    NAMED(PanelStep1, QFrame, m_steps);
    PanelStep1->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(PanelStep1);
    auto *row = new QHBoxLayout;
    pushButton(PanelStep1, ButtonLoadCSV, "ButtonLoadCSV", QStringLiteral("File"));
    row->addWidget(ButtonLoadCSV);
    NAMED(EditFileName, QLineEdit, PanelStep1);
    EditFileName->setReadOnly(true);
    row->addWidget(EditFileName, 1);
    row->addWidget(new QLabel(QStringLiteral("Separatore"), PanelStep1));
    NAMED(ComboBoxDelimiter, QComboBox, PanelStep1);
    // rebuild uses the first character of the chosen entry as the separator.
    ComboBoxDelimiter->addItems({ QStringLiteral(";"), QStringLiteral(","), QStringLiteral("|"),
        QStringLiteral("#"), QStringLiteral("*") });
    row->addWidget(ComboBoxDelimiter);
    row->addWidget(new QLabel(QStringLiteral("Codifica"), PanelStep1));
    NAMED(ComboBoxEncoding, QComboBox, PanelStep1);
    // The entry index is the TextEncoding value: loadFile sets it from detectEncoding, and rebuild
    // casts it back.
    ComboBoxEncoding->addItems(encodingNames());
    ComboBoxEncoding->setToolTip(
        QStringLiteral("Codifica dei caratteri del file, riconosciuta dai suoi byte: cambiala se le lettere "
                       "accentate non appaiono corrette"));
    row->addWidget(ComboBoxEncoding);
    column->addLayout(row);

    NAMED(Label_ispeziona, QLabel, PanelStep1);
    Label_ispeziona->setText(
        QStringLiteral("Ispeziona l'anteprima sottostante: se i dati non vengono incolonnati "
                       "correttamente prova a cambiare il separatore."));
    Label_ispeziona->setWordWrap(true);
    Label_ispeziona->hide();
    column->addWidget(Label_ispeziona);

    NAMED(StringGridImportPreview, QTableView, PanelStep1);
    m_preview = new ImportPreviewModel(this);
    StringGridImportPreview->setModel(m_preview);
    StringGridImportPreview->horizontalHeader()->setDefaultSectionSize(120);
    StringGridImportPreview->verticalHeader()->setDefaultSectionSize(
        StringGridImportPreview->fontMetrics().height() + 6);
    StringGridImportPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridImportPreview->setWordWrap(false);
    column->addWidget(StringGridImportPreview, 1);

    auto *status = new QHBoxLayout;
    NAMED(LabelLoadStatus, QLabel, PanelStep1);
    status->addWidget(LabelLoadStatus, 1);
    NAMED(GaugeLoadFile, QProgressBar, PanelStep1);
    // The gauge reads parseCsv's progress share directly against this 0–1000 range.
    GaugeLoadFile->setRange(0, 1000);
    GaugeLoadFile->hide();
    status->addWidget(GaugeLoadFile, 1);
    column->addLayout(status);
    m_steps->addWidget(PanelStep1);

    connect(ButtonLoadCSV, &QPushButton::clicked, this, &TImportContactForm::ButtonLoadCSVClick);
    // activated fires only on user choices, so loadFile's setCurrentIndex on the encoding box does
    // not reread the file a second time.
    connect(ComboBoxDelimiter, &QComboBox::activated, this, &TImportContactForm::ComboBoxDelimiterChange);
    connect(ComboBoxEncoding, &QComboBox::activated, this, &TImportContactForm::ComboBoxEncodingChange);
}

void TImportContactForm::buildStep2()
{
    NAMED(PanelStep2, QFrame, m_steps);
    PanelStep2->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(PanelStep2);
    auto *left = new QVBoxLayout;

    auto *options = new QGroupBox(QStringLiteral(" Opzioni "), PanelStep2);
    options->setObjectName(QStringLiteral("GroupBoxOpzioni"));
    auto *o = new QGridLayout(options);
    o->addWidget(new QLabel(QStringLiteral("Modalità"), options), 0, 0);
    NAMED(ComboBoxModalita, QComboBox, options);
    ComboBoxModalita->addItems(importModeNames());
    o->addWidget(ComboBoxModalita, 0, 1);
    NAMED(MemoDescMod, QPlainTextEdit, options);
    MemoDescMod->setReadOnly(true);
    MemoDescMod->setFixedHeight(MemoDescMod->fontMetrics().height() * 4 + 12);
    o->addWidget(MemoDescMod, 1, 0, 1, 2);
    NAMED(CheckBoxSaltaPrima, QCheckBox, options);
    CheckBoxSaltaPrima->setText(QStringLiteral("Non importare la prima riga del file (nomi dei campi)"));
    o->addWidget(CheckBoxSaltaPrima, 2, 0, 1, 2);
    NAMED(CheckBoxDelete, QCheckBox, options);
    CheckBoxDelete->setText(
        QStringLiteral("Elimina tutti i contatti già inseriti prima di importare i nuovi"));
    o->addWidget(CheckBoxDelete, 3, 0, 1, 2);
    NAMED(CheckBox_AssegnaGruppo, QCheckBox, options);
    CheckBox_AssegnaGruppo->setText(QStringLiteral("Aggiungi gruppo"));
    o->addWidget(CheckBox_AssegnaGruppo, 4, 0);
    NAMED(ComboBox_Contact_Group, QComboBox, options);
    ComboBox_Contact_Group->setEditable(true);
    ComboBox_Contact_Group->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Contact_Group->lineEdit()->setMaxLength(50);
    ComboBox_Contact_Group->setEnabled(false);
    o->addWidget(ComboBox_Contact_Group, 4, 1);
    left->addWidget(options);

    auto *report = new QGroupBox(QStringLiteral(" Resoconto "), PanelStep2);
    report->setObjectName(QStringLiteral("GroupBoxResoconto"));
    auto *r = new QGridLayout(report);
    r->addWidget(new QLabel(QStringLiteral("Avanzamento"), report), 0, 0);
    NAMED(GaugeImport, QProgressBar, report);
    // A placeholder range until a run sets it to the record count.
    GaugeImport->setRange(0, 1);
    r->addWidget(GaugeImport, 0, 1);
    NAMED(Label_inseriti_titolo, QLabel, report);
    r->addWidget(Label_inseriti_titolo, 1, 0);
    NAMED(Label_inseriti, QLabel, report);
    Label_inseriti->setMinimumWidth(60);
    Label_inseriti->setAlignment(Qt::AlignCenter);
    r->addWidget(Label_inseriti, 1, 1, Qt::AlignLeft);
    NAMED(LabelPiano, QLabel, report);
    LabelPiano->setWordWrap(true);
    LabelPiano->setTextFormat(Qt::PlainText);
    LabelPiano->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    r->addWidget(LabelPiano, 2, 0, 1, 2);
    r->setRowStretch(2, 1);
    left->addWidget(report, 1);
    row->addLayout(left, 1);

    NAMED(GroupBoxAssociaCampi, QGroupBox, PanelStep2);
    GroupBoxAssociaCampi->setTitle(QStringLiteral(" Associa i campi di VM con i campi nel file "));
    auto *g = new QGridLayout(GroupBoxAssociaCampi);
    g->setVerticalSpacing(2);
    const QStringList captions = importTargetCaptions();
    for (int t = 0; t < kImportTargets; ++t) {
        g->addWidget(new QLabel(captions.at(t), GroupBoxAssociaCampi), t, 0);
        for (int k = 0; k < 3; ++k) {
            // Boxes 2 and 3 of each target start hidden, with their "+" labels. Any change of a
            // selection in any box recomputes the plan.
            QComboBox *box = namedControl<QComboBox>(GroupBoxAssociaCampi, kMappingNames[t][k]);
            box->setMinimumWidth(130);
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(12);
            mappingBox[t][k] = box;
            g->addWidget(box, t, 1 + 2 * k);
            if (k > 0) {
                m_plus[t][k - 1] = new QLabel(QStringLiteral("+"), GroupBoxAssociaCampi);
                g->addWidget(m_plus[t][k - 1], t, 2 * k);
                m_plus[t][k - 1]->hide();
                box->hide();
            }
            connect(box, &QComboBox::currentIndexChanged, this, &TImportContactForm::updatePlan);
        }
    }
    namedButton(SpeedButtonConcatena, "SpeedButtonConcatena", GroupBoxAssociaCampi, kWidenText);
    // The concatenation button sits below the last target row and spans all six mapping columns.
    g->addWidget(SpeedButtonConcatena, kImportTargets, 0, 1, 6, Qt::AlignRight);
    g->setRowStretch(kImportTargets + 1, 1);
    row->addWidget(GroupBoxAssociaCampi);
    m_steps->addWidget(PanelStep2);

    connect(
        ComboBoxModalita, &QComboBox::currentIndexChanged, this, &TImportContactForm::ComboBoxModalitaChange);
    connect(CheckBoxSaltaPrima, &QCheckBox::toggled, this, &TImportContactForm::updatePlan);
    // clicked fires only on user clicks, so the warning appears only then. toggled also fires when
    // rebuild calls setChecked, so the plan follows that change too.
    connect(CheckBoxDelete, &QCheckBox::clicked, this, &TImportContactForm::CheckBoxDeleteClick);
    connect(CheckBoxDelete, &QCheckBox::toggled, this, &TImportContactForm::updatePlan);
    connect(
        CheckBox_AssegnaGruppo, &QCheckBox::toggled, this, &TImportContactForm::CheckBox_AssegnaGruppoClick);
    // The group text matters to the plan only while the group checkbox is ticked.
    connect(ComboBox_Contact_Group, &QComboBox::editTextChanged, this, [this] {
        if (CheckBox_AssegnaGruppo->isChecked())
            updatePlan();
    });
    connect(
        SpeedButtonConcatena, &QToolButton::clicked, this, &TImportContactForm::SpeedButtonConcatenaClick);
}

void TImportContactForm::buildButtons()
{
    NAMED(Panel_Bottoni, QFrame, this);
    Panel_Bottoni->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(Panel_Bottoni);
    namedButton(SpeedButton3, "SpeedButton3", Panel_Bottoni, QStringLiteral("Chiudi"));
    SpeedButton3->setMinimumWidth(70);
    row->addWidget(SpeedButton3);
    pushButton(
        Panel_Bottoni, ButtonAnnullaImport, "ButtonAnnullaImport", QStringLiteral("Annulla importazione"));
    ButtonAnnullaImport->setToolTip(QStringLiteral(
        "Elimina i contatti inseriti dall'ultima importazione e riporta quelli aggiornati com'erano prima"));
    ButtonAnnullaImport->hide();
    row->addWidget(ButtonAnnullaImport);
    row->addStretch(1);
    pushButton(Panel_Bottoni, ButtonStep1, "ButtonStep1", QStringLiteral("<< Indietro"));
    pushButton(Panel_Bottoni, ButtonStep2, "ButtonStep2", QStringLiteral("Avanti >>"));
    pushButton(Panel_Bottoni, ButtonImportContact, "ButtonImportContact", QStringLiteral("Importa!"));
    row->addWidget(ButtonStep1);
    row->addWidget(ButtonStep2);
    row->addWidget(ButtonImportContact);

    // Closing is ignored during a run; reject and closeEvent guard the other ways out the same
    // way.
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        if (!m_running)
            accept();
    });
    connect(ButtonAnnullaImport, &QPushButton::clicked, this, &TImportContactForm::ButtonAnnullaImportClick);
    connect(ButtonStep1, &QPushButton::clicked, this, &TImportContactForm::ButtonStep1Click);
    connect(ButtonStep2, &QPushButton::clicked, this, &TImportContactForm::ButtonStep2Click);
    connect(ButtonImportContact, &QPushButton::clicked, this, &TImportContactForm::ButtonImportContactClick);
}

void TImportContactForm::applyColours()
{
    for (QWidget *w : std::initializer_list<QWidget *> { this, PanelTitle, Panel_Bottoni })
        paint(w, QPalette::Window, m_context.look.sectionColour);
    QPalette p = LabelTitle->palette();
    p.setColor(QPalette::WindowText, m_context.look.titleText);
    LabelTitle->setPalette(p);
}

// ---- step 1

void TImportContactForm::ButtonLoadCSVClick()
{
    const auto path = m_context.files->openFile(windowTitle(), m_context.startFolder, kOpenFilter);
    // An empty path is treated like a cancelled dialog.
    if (!path || path->isEmpty())
        return;
    loadFile(*path);
}

bool TImportContactForm::readFile(QByteArray &bytes) const
{
    // The path is taken from EditFileName, not from an argument. On failure, bytes is left
    // untouched.
    QFile file(EditFileName->text());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

void TImportContactForm::loadFile(const QString &path)
{
    // The path is shown even when the read fails; m_bytes and the preview then still hold the
    // previous file.
    EditFileName->setText(path);
    QByteArray bytes;
    if (!readFile(bytes)) {
        m_context.prompter->errorReport(
            QStringLiteral("Impossibile leggere il file \"") + path + QLatin1Char('"'));
        return;
    }
    m_bytes = bytes;
    m_vcard = looksLikeVCard(m_bytes);
    ComboBoxEncoding->setCurrentIndex(int(detectEncoding(m_bytes)));
    // vCard parsing uses neither the separator nor the chosen encoding, so both boxes are locked.
    ComboBoxDelimiter->setEnabled(!m_vcard);
    ComboBoxEncoding->setEnabled(!m_vcard);
    rebuild();
}

void TImportContactForm::ComboBoxDelimiterChange()
{
    // A file gone since it was chosen is not read again: the preview stays.
    if (EditFileName->text().isEmpty() || !QFileInfo::exists(EditFileName->text()))
        return;
    // Reading again picks up changes made to the file since it was loaded.
    readFile(m_bytes);
    rebuild();
}

void TImportContactForm::ComboBoxEncodingChange()
{
    // Unlike a delimiter change, a file that has since disappeared still rebuilds from the bytes
    // in memory.
    if (!EditFileName->text().isEmpty() && QFileInfo::exists(EditFileName->text()))
        readFile(m_bytes);
    if (!m_bytes.isEmpty())
        rebuild();
}

void TImportContactForm::rebuild()
{
    // m_building makes updatePlan return at once while the mapping boxes refill; the plan is
    // computed once at the end.
    m_building = true;
    LabelLoadStatus->show();
    GaugeLoadFile->show();
    GaugeLoadFile->setValue(0);
    LabelLoadStatus->setText(QStringLiteral("Ottimizzazione file"));
    // This lets the status text paint, while user input stays queued until the rebuild ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QChar separator = ComboBoxDelimiter->currentText().at(0);
    if (m_vcard) {
        m_source = vcardSource(m_bytes);
    } else {
        m_source = {};
        const QString text = decodeText(m_bytes, TextEncoding(ComboBoxEncoding->currentIndex()));
        m_source.records = parseCsv(text, separator, [this](int share) { GaugeLoadFile->setValue(share); });
    }
    m_source.fileName = EditFileName->text();
    // Step 2 becomes reachable only when there are records and the wizard is on step 1, which is
    // marked by the import button being hidden.
    ButtonStep2->setEnabled(!m_source.records.empty() && ButtonImportContact->isHidden());

    // The mapping boxes: the first record's fields and the empty entry, which is chosen.
    const QStringList first = m_source.records.empty() ? QStringList() : m_source.records.front().fields;
    for (auto &row : mappingBox) {
        for (QComboBox *box : row) {
            box->clear();
            box->addItems(first);
            box->addItem(QString());
            // Index first.size() is the empty entry appended after the field names. For example, 4
            // fields give 5 entries, and index 4 is selected.
            box->setCurrentIndex(int(first.size()));
        }
    }
    // vcardSource always puts the complete header first, so vCard files take this branch too. The
    // mapping is preset to the own export's columns, the header row is skipped, and duplicates are
    // ignored.
    if (m_vcard || isCompleteExportHeader(first, separator)) {
        const ImportMapping own = completeExportMapping();
        for (int t = 0; t < kImportTargets; ++t)
            mappingBox[t][0]->setCurrentIndex(own.positions[t][0]);
        CheckBoxSaltaPrima->setChecked(true);
        CheckBoxDelete->setChecked(false);
        ComboBoxModalita->setCurrentIndex(int(ImportMode::IgnoreDuplicates));
    }

    LabelLoadStatus->setText(QStringLiteral("Creazione anteprima"));
    // The records were reassigned above, so the model must be reset to show them.
    m_preview->setRecords(&m_source.records);
    LabelLoadStatus->setText(
        QStringLiteral("Contatti nel file: ") + QString::number(m_source.records.size()));
    GaugeLoadFile->hide();
    Label_ispeziona->show();
    setReportIdle();
    m_building = false;
    // Runs only now that m_building is clear, so it sees every box's final selection.
    updatePlan();
}

// ---- steps

void TImportContactForm::ButtonStep2Click()
{
    m_steps->setCurrentWidget(PanelStep2);
    ButtonStep2->setEnabled(false);
    ButtonStep1->setEnabled(true);
    // The import button's visibility marks step 2 for rebuild and keyPressEvent.
    ButtonImportContact->show();
    updatePlan();
}

void TImportContactForm::ButtonStep1Click()
{
    m_steps->setCurrentWidget(PanelStep1);
    ButtonStep2->setEnabled(!m_source.records.empty());
    ButtonStep1->setEnabled(false);
    ButtonImportContact->hide();
}

void TImportContactForm::SpeedButtonConcatenaClick()
{
    // Hidden boxes keep their selection, and mapping() reads them anyway, so narrowing the grid
    // does not drop a concatenation.
    m_widened = !m_widened;
    for (int t = 0; t < kImportTargets; ++t) {
        for (int k = 1; k < 3; ++k) {
            mappingBox[t][k]->setVisible(m_widened);
            m_plus[t][k - 1]->setVisible(m_widened);
        }
    }
    SpeedButtonConcatena->setText(m_widened ? kNarrowText : kWidenText);
}

void TImportContactForm::ComboBoxModalitaChange()
{
    // The index can be -1 while the box is empty; max(0, ...) keeps the mode cast in range.
    MemoDescMod->setPlainText(
        importModeDescription(ImportMode(std::max(0, ComboBoxModalita->currentIndex()))));
    updatePlan();
}

void TImportContactForm::CheckBoxDeleteClick(bool checked)
{
    // The warning appears only when the box gets ticked, not when it is cleared.
    if (checked)
        m_context.prompter->plain(QStringLiteral(
            "Immagino che non ci sia bisogno di spiegarti che i contatti eliminati li puoi salutare "
            "per sempre.\rCome se non bastasse perderai anche le associazioni dei contatti con i "
            "compleanni."));
}

void TImportContactForm::CheckBox_AssegnaGruppoClick()
{
    ComboBox_Contact_Group->setEnabled(CheckBox_AssegnaGruppo->isChecked());
    updatePlan();
}

ImportMapping TImportContactForm::mapping() const
{
    ImportMapping m;
    for (int t = 0; t < kImportTargets; ++t) {
        for (int k = 0; k < 3; ++k) {
            const QComboBox *box = mappingBox[t][k];
            // For example, with 4 title fields, index 2 maps column 2, while index 4 (the empty
            // entry) or -1 maps nothing.
            const int i = box->currentIndex();
            // The last entry is the empty one: it maps nothing.
            m.positions[t][k] = i >= 0 && i < box->count() - 1 ? i : -1;
        }
    }
    return m;
}

ImportOptions TImportContactForm::options() const
{
    ImportOptions o;
    o.mode = ImportMode(std::max(0, ComboBoxModalita->currentIndex()));
    o.skipFirst = CheckBoxSaltaPrima->isChecked();
    o.deleteAll = CheckBoxDelete->isChecked();
    // The group name is kept as typed; only the test for whether a group is added uses the trimmed
    // text.
    o.groupName = ComboBox_Contact_Group->currentText();
    // An empty group name adds nothing (no blank appended, no nameless group made).
    o.addGroup = CheckBox_AssegnaGruppo->isChecked() && !o.groupName.trimmed().isEmpty();
    return o;
}

void TImportContactForm::updatePlan()
{
    if (m_building || m_running)
        return;
    // Without records or without a mapped name there is no plan to compute, so only the label
    // changes.
    if (m_source.records.empty()) {
        LabelPiano->clear();
        return;
    }
    const ImportMapping m = mapping();
    if (!m.nameMapped()) {
        LabelPiano->setText(
            QStringLiteral("Associa il campo \"Nome\" per vedere che cosa farebbe l'importazione."));
        return;
    }
    try {
        const ImportOptions o = options();
        ContactImport plan(*m_context.db, m_source, m, o);
        LabelPiano->setText(importReportText(plan.plan(), o.mode));
    } catch (const StoreError &e) {
        LabelPiano->setText(e.text());
    }
}

// ---- the run

void TImportContactForm::setCounterColours(const QColor &text, const QColor &back)
{
    QPalette p = Label_inseriti->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, back);
    Label_inseriti->setPalette(p);
    Label_inseriti->setAutoFillBackground(true);
}

void TImportContactForm::setReportIdle()
{
    GaugeImport->setValue(0);
    Label_inseriti_titolo->setText(kIdleTitle);
    Label_inseriti->setText(QStringLiteral("0"));
    setCounterColours(palette().color(QPalette::WindowText), palette().color(QPalette::Button));
}

void TImportContactForm::showProgress(int index, int counter, bool force)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (force || now - m_lastPaint >= kRepaintMs) {
        m_lastPaint = now;
        // The gauge counts rows handled, so index 0 shows as 1. A full repaint happens at most
        // every 40 ms unless forced.
        GaugeImport->setValue(index + 1);
        Label_inseriti->setText(QString::number(counter));
        QCoreApplication::processEvents();
    } else {
        // Input only: Esc is seen after every row without a repaint each time.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
}

void TImportContactForm::ButtonImportContactClick()
{
    if (m_running || m_source.records.empty())
        return;
    const ImportMapping m = mapping();
    const ImportOptions o = options();
    // The gauge and counter reset before the name check, so a refused run also clears the last
    // result.
    GaugeImport->setRange(0, int(m_source.records.size()));
    GaugeImport->setValue(0);
    Label_inseriti->setText(QStringLiteral("0"));
    if (!m.nameMapped()) {
        m_context.prompter->plain(
            QStringLiteral("Devi associare almeno il campo \"Nome\".\rI contatti senza nome "
                           "presenti nel file non verranno importati."));
        return;
    }
    const QString file = EditFileName->text();
    // Asks only when the same file as the last run is imported again; an undo clears
    // m_lastImported, so after it the question does not come.
    if (!m_lastImported.isEmpty() && file == m_lastImported
        && !m_context.prompter->question(
            QStringLiteral("Vuoi importare nuovamente \"") + file + QStringLiteral("\" ?")))
        return;
    m_lastImported = file;
    setCounterColours(palette().color(QPalette::WindowText), palette().color(QPalette::Button));
    Label_inseriti_titolo->setText(importCounterTitle(o.mode));

    ContactImport::RunHooks hooks;
    hooks.pictureFolder = m_context.pictureFolder;
    // Only vCard sources fill extras with birthdays; a CSV source leaves extras empty, so the
    // count is 0 and no question is asked.
    const auto birthdays = std::count_if(m_source.extras.begin(), m_source.extras.end(),
        [](const ImportExtra &e) { return e.birthday.isValid(); });
    if (birthdays > 0 && m_context.birthday
        && m_context.prompter->question(
            QStringLiteral("Il file contiene %1 date di nascita: vuoi creare per ogni "
                           "contatto importato il compleanno collegato (un impegno "
                           "annuale)?")
                .arg(birthdays)))
        hooks.birthday = m_context.birthday;
    // m_stop is cleared before each run. keyPressEvent sets it on Esc, and the row hook returns
    // false once it is set, which stops the run.
    m_stop = false;
    m_running = true;
    m_lastPaint = 0;
    ButtonImportContact->setEnabled(false);
    ButtonStep1->setEnabled(false);
    hooks.beforeRow = [this](int index, int counter) {
        showProgress(index, counter, false);
        Q_EMIT rowHandled(index, counter);
        return !m_stop;
    };

    ContactImport run(*m_context.db, m_source, m, o);
    ImportReport report;
    bool failed = false;
    // A StoreError marks the run failed. The counter then shows 0 and the gauge stays where it
    // stopped.
    try {
        report = run.run(hooks);
    } catch (const StoreError &e) {
        failed = true;
        m_context.prompter->errorReport(e.text());
    }
    m_running = false;
    ButtonImportContact->setEnabled(true);
    ButtonStep1->setEnabled(true);
    GaugeImport->setValue(report.stopped || failed ? GaugeImport->value() : GaugeImport->maximum());
    Label_inseriti->setText(QString::number(failed ? 0 : report.counter));
    // Reports a short row the run found, with the column mapped to the name.
    if (report.shortLine > 0)
        m_context.prompter->errorReport(
            shortRowMessage(report.shortLine, report.shortFields, m.positions[TName][0]));

    // The closing steps: the page shows the whole book again, the added group becomes a group.
    if (m_context.afterRun)
        m_context.afterRun(o.addGroup ? o.groupName : QString());
    // Red marks a run stopped with Esc; green marks any other ending.
    if (report.stopped)
        setCounterColours(Qt::white, QColor(0xFF, 0, 0));
    else
        setCounterColours(Qt::white, QColor(0, 0x80, 0));
    // The undo record is taken after every run. Its button shows only when the record holds
    // contact changes or birthdays.
    m_undo = run.undo();
    ButtonAnnullaImport->setVisible(!m_undo->empty() || !m_undo->birthdays.empty());
    updatePlan();
}

void TImportContactForm::ButtonAnnullaImportClick()
{
    if (!m_undo || m_running)
        return;
    // The question lists the counts so the user sees what the undo will do before agreeing.
    const auto inserted = m_undo->inserted.size();
    const auto updated = m_undo->before.size();
    QString question = QStringLiteral("Annullare l'ultima importazione? ");
    question += QStringLiteral(
        "%1 contatti inseriti verranno eliminati, %2 contatti aggiornati torneranno com'erano")
                    .arg(inserted)
                    .arg(updated);
    if (!m_undo->deleted.empty())
        question
            += QStringLiteral(" e %1 contatti eliminati verranno ripristinati").arg(m_undo->deleted.size());
    question += QLatin1Char('.');
    if (!m_context.prompter->question(question))
        return;
    try {
        // The undo is refused when imported or updated contacts changed since the run, as
        // canUndoImport finds them.
        if (!canUndoImport(*m_context.db, *m_undo)) {
            m_context.prompter->warning(QStringLiteral(
                "Non posso annullare l'importazione: alcuni dei contatti importati o aggiornati sono "
                "stati modificati o eliminati nel frattempo."));
            return;
        }
        undoImport(*m_context.db, *m_undo);
    } catch (const StoreError &e) {
        m_context.prompter->errorReport(e.text());
        return;
    }
    // With the undo done, the record is dropped and the same file can be imported again without
    // the re-import question.
    m_undo.reset();
    m_lastImported.clear();
    ButtonAnnullaImport->hide();
    if (m_context.afterRun)
        m_context.afterRun(QString());
    setReportIdle();
    updatePlan();
}

// ---- keys

void TImportContactForm::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // During a run every key is swallowed. Esc only sets m_stop, which the row hook sees at the
    // next row because showProgress processes events.
    if (m_running) {
        if (key == Qt::Key_Escape)
            m_stop = true;
        event->accept();
        return;
    }
    // On step 2, Esc and Enter do nothing. On step 1, Enter closes with accept, and Esc goes to
    // the base class, which reaches reject.
    const bool closing = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (closing && !ButtonImportContact->isHidden()) {
        event->accept(); // step 2: the keys do not close the wizard
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return;
    }
    ScaledDialog::keyPressEvent(event);
}

void TImportContactForm::closeEvent(QCloseEvent *event)
{
    // A window close during a run is refused, so the import is never cut off midway.
    if (m_running) {
        event->ignore();
        return;
    }
    ScaledDialog::closeEvent(event);
}

void TImportContactForm::reject()
{
    // Esc and other rejects are ignored while the import runs.
    if (!m_running)
        ScaledDialog::reject();
}

} // namespace vellamora::contacts
