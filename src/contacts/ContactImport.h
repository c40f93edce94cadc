#pragma once
// Importing contacts from the records of a delimited file (or of a vCard file): the
// mapping of file fields to contact columns, the four modes, the report of what a run
// would do, the run itself in batches, and undoing the last run.
#include "common/Regional.h"
#include "contacts/ContactCsv.h"
#include "store/Database.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vellamora::contacts {

enum class ImportMode { IgnoreDuplicates, UpdateExisting, CreateNew, Merge };

// The items of ComboBoxModalita and the description MemoDescMod shows for each.
const QStringList &importModeNames();
QString importModeDescription(ImportMode mode);
// Label_inseriti_titolo during a run of the mode.
QString importCounterTitle(ImportMode mode);

// The eleven target columns, in the order of the mapping box, and their captions.
constexpr int kImportTargets = 11;
enum ImportTarget { TName, TCompany, TTel, TMobile, TSkype, TFax, TEmail, TSite, TAddress, TNote, TGroup };
const QStringList &importTargetCaptions();
const QStringList &importTargetColumns();

// For each target its three positions in the file's fields; -1 maps nothing.
struct ImportMapping
{
    std::array<std::array<int, 3>, kImportTargets> positions;
    ImportMapping();
    bool nameMapped() const { return positions[TName][0] >= 0; }
    bool operator==(const ImportMapping &) const = default;
};

// Whether a first record is the header of the complete export read with ";".
bool isCompleteExportHeader(const QStringList &fields, QChar separator);
// The mapping of that header: field k to the k-th target.
ImportMapping completeExportMapping();

struct ImportOptions
{
    ImportMode mode = ImportMode::IgnoreDuplicates;
    bool skipFirst = false;
    bool deleteAll = false;
    bool addGroup = false;
    QString groupName;
};

// What a vCard brings beside the eleven columns: a picture and a birthday.
struct ImportExtra
{
    QByteArray photo; // picture bytes read from the card
    QString photoSuffix; // "jpg", "png"...
    QString photoFile; // or a picture file named by the card
    QDate birthday; // invalid: none
    bool birthdayYear = true; // false: day and month only
};

// The records to import; `extras` is empty or holds one entry per record.
struct ImportSource
{
    std::vector<CsvRecord> records;
    std::vector<ImportExtra> extras;
    QString fileName;
};

// The eleven values of a record (names of ImportTarget), with the group added when asked.
std::array<QString, kImportTargets> importValues(
    const QStringList &fields, const ImportMapping &mapping, const ImportOptions &options);

// What a run would do (or did).
struct ImportReport
{
    int inserted = 0;
    int updated = 0; // updates that change something (mode 3: fill an empty column or add the group)
    int unchanged = 0; // rows left alone: a duplicate name, several matches, nothing to fill
    int notFound = 0; // mode 1: no contact of that name
    int skipped = 0; // empty name, or the short row that stops the run
    QList<int> skippedLines; // the first few
    int counter = 0; // the counter of Label_inseriti
    int shortLine = 0; // the line of a record shorter than the "Nome" position (0: none)
    int shortFields = 0;
    bool stopped = false; // Esc
    int processed = 0; // records handled
};
inline constexpr int kReportedSkippedLines = 5;

// The report shown in step 2, in plain Italian.
QString importReportText(const ImportReport &report, ImportMode mode);
// The message of a run stopped at a short row.
QString shortRowMessage(int line, int fields, int namePosition);

// What a run changed, kept to undo it.
struct ImportUndo
{
    std::vector<qint64> inserted;
    std::vector<Contact> before; // updated rows as they were
    std::vector<Contact> deleted; // rows removed by "Elimina tutti i contatti..."
    std::vector<Contact> after; // inserted and updated rows as the run left them
    std::vector<qint64> birthdays; // yearly appointments created
    QStringList pictures; // picture files written
    bool empty() const { return inserted.empty() && before.empty() && deleted.empty(); }
};

// Writes the linked yearly appointment of a contact's birthday; returns its key.
using BirthdayWriter = std::function<qint64(const Contact &, const QDate &, bool withYear)>;

class ContactImport
{
public:
    ContactImport(Database &db, const ImportSource &source, ImportMapping mapping, ImportOptions options);

    // What a run would do, computed on the address book without writing anything.
    ImportReport plan();

    struct RunHooks
    {
        // Called before each record with the record index and the counter so far; false stops
        // the run there (Esc).
        std::function<bool(int index, int counter)> beforeRow;
        // Birthdays of the extras (vCard): unset writes none.
        BirthdayWriter birthday;
        // Where pictures of the extras are written (pics/ of the program folder).
        QString pictureFolder;
    };
    // The run: one transaction per kBatch records. Rows written before a stop or an error
    // stay; the undo record holds what was committed. A StoreError of the engine is raised
    // after the committed batches are recorded in `undo()`.
    ImportReport run(const RunHooks &hooks);
    const ImportUndo &undo() const { return m_undo; }

    static constexpr int kBatch = 500;

private:
    struct Book;
    ImportReport walk(bool write, const RunHooks *hooks);

    Database &m_db;
    const ImportSource &m_source;
    ImportMapping m_mapping;
    ImportOptions m_options;
    ImportUndo m_undo;
};

// Whether every row the run left is still as it left it (and the rows it deleted are still
// gone); false when a contact of the run was changed or removed since.
bool canUndoImport(Database &db, const ImportUndo &undo);
// Undoes the run in one transaction: removes the inserted rows and their created birthdays,
// gives the updated rows their earlier values, and puts the deleted rows back with their keys.
void undoImport(Database &db, const ImportUndo &undo);

// Adds a contact's birthday as the contact dialog's birthday button does: a yearly
// appointment "Compleanno di " + name on the date, linked to the contact, with the name as
// search text, the first e-mail address as attachment and the years counted when the
// year is known (otherwise it starts in the year of `today`). Returns its key.
qint64 insertLinkedBirthday(Database &db, const Contact &c, const QDate &date, bool withYear,
    const QDate &today, const Regional &regional);

// A file name for a picture of a contact in `folder`, not yet taken: the name's letters
// and digits, then "-2", "-3"... when needed.
QString freePictureName(const QString &folder, const QString &contactName, const QString &suffix);

} // namespace vellamora::contacts
