/*
 * Imports CSV records into the contact table, either as a dry run that only counts (plan) or as a
 * real run (run); both go through walk. walk keeps an in-memory Book of the table so that names
 * can be matched without a statement per row. Each record's fields become target values through
 * the mapping and are then inserted, matched or merged according to the mode. Real writes are
 * grouped into transactions of kBatch rows, and each committed batch moves its undo data from
 * pending into m_undo. Afterwards the touched rows are snapshotted so that canUndoImport can tell
 * whether undoImport may still restore them.
 */
#include "contacts/ContactImport.h"

#include "agenda/AppointmentList.h"
#include "contacts/ContactList.h"
#include "contacts/ContactRules.h"
#include "store/Transaction.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vellamora::contacts {

namespace {

// The contact table's name as undoImport's insert uses it; the SQL strings in this file spell the
// same name out.
const QString kTable = QStringLiteral("VNcon63");
constexpr int kNameWidth = 50; // ragsoc is CHAR(50): the store keeps that much of a name

// The contact members of the targets, in the order of ImportTarget.
constexpr QString Contact::*kTargetMember[kImportTargets]
    = { &Contact::ragsoc, &Contact::company, &Contact::tel, &Contact::mobile, &Contact::skype, &Contact::fax,
          &Contact::email, &Contact::site, &Contact::indirizzo, &Contact::note, &Contact::gruppo };

// The order in which mode "Integra dati" looks for a column it fills.
constexpr ImportTarget kMergeOrder[]
    = { TAddress, TTel, TFax, TEmail, TNote, TGroup, TSite, TCompany, TMobile, TSkype };

// Matching ignores case and only looks at the first kNameWidth characters, so a 60-character name
// in the file matches the 50 characters the store kept of it.
QString lookupKey(const QString &name)
{
    return name.left(kNameWidth).toUpper();
}

} // namespace

// Listed in the same order as the cases of importModeDescription.
const QStringList &importModeNames()
{
    static const QStringList names { QStringLiteral("Ignora duplicati"), QStringLiteral("Aggiorna esistente"),
        QStringLiteral("Crea nuovi"), QStringLiteral("Integra dati") };
    return names;
}

// Any value outside the four enumerators falls through the switch and gets an empty text.
QString importModeDescription(ImportMode mode)
{
    switch (mode) {
    case ImportMode::IgnoreDuplicates:
        return QStringLiteral(
            "La modalità \"Ignora duplicati\" importa solo i contatti del file che non hanno lo "
            "stesso nome dei contatti già presenti in rubrica.");
    case ImportMode::UpdateExisting:
        return QStringLiteral(
            "La modalità \"Aggiorna esistente\" non importa nessun nuovo contatto, ma "
            "sostituisce le informazioni dei contatti già presenti con quelle dei contatti nel "
            "file che hanno lo stesso nome.");
    case ImportMode::CreateNew:
        return QStringLiteral(
            "La modalità \"Crea nuovi\" importa tutti i contatti presenti nel file senza "
            "effettuare nessun controllo. E' la modalità più veloce, ma ti consiglio di "
            "utilizzarla solo la prima volta che devi popolare la rubrica per evitare doppioni "
            "dei contatti.");
    case ImportMode::Merge:
        return QStringLiteral(
            "La modalità \"Integra dati\" importa solo i contatti del file che non hanno lo "
            "stesso nome dei contatti già presenti in rubrica. Eventuali informazioni "
            "supplementari contenute nel file potranno essere integrate nei campi vuoti dei "
            "contatti.");
    }
    return {};
}

// Only UpdateExisting and Merge have their own title; IgnoreDuplicates and CreateNew share the
// default.
QString importCounterTitle(ImportMode mode)
{
    switch (mode) {
    case ImportMode::UpdateExisting:
        return QStringLiteral("Contatti aggiornati");
    case ImportMode::Merge:
        return QStringLiteral("Contatti importati e/o aggiornati");
    default:
        return QStringLiteral("Contatti importati");
    }
}

// The captions are the complete export header, which is what isCompleteExportHeader compares a
// file's first line with.
const QStringList &importTargetCaptions()
{
    return completeHeader();
}

