#pragma once
// The to-do list ("Lista"): the task row of VNtod63, the list statement with its search,
// state filter, group and the eight orders, the changes made from the page and the
// dialogs, and the comma-separated export.
#include "store/Database.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

namespace vellamora::notes {

// The done flag of a task: "Yes" or "No".
inline const QString kTaskDone = QStringLiteral("Yes");
inline const QString kTaskOpen = QStringLiteral("No");

// Limits of the editors.
constexpr int kDefaultPriority = 5;
constexpr int kMinPriority = 1;
constexpr int kMaxPriority = 99;

struct Task
{
    qint64 codtod = 0;
    QString id;
    QString note;
    double priority = kDefaultPriority;
    QString flag = kTaskOpen;
    double percento = 0;
    QString allegato;
    QString ricerca;
    QString gruppo;

    bool isDone() const { return flag == kTaskDone; }
    bool hasNote() const { return !note.isEmpty(); }
};

// The search field ("Descrizione", "Note") and the state filter ("Tutti", "Svolti",
// "Incompleti"), in the order of their boxes.
enum class ToDoField { Description, Note };
enum class ToDoState { All, Done, Open };

// The orders of the "Ordine" menu, in its order.
enum class ToDoOrder {
    PriorityAsc,
    PriorityDesc,
    PercentAsc,
    PercentDesc,
    AlphaAsc,
    AlphaDesc,
    InsertAsc,
    InsertDesc
};
struct ToDoOrderItem
{
    ToDoOrder order;
    const char *caption; // "Priorità ASC", ...
    const char *clause; // " ORDER BY Priority , id", ...
};
const std::vector<ToDoOrderItem> &toDoOrders();
QString orderClause(ToDoOrder order);

// What the page asks for. The search and group texts are bound, never pasted: a quote is
// looked for like any other character; % and _ keep their wildcard meaning.
struct ToDoFilter
{
    ToDoField field = ToDoField::Description;
    QString text;
    ToDoState state = ToDoState::All;
    QString group;
    ToDoOrder order = ToDoOrder::PriorityDesc;
};

struct ToDoStatement
{
    QString sql;
    SqlParams params;
};
// The SELECT of the list; `columns` is what it selects ("*", or "codtod" for the keys).
ToDoStatement buildToDoList(const ToDoFilter &filter, const QString &columns = QStringLiteral("*"));

// The keys of the list in its order.
std::vector<qint64> toDoKeys(Database &db, const ToDoFilter &filter);
// The tasks of the keys, in their order; a key no longer in the table gives a task of key 0.
std::vector<Task> tasksByKey(Database &db, const std::vector<qint64> &keys);
std::optional<Task> taskByKey(Database &db, qint64 key);

// A number as the list shows and exports it: without decimals when whole.
QString numberText(double value);
// A stored number as the editors and the gauge show it: rounded, kept within their limits.
int wholeNumber(double value, int low, int high);

// What a dialog saves. The description's first letter is upper-cased; a new task is
// not done, at 0 %.
struct TaskInput
{
    QString id;
    QString note;
    int priority = kDefaultPriority;
    QString allegato;
    QString ricerca;
    QString gruppo;
    bool done = false; // modify
    int percento = 0; // modify
};
qint64 insertTask(Database &db, const TaskInput &input);
void updateTask(Database &db, qint64 codtod, const TaskInput &input);
// "Compito svolto si/no": an open task becomes done at 100 %, a done one open at 0 %.
void toggleDone(Database &db, const Task &task);
void deleteTask(Database &db, qint64 codtod);
// A copy with priority and percentage as whole numbers and without group; returns its key.
qint64 duplicateTask(Database &db, const Task &task);

// The export "Da-Fare.csv".
inline const QString kToDoExportName = QStringLiteral("Da-Fare.csv");
inline const QString kToDoExportCaption = QStringLiteral("Esporta lista");
// The header "DESCRIZIONE,PRIOR,COMPLETO,NOTE", then per task its description, priority,
// percentage and notes (line breaks as blanks), quoted where needed, CR LF, UTF-8.
QByteArray toDoExportText(const std::vector<Task> &tasks);

} // namespace vellamora::notes
