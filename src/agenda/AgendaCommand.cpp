/*
 * Implements the command-line agenda reader: it parses and checks the arguments, finds the working
 * folder and its database file, opens it read-only and returns a CommandOutput holding an exit
 * code, the standard output and the error text. Checks run in a fixed order: unknown options,
 * help, stray words, repeated options, date, days, the --tsv/--ics clash, the year limit, the
 * folder and then the file. Only then is the store read, as iCalendar, as tab-separated lines or
 * as plain text day by day. Store errors become messages chosen by their cause, and each failure
 * returns exit code 2.
 */
#include "agenda/AgendaCommand.h"

#include "agenda/AgendaQuery.h"
#include "agenda/ICalendar.h"
#include "common/DatePicture.h"
#include "common/WorkingFolder.h"
#include "store/Database.h"
#include "store/OpenDatabase.h"
#include "store/RestoreCheck.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace vellamora::agenda {

namespace {

// Upper bound for --days, checked together with the lower bound of 1 and repeated in the message
// text.
constexpr int kMaxDays = 366;
// A month of agendas over a large table reads each page once.
constexpr int kCacheKiB = 64 * 1024;

// Returned on the standard output with exit code 0 when --help is given; this check comes before
// every other check except the parse itself.
const QString kHelp = QStringLiteral(
    "Uso: vellamora-agenda [--folder CARTELLA] [--date AAAA-MM-GG] [--days N] [--tsv | --ics] [--help]\n"
    "Stampa gli impegni del giorno (sospesi esclusi) letti dall'archivio di Vellamora.\n"
    "\n"
    "  --folder CARTELLA  cartella di lavoro da leggere (predefinita: quella del programma,\n"
    "                     o quella indicata da Net.txt)\n"
    "  --date AAAA-MM-GG  primo giorno (predefinito: oggi)\n"
    "  --days N           numero di giorni, da 1 a 366 (predefinito: 1)\n"
    "  --tsv              una riga per impegno, campi separati da tabulazioni:\n"
    "                     data, codimp, flag, orario, orario2, id\n"
    "  --ics              gli impegni in formato iCalendar, ognuno una volta con la sua\n"
    "                     ricorrenza (sospesi esclusi); con --date o --days solo quelli\n"
    "                     che capitano almeno una volta nei giorni indicati\n"
    "  --help             mostra questo aiuto\n");

// Exit code 2, nothing on the standard output, and the sentence with a trailing newline as the
// error text.
CommandOutput failure(const QString &sentence)
{
    return { 2, {}, sentence + QLatin1Char('\n') };
}

// A field of the tab-separated output stays on its line and in its column.
QString tsvField(const QString &text)
{
    // Each tab, line feed or carriage return becomes one space, so "a\tb" gives "a b" and the
    // field count per line stays at six.
    QString out = text;
    for (QChar &c : out) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return out;
}

QString plainTime(const QString &time)
{
    // A blank time gives five spaces; any other is padded on the right to five, so "9:00" becomes
    // "9:00 ". Longer text is kept whole, not cut.
    return isBlankTime(time) ? QString(5, QLatin1Char(' ')) : time.leftJustified(5);
}

QString plainLine(const Appointment &a)
{
    QString line = QStringLiteral("  ") + plainTime(a.orario);
    // With no end time, eight spaces stand in for " - " plus a five-wide time, so the descriptions
    // keep one column.
    line
        += isBlankTime(a.orario2) ? QStringLiteral("        ") : QStringLiteral(" - ") + plainTime(a.orario2);
    QString description = a.id;
    // Line breaks inside the description become spaces, so each appointment stays on one output
    // line.
    description.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line + QStringLiteral("  ") + description;
}

// Every appointment once, suspended ones left out; with a span, only those that occur in it
// at least once (a nag-marked one occurs every day from its date).
QString icsOutput(
    Database &db, const QString &folder, const QDate &from, const QDate &to, const Regional &regional)
{
    // Ordered by codimp, so the export order is the same from run to run.
    std::vector<Appointment> rows
        = readAppointments(db, QStringLiteral("SELECT * FROM VNarc66 ORDER BY codimp"));
    // An invalid from means no span was asked for, and every row read is kept.
    if (from.isValid()) {
        std::erase_if(rows, [&](const Appointment &a) {
            // A row written as a single event is dropped only when it has no date or its date is
            // after the last day; a date before the first day keeps it.
            if (writtenAsSingleEvent(a))
                return !a.datefull.isValid() || a.datefull > to;
            // Any other row is kept only if its recurrence has an occurrence between from and to.
            return !recurrenceOf(a, regional).firstOnOrAfter(from, to).isValid();
        });
    }
    IcsExportOptions options;
    // The working folder seeds the event identifiers.
    options.uidSeed = folder;
    return QString::fromUtf8(exportIcs(rows, regional, options).text);
}

} // namespace

