#pragma once
// The five generated documents: the agenda of a span of days, the list of one appointment
// kind, the plan of a week, the address book and the to-do list. Each is read from the
// store as the page it comes from shows it, and assembled line by line.
#include "agenda/AppointmentList.h"
#include "contacts/ContactList.h"
#include "notes/ToDoList.h"
#include "reports/Document.h"

#include <array>

namespace vellamora::reports {

// The time piece: a time as stored, the blank time as "__.__".
QString timePiece(const QString &time);
// start + " - " + end + three blanks + description.
QString appointmentLine(const Appointment &a);

// "Impegni del 5-12-2026" for one day, "Impegni dal 1-12-2026 al 5-12-2026" for a span.
QString agendaTitle(const QDate &first, const QDate &last);

struct AgendaDocumentOptions
{
    QDate first;
    QDate last;
    // The kinds included, in the order one-shot, yearly, monthly, weekly.
    std::array<bool, 4> kinds { true, true, true, true };
    bool freeDays = false; // days without appointments get their heading
    bool notes = false;
    bool suspended = false; // the day agenda lists suspended appointments
    bool done = false; // appointments done on the day are written
    QString dayPicture; // the heading of a day: the one-shot date format
};
// The agenda of the days from first to last, both included.
Document agendaDocument(Database &db, const AgendaDocumentOptions &options, const Regional &regional);

// "Giornalieri", "Annuali", "Mensili", "Settimanali".
QString sectionName(AppointmentKind kind);
struct KindListOptions
{
    bool done = false;
    bool notes = false;
    bool suspended = false;
    QString shotPicture; // dates of one-shot appointments
    QString yearPicture; // dates of yearly appointments
};
// The list of a kind as its page selects it (search, filters and order of `filter`).
Document kindListDocument(
    Database &db, const agenda::ListFilter &filter, const KindListOptions &options, const Regional &regional);

inline const QString kWeekDocumentName = QStringLiteral("Impegni settimanali");
// The Monday of the week holding `date`.
QDate mondayOf(const QDate &date);
struct WeekDocumentOptions
{
    std::array<bool, 7> days { true, true, true, true, true, true, false }; // Monday .. Sunday
    bool notes = false;
    bool suspended = false; // as the agenda page shows them
};
// The plan of the week holding `date`, day by day.
Document weekDocument(
    Database &db, const QDate &date, const WeekDocumentOptions &options, const Regional &regional);

// The fields written after a contact's name, each when ticked and not empty.
struct ContactFields
{
    bool company = false;
    bool tel = false;
    bool mobile = false;
    bool skype = false;
    bool fax = false;
    bool email = false;
    bool web = false;
    bool address = false;
    bool group = false;
    bool note = false;
};
// The name of the address book: the group shown, or "Contatti" without one.
QString contactsDocumentName(const QString &group);
// The contact's line: the name and the ticked fields.
QString contactLine(const Contact &c, const ContactFields &fields);
// The contacts the page lists (`filter`), under their initials, titled with `name`.
Document contactsDocument(Database &db, const contacts::ContactFilter &filter, const QString &name,
    const ContactFields &fields, const QDate &today, const Regional &regional);

// "Lista aggiornata al 5-12-2026".
QString toDoDocumentName(const QDate &today);
struct ToDoDocumentOptions
{
    bool done = false;
    bool notes = false;
    bool priority = false;
    bool percent = false;
};
QString taskLine(const notes::Task &task, const ToDoDocumentOptions &options);
// The tasks the page lists (`filter`).
Document toDoDocument(Database &db, const notes::ToDoFilter &filter, const ToDoDocumentOptions &options,
    const QDate &today, const Regional &regional);

} // namespace vellamora::reports
