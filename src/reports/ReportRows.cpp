/*
 * Turns each list's model into report rows. rowsOf asks a text function for every row and layout
 * column in turn, and the four public functions differ only in where that text comes from.
 * Appointment lists reuse the grid's cell texts through a column map built once per call.
 */
#include "reports/ReportRows.h"

#include "agenda/AppointmentListModel.h"
#include "contacts/ContactListModel.h"
#include "notes/ToDoListModel.h"

namespace vellamora::reports {

namespace {

// `count` rows, each the `text` of its row for every column (its index and field).
template<typename Text> std::vector<QStringList> rowsOf(const ReportLayout &layout, int count, Text text)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        QStringList row;
        row.reserve(qsizetype(layout.columns.size()));
        for (size_t c = 0; c < layout.columns.size(); ++c)
            row.append(text(r, c, layout.columns[c].field));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::vector<QStringList> appointmentListRows(
    const ReportLayout &layout, const agenda::AppointmentListModel &model)
{
    const auto &columns = agenda::AppointmentListModel::columnsOf(model.kind());
    std::vector<int> gridColumn;
    // Each report column maps to the grid column with the same field, or to -1. With duplicate
    // fields the last match is kept, since the loop never stops early.
    for (const ReportColumn &c : layout.columns) {
        int found = -1;
        for (size_t g = 0; g < columns.size(); ++g)
            if (columns[g].field == c.field)
                found = int(g);
        // The one-shot date ("datefull") is the grid's first column, shown in its picture.
        if (found < 0 && c.field == QLatin1String("datefull"))
            found = 0;
        gridColumn.push_back(found);
    }
    return rowsOf(layout, model.rowCount(), [&](int r, size_t c, const QString &field) {
        // The note comes whole from the appointment, not from the grid's cell.
        if (field == QLatin1String("note"))
            return model.appointment(r).note;
        // Columns with no grid counterpart print empty.
        return gridColumn[c] < 0 ? QString() : model.cellText(r, gridColumn[c]);
    });
}

std::vector<QStringList> agendaRows(const ReportLayout &layout, const std::vector<Appointment> &agenda)
{
    return rowsOf(layout, int(agenda.size()), [&](int r, size_t, const QString &field) {
        const Appointment &a = agenda[size_t(r)];
        if (field == QLatin1String("orario"))
            return a.orario;
        if (field == QLatin1String("orario2"))
            return a.orario2;
        // Any field other than the two times and id gives the note.
        return field == QLatin1String("id") ? a.id : a.note;
    });
}

std::vector<QStringList> contactRows(const ReportLayout &layout, const contacts::ContactListModel &model)
{
    return rowsOf(layout, model.rowCount(),
        [&](int r, size_t, const QString &field) { return contacts::fieldText(model.contact(r), field); });
}

std::vector<QStringList> taskRows(const ReportLayout &layout, const notes::ToDoListModel &model)
{
    return rowsOf(layout, model.rowCount(), [&](int r, size_t, const QString &field) {
        const notes::Task &task = model.task(r);
        // Every field other than id gives the task's note.
        return field == QLatin1String("id") ? task.id : task.note;
    });
}

} // namespace vellamora::reports