const QStringList &importTargetColumns()
{
    static const QStringList columns { QStringLiteral("ragsoc"), QStringLiteral("company"),
        QStringLiteral("tel"), QStringLiteral("mobile"), QStringLiteral("skype"), QStringLiteral("fax"),
        QStringLiteral("email"), QStringLiteral("site"), QStringLiteral("indirizzo"), QStringLiteral("note"),
        QStringLiteral("gruppo") };
    return columns;
}

// -1 marks an unused slot; each target can take up to three file columns, the first of them as the
// main one.
ImportMapping::ImportMapping()
{
    for (auto &p : positions)
        p = { -1, -1, -1 };
}

// Both the separator and the whole header must match exactly, so a reordered or shortened header
// is not recognised.
bool isCompleteExportHeader(const QStringList &fields, QChar separator)
{
    return separator == kExportSeparator && fields == completeHeader();
}

// Target t reads file column t and nothing else, which fits the complete export layout where
// columns follow the target order.
ImportMapping completeExportMapping()
{
    ImportMapping m;
    for (int t = 0; t < kImportTargets; ++t)
        m.positions[t][0] = t;
    return m;
}

// Out-of-range positions are skipped rather than failing. Example: positions {2, 5, -1} over
// fields "a","b","0123","c","d","456" give "0123 456". If addGroup is set, the group name is added
// after the mapped group, e.g. "Clienti" becomes "Clienti Import", or just "Import" when the
// mapped group is empty.
std::array<QString, kImportTargets> importValues(
    const QStringList &fields, const ImportMapping &mapping, const ImportOptions &options)
{
    std::array<QString, kImportTargets> values;
    const int count = int(fields.size());
    for (int t = 0; t < kImportTargets; ++t) {
        const auto &p = mapping.positions[t];
        QString v = p[0] >= 0 && p[0] < count ? fields.at(p[0]) : QString();
        for (int k = 1; k < 3; ++k) {
            if (p[k] >= 0 && p[k] < count)
                v += QLatin1Char(' ') + fields.at(p[k]);
        }
        values[t] = v;
    }
    if (options.addGroup) {
        QString &g = values[TGroup];
        g = g.isEmpty() ? options.groupName : g + QLatin1Char(' ') + options.groupName;
    }
    return values;
}

// The third argument picks "campo" for one field and "campi" otherwise. The column is shown
// counted from one, so namePosition 3 reads as column 4.
QString shortRowMessage(int line, int fields, int namePosition)
{
    return QStringLiteral(
        "La riga %1 del file ha %2 camp%3, ma il campo \"Nome\" è associato alla colonna %4: "
        "l'importazione si è fermata a questa riga.\rI contatti delle righe precedenti sono "
        "stati importati.")
        .arg(line)
        .arg(fields)
        .arg(fields == 1 ? QStringLiteral("o") : QStringLiteral("i"))
        .arg(namePosition + 1);
}

// Which counters appear depends on the mode. CreateNew shows only inserts and skipped rows, and
// IgnoreDuplicates adds the unchanged ones. Merge also shows updates, and UpdateExisting adds the
// names not found. "..." follows the listed line numbers when more rows were skipped than were
// recorded.
QString importReportText(const ImportReport &r, ImportMode mode)
{
    QStringList lines;
    lines << QStringLiteral("Con queste scelte \"Importa!\" farebbe:");
    lines << QStringLiteral("contatti da inserire: %1").arg(r.inserted);
    if (mode != ImportMode::CreateNew && mode != ImportMode::IgnoreDuplicates)
        lines << QStringLiteral("contatti da aggiornare: %1").arg(r.updated);
    if (mode != ImportMode::CreateNew)
        lines << QStringLiteral("già in rubrica, lasciati come sono: %1").arg(r.unchanged);
    if (mode == ImportMode::UpdateExisting)
        lines << QStringLiteral("nomi non trovati in rubrica: %1").arg(r.notFound);
    QString skipped = QStringLiteral("righe scartate (nome vuoto o riga troppo corta): %1").arg(r.skipped);
    if (!r.skippedLines.isEmpty()) {
        QStringList numbers;
        for (int l : r.skippedLines)
            numbers << QString::number(l);
        skipped += QStringLiteral(" (riga %1%2)")
                       .arg(numbers.join(QStringLiteral(", ")),
                           r.skipped > r.skippedLines.size() ? QStringLiteral("...") : QString());
    }
    lines << skipped;
    if (r.shortLine > 0)
        lines << QStringLiteral(
            "La riga %1 ha meno campi della colonna del \"Nome\": l'importazione si fermerà lì.")
                     .arg(r.shortLine);
    return lines.join(QLatin1Char('\n'));
}