// Starts from the computed default folder. If the redirection file opens and its first trimmed
// line names an existing directory, that directory is returned with a trailing slash added;
// otherwise the default is returned.
QString commandDefaultFolder(const QString &programFolder, const QString &logonName)
{
    const QString folder = computeDefaultWorkingFolder(programFolder, logonName).path;
    QFile net(redirectionFile(folder));
    if (!net.open(QIODevice::ReadOnly | QIODevice::Text))
        return folder;
    const QString line = QString::fromUtf8(net.readLine()).trimmed();
    if (line.isEmpty() || !QFileInfo(line).isDir())
        return folder;
    return line.endsWith(QLatin1Char('/')) ? line : line + QLatin1Char('/');
}

CommandOutput runAgendaCommand(const QStringList &arguments, const QString &programFolder,
    const QString &logonName, const QDate &today, const Regional &regional)
{
    QCommandLineParser parser;
    // Lets "-folder" work the same as "--folder".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Giving a value name makes folder, date and days options that take a value.
    const QCommandLineOption folderOption(QStringLiteral("folder"), QString(), QStringLiteral("folder"));
    const QCommandLineOption dateOption(QStringLiteral("date"), QString(), QStringLiteral("date"));
    const QCommandLineOption daysOption(QStringLiteral("days"), QString(), QStringLiteral("days"));
    const QCommandLineOption tsvOption(QStringLiteral("tsv"));
    const QCommandLineOption icsOption(QStringLiteral("ics"));
    const QCommandLineOption helpOption(QStringLiteral("help"));
    parser.addOptions({ folderOption, dateOption, daysOption, tsvOption, icsOption, helpOption });

    // The first unknown option name is reported. If there is none, the failure is treated as an
    // option given without its value.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return failure(QStringLiteral("Argomento non valido: l'opzione \"") + unknown.first()
                + QStringLiteral("\" non esiste (vedi --help)."));
        return failure(QStringLiteral("Argomento non valido: manca il valore di un'opzione (vedi --help)."));
    }
    if (parser.isSet(helpOption))
        return { 0, kHelp, {} };
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("Argomento non valido: \"") + parser.positionalArguments().first()
            + QStringLiteral("\" (vedi --help)."));
    // A repeated option is rejected, not resolved to the last value.
    for (const QCommandLineOption *option : { &folderOption, &dateOption, &daysOption }) {
        if (parser.values(*option).size() > 1)
            return failure(QStringLiteral("Argomento non valido: --") + option->names().first()
                + QStringLiteral(" indicato più volte."));
    }

    QDate first = today;
    if (parser.isSet(dateOption)) {
        // The pattern requires exactly 4-2-2 digits, so "2026-2-5" is rejected. fromString then
        // rejects dates that do not exist, such as "2026-02-30".
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString text = parser.value(dateOption);
        first = iso.match(text).hasMatch() ? QDate::fromString(text, Qt::ISODate) : QDate();
        if (!first.isValid())
            return failure(QStringLiteral("Argomento non valido: la data \"") + text
                + QStringLiteral("\" non è una data AAAA-MM-GG."));
    }
    int days = 1;
    if (parser.isSet(daysOption)) {
        bool ok = false;
        days = parser.value(daysOption).toInt(&ok);
        if (!ok || days < 1 || days > kMaxDays)
            return failure(QStringLiteral("Argomento non valido: il numero di giorni \"")
                + parser.value(daysOption) + QStringLiteral("\" deve essere tra 1 e 366."));
    }
    const bool tsv = parser.isSet(tsvOption);
    const bool ics = parser.isSet(icsOption);
    if (tsv && ics)
        return failure(QStringLiteral("Argomento non valido: --tsv e --ics non vanno insieme."));
    // A span exists when either option is given. It only narrows the --ics output; the day lists
    // always cover first plus days.
    const bool span = parser.isSet(dateOption) || parser.isSet(daysOption);
    // Checks the last requested day: a date of 9999-12-31 with --days 2 fails here.
    if (first.addDays(days - 1).year() > 9999)
        return failure(QStringLiteral("Argomento non valido: i giorni richiesti vanno oltre l'anno 9999."));

    // Only a folder given by the option is checked as a directory. A default folder that does not
    // exist fails below, at the check for the database file.
    QString folder = parser.isSet(folderOption) ? parser.value(folderOption)
                                                : commandDefaultFolder(programFolder, logonName);
    if (parser.isSet(folderOption) && !QFileInfo(folder).isDir())
        return failure(
            QStringLiteral("La cartella di lavoro \"") + folder + QStringLiteral("\" non esiste."));
    const QString file = databaseFile(folder);
    if (!QFileInfo(file).isFile())
        return failure(QStringLiteral("Nessun archivio di Vellamora nella cartella \"")
            + QDir::cleanPath(folder) + QStringLiteral("\"."));

    CommandOutput result;
    try {
        Database db;
        // Read-only, with a larger page cache for multi-day reads.
        db.open(file, Database::Access::ReadOnly);
        db.setCacheSize(kCacheKiB);
        if (!db.tableExists(QStringLiteral("VNarc66")))
            return failure(QStringLiteral("Il file \"") + file
                + QStringLiteral("\" non è un archivio di Vellamora: manca la tabella degli impegni."));
        if (ics) {
            // Without a span, an invalid from date is passed, so every appointment that is not
            // suspended is exported.
            result.out = icsOutput(db, folder, span ? first : QDate(), first.addDays(days - 1), regional);
            return result;
        }
        for (int i = 0; i < days; ++i) {
            const QDate date = first.addDays(i);
            const std::vector<Appointment> rows = readAgenda(db, Variant::DayAgenda, date, regional);
            if (tsv) {
                const QString day = date.toString(Qt::ISODate);
                for (const Appointment &a : rows) {
                    result.out += day + QLatin1Char('\t') + QString::number(a.codimp) + QLatin1Char('\t')
                        + tsvField(a.flag) + QLatin1Char('\t') + tsvField(a.orario) + QLatin1Char('\t')
                        + tsvField(a.orario2) + QLatin1Char('\t') + tsvField(a.id) + QLatin1Char('\n');
                }
                // Tab-separated output has no day headings and writes nothing for an empty day.
                continue;
            }
            // A blank line separates each day from the one before.
            if (i > 0)
                result.out += QLatin1Char('\n');
            result.out
                += formatDatePicture(date, QStringLiteral("dddd d mmmm yyyy"), regional) + QLatin1Char('\n');
            if (rows.empty())
                result.out += QStringLiteral("  (nessun impegno)\n");
            for (const Appointment &a : rows)
                result.out += plainLine(a) + QLatin1Char('\n');
        }
    } catch (const StoreError &e) {
        // Waiting the busy timeout out means a writer holds the file; a journal left
        // beside it without one means a writer stopped half-way, and only a program that
        // may write (Vellamora itself) can play it back.
        if (e.text().contains(QLatin1String("database is locked")))
            return failure(QStringLiteral("L'archivio \"") + file
                + QStringLiteral(
                    "\" è in uso da un altro programma che ci sta scrivendo: riprova tra poco."));
        // The journal is looked for only after the lock message failed to match, and only a
        // non-empty journal counts.
        const QFileInfo journal(journalFile(file));
        if (journal.exists() && journal.size() > 0)
            return failure(QStringLiteral("L'archivio \"") + file
                + QStringLiteral("\" è rimasto a metà di una scrittura: avvia Vellamora una volta per "
                                 "recuperarlo, poi riprova."));
        // Any other store error is passed on with its text trimmed.
        return failure(QStringLiteral("Il file \"") + file
            + QStringLiteral("\" non è un archivio leggibile: ") + e.text().trimmed() + QLatin1Char('.'));
    }
    return result;
}

} // namespace vellamora::agenda
