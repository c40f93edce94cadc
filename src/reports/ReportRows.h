#pragma once
// The rows of a report: the texts of a page's list for the layout's columns, read from
// the list's model in the order the page shows them.
#include "agenda/Appointment.h"
#include "reports/ReportLayout.h"

#include <QtCore/QStringList>
#include <vector>

namespace vellamora {
namespace agenda {
class AppointmentListModel;
}
namespace contacts {
class ContactListModel;
}
namespace notes {
class ToDoListModel;
}
} // namespace vellamora

namespace vellamora::reports {

// An appointment list: the cells as the grid shows them (its date picture), the notes whole.
std::vector<QStringList> appointmentListRows(
    const ReportLayout &layout, const agenda::AppointmentListModel &model);
// The day agenda's rows.
std::vector<QStringList> agendaRows(const ReportLayout &layout, const std::vector<Appointment> &agenda);
std::vector<QStringList> contactRows(const ReportLayout &layout, const contacts::ContactListModel &model);
std::vector<QStringList> taskRows(const ReportLayout &layout, const notes::ToDoListModel &model);

} // namespace vellamora::reports