// ---- the address book in memory, for lookups without a statement per row

struct ContactImport::Book
{
    // byName maps to a list because the book may hold several contacts with the same key; the
    // modes treat more than one match as ambiguous.
    std::vector<Contact> rows;
    QHash<QString, QList<int>> byName; // lookupKey(ragsoc) -> indexes into rows
    QHash<qint64, int> byKey;

    // Reads the whole table once per walk, so each record's lookup is a hash access.
    void load(Database &db)
    {
        QSqlQuery q = db.select(QStringLiteral("SELECT * FROM VNcon63"));
        while (q.next())
            add(contactFromQuery(q));
    }
    // Indexes the new row under its name key and its codcon and returns its position in rows,
    // which stays valid because rows are only appended or all cleared.
    int add(const Contact &c)
    {
        const int index = int(rows.size());
        rows.push_back(c);
        byName[lookupKey(c.ragsoc)].append(index);
        byKey.insert(c.codcon, index);
        return index;
    }
    void clear()
    {
        rows.clear();
        byName.clear();
        byKey.clear();
    }
};

ContactImport::ContactImport(
    Database &db, const ImportSource &source, ImportMapping mapping, ImportOptions options)
    : m_db(db), m_source(source), m_mapping(mapping), m_options(std::move(options))
{
}

// Without hooks and with write false, nothing reaches the store, and inserted rows get negative
// simulated keys.
ImportReport ContactImport::plan()
{
    return walk(false, nullptr);
}

// Clears the previous undo data first, so an undo only ever covers the latest run.
ImportReport ContactImport::run(const RunHooks &hooks)
{
    m_undo = {};
    return walk(true, &hooks);
}

namespace {

// When the file cannot be opened or is written short, the partial file is removed and an empty
// path is returned; callers then keep no picture (insert) or the stored one (update).
QString writePicture(const QString &folder, const QString &name, const ImportExtra &extra)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(freePictureName(folder, name, extra.photoSuffix));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(extra.photo) != extra.photo.size()) {
        file.remove();
        return {};
    }
    return path;
}

} // namespace

