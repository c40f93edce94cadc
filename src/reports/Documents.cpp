/*
 * Assembles the five report documents from store reads. Each builder writes an upper-cased title
 * and a blank line, then reads its rows through the agenda, contacts or notes queries. It appends
 * one plain line per appointment, contact or task, with headings for days or initials and italic
 * note lines where asked. Nothing here catches an exception from a query, so it passes up to the
 * caller.
 */
#include "reports/Documents.h"

#include "agenda/AgendaQuery.h"
#include "common/DatePicture.h"

namespace vellamora::reports {

namespace {

const QString kDayMonthYear = QStringLiteral("d-mm-yyyy");
const QString kLongDate = QStringLiteral("d mmmm yyyy");

// The note goes below its line as italic paragraphs, only when notes are asked for and the note
// has text.
void addAppointment(Document &doc, const Appointment &a, bool notes, const QString &prefix = {})
{
    doc.addLine(prefix + appointmentLine(a));
    if (notes && !a.note.isEmpty())
        doc.addNote(a.note);
}

// The kind as an index into the options' kinds array (one-shot, yearly, monthly, weekly), or -1
// when the appointment has no kind.
int kindIndex(const Appointment &a)
{
    const auto kind = a.kind();
    return kind ? int(*kind) : -1;
}

} // namespace

QString timePiece(const QString &time)
{
    return agenda::isBlankTime(time) ? QStringLiteral("__.__") : time;
}

QString appointmentLine(const Appointment &a)
{
    // A blank start with end "10.30" gives "__.__ - 10.30" followed by three blanks and the
    // description.
    return timePiece(a.orario) + QStringLiteral(" - ") + timePiece(a.orario2) + QStringLiteral("   ") + a.id;
}

// ---------------------------------------------------------------- agenda of a span

QString agendaTitle(const QDate &first, const QDate &last)
{
    const Regional regional = Regional::italian(); // "d-mm-yyyy" uses no names
    if (first == last)
        return QStringLiteral("Impegni del ") + formatDatePicture(first, kDayMonthYear, regional);
    return QStringLiteral("Impegni dal ") + formatDatePicture(first, kDayMonthYear, regional)
        + QStringLiteral(" al ") + formatDatePicture(last, kDayMonthYear, regional);
}

Document agendaDocument(Database &db, const AgendaDocumentOptions &options, const Regional &regional)
{
    Document doc;
    doc.addTitle(agendaTitle(options.first, options.last).toUpper());
    doc.addLine();
    // Both ends are included; when first is after last no day is read and only the title and a
    // blank line remain.
    for (QDate day = options.first; day <= options.last; day = day.addDays(1)) {
        const auto rows
            = agenda::readAgenda(db, agenda::Variant::DayAgenda, day, regional, options.suspended);
        bool headed = false;
        // A day's heading is written at most once: before its first kept appointment, or at once
        // when free days are asked for. So a day whose rows are all filtered out gets no heading
        // unless freeDays is set.
        auto heading = [&] {
            if (headed)
                return;
            doc.addLine();
            doc.addHeading(formatDatePicture(day, options.dayPicture, regional));
            headed = true;
        };
        if (options.freeDays)
            heading();
        for (const Appointment &a : rows) {
            // A row is dropped as done only when it is both done on this day and marked done; with
            // the done option set, neither check runs.
            if (!options.done && a.isDoneOn(day) && a.isMarkedDone())
                continue;
            const int kind = kindIndex(a);
            // Rows without a kind, or of a kind left unticked, are skipped.
            if (kind < 0 || !options.kinds[size_t(kind)])
                continue;
            heading();
            addAppointment(doc, a, options.notes);
        }
    }
    return doc;
}

// ---------------------------------------------------------------- list of one kind

QString sectionName(AppointmentKind kind)
{
    return pickByKind(kind, QStringLiteral("Giornalieri"), QStringLiteral("Annuali"),
        QStringLiteral("Mensili"), QStringLiteral("Settimanali"));
}

Document kindListDocument(
    Database &db, const agenda::ListFilter &filter, const KindListOptions &options, const Regional &regional)
{
    Document doc;
    doc.addTitle(sectionName(filter.kind).toUpper());
    doc.addLine();
    // The date before each line depends on the kind: one-shot and yearly dates use the caller's
    // pictures, monthly ones "dd" and weekly ones "dddd".
    const QString picture = pickByKind(
        filter.kind, options.shotPicture, options.yearPicture, QStringLiteral("dd"), QStringLiteral("dddd"));
    // Selection and order come from the page's filter; done and suspended rows are then dropped
    // here unless their options are set.
    const agenda::ListStatement list = agenda::buildList(filter);
    for (const Appointment &a : agenda::readAppointments(db, list.sql, list.params)) {
        if (!options.done && a.isMarkedDone())
            continue;
        if (!options.suspended && a.isSuspended())
            continue;
        addAppointment(
            doc, a, options.notes, formatDatePicture(a.datefull, picture, regional) + QStringLiteral(": "));
    }
    return doc;
}

// ---------------------------------------------------------------- plan of a week

QDate mondayOf(const QDate &date)
{
    // dayOfWeek is 1 for Monday and 7 for Sunday. A Thursday gives 1 - 4 = -3, three days back,
    // and a Monday gives 0.
    return date.addDays(1 - date.dayOfWeek());
}

Document weekDocument(
    Database &db, const QDate &date, const WeekDocumentOptions &options, const Regional &regional)
{
    const QDate monday = mondayOf(date);
    const QString longDay = QStringLiteral("dddd, d mmmm yyyy");
    Document doc;
    doc.addTitle(kWeekDocumentName.toUpper());
    doc.addTitle((formatDatePicture(monday, longDay, regional) + QStringLiteral(" - ")
        + formatDatePicture(monday.addDays(6), longDay, regional))
                     .toUpper());
    doc.addLine();
    doc.addLine();
    for (int i = 0; i < 7; ++i) {
        // An unticked day is left out with its heading. A ticked day gets its heading even with no
        // appointments, and ends with a blank line.
        if (!options.days[size_t(i)])
            continue;
        const QDate day = monday.addDays(i);
        doc.addHeading(formatDatePicture(day, QStringLiteral("dddd"), regional));
        for (const Appointment &a :
            agenda::readAgenda(db, agenda::Variant::DayAgenda, day, regional, options.suspended))
            addAppointment(doc, a, options.notes);
        doc.addLine();
    }
    return doc;
}

// ---------------------------------------------------------------- address book

QString contactsDocumentName(const QString &group)
{
    return group.isEmpty() ? QStringLiteral("Contatti") : group;
}

QString contactLine(const Contact &c, const ContactFields &f)
{
    QString line = c.ragsoc;
    // A field is appended with its caption only when ticked and not empty, so with nothing ticked
    // the line is just the name.
    auto add = [&line](bool ticked, const char *caption, const QString &value) {
        if (ticked && !value.isEmpty())
            line += QString::fromUtf8(caption) + value;
    };
    add(f.company, " - Società: ", c.company);
    add(f.tel, " - Tel.: ", c.tel);
    add(f.mobile, " - Cell.: ", c.mobile);
    add(f.skype, " - Skype: ", c.skype);
    add(f.fax, " - Fax: ", c.fax);
    add(f.email, " - E-mail: ", c.email);
    add(f.web, " - Sito: ", c.site);
    // Address and note may span lines; they are run together so each contact stays on one line.
    add(f.address, " - Indirizzo: ", c.indirizzo.isEmpty() ? QString() : joinedMemoText(c.indirizzo));
    add(f.group, " - Gruppo: ", c.gruppo);
    add(f.note, " - Note: ", c.note.isEmpty() ? QString() : joinedMemoText(c.note));
    return line;
}

Document contactsDocument(Database &db, const contacts::ContactFilter &filter, const QString &name,
    const ContactFields &fields, const QDate &today, const Regional &regional)
{
    Document doc;
    doc.addTitle((QStringLiteral("rubrica ") + name + QStringLiteral(" aggiornata al ")
        + formatDatePicture(today, kLongDate, regional))
                     .toUpper());
    doc.addLine();
    doc.addHeading({});
    bool first = true;
    QString initial;
    for (const Contact &c : contacts::contactsByKey(db, contacts::contactKeys(db, filter))) {
        // Contacts are grouped by the upper-cased first character of the name, in the order the
        // keys give, and a heading starts whenever it changes. The first flag gives the first
        // contact its heading even when an empty name makes its letter equal the empty initial.
        const QString letter = c.ragsoc.left(1).toUpper();
        if (first || letter != initial) {
            doc.addLine();
            doc.addHeading(letter);
            initial = letter;
            first = false;
        }
        doc.addLine(contactLine(c, fields));
    }
    return doc;
}

// ---------------------------------------------------------------- to-do list

QString toDoDocumentName(const QDate &today)
{
    return QStringLiteral("Lista aggiornata al ")
        + formatDatePicture(today, kDayMonthYear, Regional::italian());
}

QString taskLine(const notes::Task &task, const ToDoDocumentOptions &options)
{
    // Both boxes are five characters wide, so the descriptions line up.
    QString line = (task.isDone() ? QStringLiteral("[ X ]  ") : QStringLiteral("[   ]  ")) + task.id;
    if (options.priority)
        line += QStringLiteral(" - Priorità: ") + notes::numberText(task.priority);
    if (options.percent)
        line += QStringLiteral(" - Completo: ") + notes::numberText(task.percento) + QLatin1Char('%');
    if (options.notes && task.hasNote())
        line += QStringLiteral(" - Note: ") + joinedMemoText(task.note);
    return line;
}

Document toDoDocument(Database &db, const notes::ToDoFilter &filter, const ToDoDocumentOptions &options,
    const QDate &today, const Regional &regional)
{
    Document doc;
    doc.addTitle(
        (QStringLiteral("Lista aggiornata al ") + formatDatePicture(today, kLongDate, regional)).toUpper());
    doc.addLine();
    for (const notes::Task &t : notes::tasksByKey(db, notes::toDoKeys(db, filter))) {
        if (t.isDone() && !options.done)
            continue;
        doc.addLine(taskLine(t, options));
    }
    return doc;
}

} // namespace vellamora::reports