// A plan with deleteAll leaves the book empty, as if the table had already been emptied, so every
// row counts as new.
ImportReport ContactImport::walk(bool write, const RunHooks *hooks)
{
    ImportReport report;
    Book book;
    if (!m_options.deleteAll)
        book.load(m_db);
    else if (write)
        book.load(m_db); // what the delete removes, kept to undo it
    const int total = int(m_source.records.size());
    const int namePosition = m_mapping.positions[TName][0];
    // Simulated keys count down from -1; update records earlier values only for keys above zero,
    // so simulated rows are never treated as stored ones.
    qint64 simulatedKey = 0; // keys of the rows a plan would insert
    // A contact matched by several file rows keeps only its values from before the run, which is
    // what undo must restore.
    QSet<qint64> touchedBefore; // rows whose earlier values are already kept

    // Undo data of the batch still open; it joins m_undo only on commit, so a rolled-back batch
    // leaves no undo entries behind.
    ImportUndo pending;
    std::optional<Transaction> batch;
    int inBatch = 0;
    // Commits the open batch, if any, and moves the pending undo lists into m_undo.
    auto commit = [&] {
        if (!batch)
            return;
        batch->commit();
        batch.reset();
        inBatch = 0;
        auto append = [](auto &to, auto &from) {
            to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
            from.clear();
        };
        append(m_undo.inserted, pending.inserted);
        append(m_undo.before, pending.before);
        append(m_undo.deleted, pending.deleted);
        append(m_undo.birthdays, pending.birthdays);
        m_undo.pictures += pending.pictures;
        pending.pictures.clear();
    };
    // Opens a transaction lazily, only when writing and when no batch is open.
    auto begin = [&] {
        if (write && !batch)
            batch.emplace(m_db);
    };
    // The committed rows as the run left them, to see at undo time whether they changed.
    auto recordAfter = [this] {
        std::vector<qint64> keys = m_undo.inserted;
        for (const Contact &c : m_undo.before)
            keys.push_back(c.codcon);
        m_undo.after = contactsByKey(m_db, keys);
    };

    try {
        // The table is emptied inside the first batch, and the removed rows go into
        // pending.deleted so that undo can re-insert them with their own codcon.
        if (write && m_options.deleteAll) {
            begin();
            pending.deleted = book.rows;
            m_db.exec(QStringLiteral("DELETE FROM VNcon63"));
            book.clear();
        }
        // skipFirst skips the header record.
        for (int i = m_options.skipFirst ? 1 : 0; i < total; ++i) {
            // A false return from beforeRow stops the loop; the rows already written stay and are
            // committed by the commit after the loop.
            if (write && hooks->beforeRow && !hooks->beforeRow(i, report.counter)) {
                report.stopped = true;
                break;
            }
            begin();
            const CsvRecord &record = m_source.records[size_t(i)];
            const int count = int(record.fields.size());
            // A blank line parses as one empty field; it is only counted as skipped and does not
            // trigger the short-row stop.
            const bool blankLine = count == 1 && record.fields.first().isEmpty();
            auto skip = [&] {
                ++report.skipped;
                if (report.skippedLines.size() < kReportedSkippedLines)
                    report.skippedLines << record.line;
            };
            // Example: with the name mapped to column 3 (namePosition 3), a row with 2 fields
            // stops the run, records its line and field count, and leaves processed unchanged.
            if (namePosition >= count && !blankLine) {
                // The name's column is missing from this row: the run stops here.
                report.shortLine = record.line;
                report.shortFields = count;
                skip();
                break;
            }
            ++report.processed;
            const auto values = importValues(record.fields, m_mapping, m_options);
            const QString &name = values[TName];
            // Names made only of spaces are skipped too.
            if (name.trimmed().isEmpty() || blankLine) {
                skip();
                continue;
            }
            // extras runs parallel to records and may be shorter; rows past its end have no photo
            // or birthday.
            const ImportExtra *extra
                = size_t(i) < m_source.extras.size() ? &m_source.extras[size_t(i)] : nullptr;

            // photoFile becomes the picture path. When writing, embedded photo bytes are saved to
            // pictureFolder and replace it, and a failed save leaves foto empty. A birthday key is
            // kept for undo only if the hook returns a positive one.
            auto insert = [&] {
                Contact c;
                for (int t = 0; t < kImportTargets; ++t)
                    c.*kTargetMember[t] = values[t];
                if (extra && !extra->photoFile.isEmpty())
                    c.foto = extra->photoFile;
                if (write) {
                    if (extra && !extra->photo.isEmpty() && hooks && !hooks->pictureFolder.isEmpty()) {
                        c.foto = writePicture(hooks->pictureFolder, c.ragsoc, *extra);
                        if (!c.foto.isEmpty())
                            pending.pictures << c.foto;
                    }
                    c.codcon = insertContact(m_db, c);
                    pending.inserted.push_back(c.codcon);
                    if (extra && extra->birthday.isValid() && hooks->birthday) {
                        const qint64 key = hooks->birthday(c, extra->birthday, extra->birthdayYear);
                        if (key > 0)
                            pending.birthdays.push_back(key);
                    }
                } else {
                    c.codcon = --simulatedKey;
                }
                // Keeps the in-memory copy equal to what the CHAR(50) column holds.
                c.ragsoc = c.ragsoc.left(kNameWidth);
                book.add(c);
                ++report.inserted;
                ++report.counter;
            };
            // Writes the changed contact and then stores it in the book, so later file rows with
            // the same name see the values as updated. The picture is replaced in UpdateExisting,
            // but in Merge only when none is stored. A birthday is added only if the contact has
            // none linked yet.
            auto update = [&](int index, const Contact &changed) {
                Contact &stored = book.rows[size_t(index)];
                if (write) {
                    if (!touchedBefore.contains(stored.codcon) && stored.codcon > 0) {
                        touchedBefore.insert(stored.codcon);
                        pending.before.push_back(stored);
                    }
                    Contact c = changed;
                    if (extra && !extra->photo.isEmpty() && !hooks->pictureFolder.isEmpty()
                        && (m_options.mode == ImportMode::UpdateExisting || stored.foto.isEmpty())) {
                        c.foto = writePicture(hooks->pictureFolder, c.ragsoc, *extra);
                        if (!c.foto.isEmpty())
                            pending.pictures << c.foto;
                        else
                            c.foto = stored.foto;
                    }
                    updateContact(m_db, c);
                    if (extra && extra->birthday.isValid() && hooks->birthday
                        && !linkedBirthday(m_db, c.codcon)) {
                        const qint64 key = hooks->birthday(c, extra->birthday, extra->birthdayYear);
                        if (key > 0)
                            pending.birthdays.push_back(key);
                    }
                    stored = c;
                } else {
                    stored = changed;
                }
            };

            // CreateNew never looks names up, so duplicates of stored or earlier rows are inserted
            // as well.
            if (m_options.mode == ImportMode::CreateNew) {
                insert();
            } else {
                const QList<int> matches = book.byName.value(lookupKey(name));
                switch (m_options.mode) {
                case ImportMode::IgnoreDuplicates:
                    if (matches.isEmpty())
                        insert();
                    else
                        ++report.unchanged;
                    break;
                case ImportMode::UpdateExisting:
                    // Only a single match is updated, and every target is overwritten with the
                    // file's value, even an empty one. Two or more stored contacts with the key
                    // count as unchanged.
                    if (matches.size() == 1) {
                        Contact c = book.rows[size_t(matches.first())];
                        for (int t = 0; t < kImportTargets; ++t)
                            c.*kTargetMember[t] = values[t];
                        if (extra && !extra->photoFile.isEmpty())
                            c.foto = extra->photoFile;
                        update(matches.first(), c);
                        ++report.updated;
                        ++report.counter;
                    } else if (matches.isEmpty()) {
                        ++report.notFound;
                    } else {
                        ++report.unchanged;
                    }
                    break;
                // fills only decides how the row is counted: update runs even when nothing is
                // filled, because the name is still set from the file.
                case ImportMode::Merge:
                    if (matches.isEmpty()) {
                        insert();
                    } else if (matches.size() == 1) {
                        const Contact &stored = book.rows[size_t(matches.first())];
                        bool fills = false;
                        for (ImportTarget t : kMergeOrder) {
                            if ((stored.*kTargetMember[t]).isEmpty() && !values[t].isEmpty()) {
                                fills = true;
                                break;
                            }
                        }
                        // With addGroup the group name is always appended below, so the contact
                        // counts as updated.
                        if (!fills && m_options.addGroup)
                            fills = true;
                        Contact c = stored;
                        c.ragsoc = name;
                        // Starts after the name, which is set above. It skips the group, which is
                        // combined separately: an empty stored group takes the file's value,
                        // otherwise only the added group name is appended.
                        for (int t = TCompany; t < kImportTargets; ++t) {
                            if (t == TGroup)
                                continue;
                            if ((stored.*kTargetMember[t]).isEmpty())
                                c.*kTargetMember[t] = values[t];
                        }
                        if (stored.gruppo.isEmpty())
                            c.gruppo = values[TGroup];
                        else if (m_options.addGroup)
                            c.gruppo = stored.gruppo + QLatin1Char(' ') + m_options.groupName;
                        if (extra && !extra->photoFile.isEmpty() && stored.foto.isEmpty())
                            c.foto = extra->photoFile;
                        update(matches.first(), c);
                        if (fills) {
                            ++report.updated;
                            ++report.counter;
                        } else {
                            ++report.unchanged;
                        }
                    } else {
                        ++report.unchanged;
                    }
                    break;
                case ImportMode::CreateNew:
                    break;
                }
            }
            // Rows skipped with continue do not count toward the batch size.
            if (write && ++inBatch >= kBatch)
                commit();
        }
        // Commits the final, partial batch, including after a stop or a short row.
        commit();
    } catch (...) {
        // The batch under way is rolled back: its pictures go too, the committed ones stay
        // and can still be undone.
        batch.reset();
        // When even the snapshot fails, the undo data is dropped altogether before the error is
        // rethrown.
        for (const QString &p : std::as_const(pending.pictures))
            QFile::remove(p);
        try {
            recordAfter();
        } catch (const StoreError &) {
            m_undo = {};
        }
        throw;
    }
    // Snapshots the rows after the last commit; canUndoImport compares against this.
    if (write)
        recordAfter();
    return report;
}

// Reads the recorded rows again by key and allows an undo only if they equal the snapshot taken at
// the end of the run.
bool canUndoImport(Database &db, const ImportUndo &undo)
{
    std::vector<qint64> keys;
    keys.reserve(undo.after.size());
    for (const Contact &c : undo.after)
        keys.push_back(c.codcon);
    const std::vector<Contact> now = contactsByKey(db, keys);
    return now == undo.after;
}

namespace {

// Builds the comma-separated keys for an IN clause.
QString keyList(const std::vector<qint64> &keys)
{
    QStringList list;
    list.reserve(qsizetype(keys.size()));
    for (qint64 k : keys)
        list << QString::number(k);
    return list.join(QLatin1Char(','));
}

} // namespace

// Deletes inserted contacts and their birthdays, restores earlier values and re-inserts deleted
// rows with their original codcon, all in one transaction. Picture files are removed only after
// the commit succeeds.
void undoImport(Database &db, const ImportUndo &undo)
{
    Transaction transaction(db);
    // The empty checks avoid an "IN ()" clause.
    if (!undo.inserted.empty())
        db.exec(QStringLiteral("DELETE FROM VNcon63 WHERE codcon IN (") + keyList(undo.inserted)
            + QLatin1Char(')'));
    if (!undo.birthdays.empty())
        db.exec(QStringLiteral("DELETE FROM VNarc66 WHERE codimp IN (") + keyList(undo.birthdays)
            + QLatin1Char(')'));
    for (const Contact &c : undo.before)
        updateContact(db, c);
    for (const Contact &c : undo.deleted) {
        SqlParams values { { QStringLiteral("codcon"), c.codcon } };
        const SqlParams rest = contactValues(c);
        values.insert(values.end(), rest.begin(), rest.end());
        db.insert(kTable, values);
    }
    transaction.commit();
    for (const QString &p : undo.pictures)
        QFile::remove(p);
}

// Without a year, the date moves to the current year; if that day does not exist, as with 29
// February 1992 in 2023, the original date is kept. Both times are blank, and the first non-empty
// e-mail address becomes a mailto attachment.
qint64 insertLinkedBirthday(Database &db, const Contact &c, const QDate &date, bool withYear,
    const QDate &today, const Regional &regional)
{
    agenda::EditorInput in;
    in.kind = AppointmentKind::Yearly;
    in.start = date;
    if (!withYear) {
        const QDate thisYear(today.year(), date.month(), date.day());
        if (thisYear.isValid())
            in.start = thisYear;
    }
    in.dayMonth = agenda::dayMonthText(in.start, regional);
    in.from = agenda::blankTime(regional.timeSeparator);
    in.to = in.from;
    in.id = QStringLiteral("Compleanno di ") + c.ragsoc;
    in.ricerca = c.ragsoc;
    const QStringList mails = nonEmptyEntries(c.email);
    if (!mails.isEmpty())
        in.allegato = mailtoAddress(mails.first());
    in.yearCount = withYear;
    in.linkedContact = c.codcon;
    return agenda::insertAppointment(db, in, today, regional.timeSeparator);
}

// Characters other than letters and digits become '_'; an empty result becomes "contatto", and the
// suffix defaults to jpg. Example: "Bar Centrale" with Bar_Centrale.jpg already present gives
// Bar_Centrale-2.jpg.
QString freePictureName(const QString &folder, const QString &contactName, const QString &suffix)
{
    QString base;
    for (QChar c : contactName.trimmed())
        base += c.isLetterOrNumber() ? c : QLatin1Char('_');
    if (base.isEmpty())
        base = QStringLiteral("contatto");
    const QString ext = suffix.isEmpty() ? QStringLiteral("jpg") : suffix;
    const QDir dir(folder);
    QString name = base + QLatin1Char('.') + ext;
    for (int n = 2; dir.exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n) + QLatin1Char('.') + ext;
    return name;
}

} // namespace vellamora::contacts
