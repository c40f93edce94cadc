#pragma once
// The main window over a database of appointments, its agenda page at hand.
#include "AgendaFixture.h"
#include "MainFormFixture.h"
#include "agenda/AppointmentList.h"
#include "agenda/TodayPage.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace vellamora::test {

using agenda::appointmentByKey;
using agenda::AppointmentGridDelegate;
using agenda::appointmentValues;
using agenda::DayAgendaModel;
using agenda::TodayPage;

// The fixture's today is Friday 11 December 2026; the Mondays around it.
inline const QDate kToday(2026, 12, 11);
inline const QDate kMonday(2026, 12, 7);
inline const QDate kNextMonday(2026, 12, 14);

// The main window over a database holding `rows`, its agenda page at hand.
struct TodayFixture
{
    // `prepare` changes the new database further (settings) before the window starts.
    explicit TodayFixture(
        const std::vector<Appointment> &rows = {}, const std::function<void(Database &)> &prepare = {})
    {
        f.prepareDatabase([&](Database &db) {
            for (const Appointment &a : rows)
                db.insert(QStringLiteral("VNarc66"), appointmentValues(a));
            if (prepare)
                prepare(db);
        });
        form = &f.start();
        f.comeUp();
        page = form->todayPage();
    }
    void show(const QDate &date) { page->DateTimePickerTODAY->setDate(date); }
    QToolButton *button(const char *name) const
    {
        return form->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    void click(const char *name) const { button(name)->click(); }
    QStringList shownIds() const
    {
        QStringList ids;
        for (const Appointment &a : page->model().rows())
            ids << a.id;
        return ids;
    }
    int rowOf(const QString &id) const { return int(shownIds().indexOf(id)); }
    Appointment stored(const QString &id)
    {
        return *appointmentByKey(form->database(),
            form->database()
                .scalar(QStringLiteral("SELECT codimp FROM VNarc66 WHERE id = :id"),
                    { { QStringLiteral(":id"), id } })
                .toLongLong());
    }
    QWidget *activePage() const
    {
        return form->findChild<QTabWidget *>(QStringLiteral("PageControlMenu"))->currentWidget();
    }
    bool struckOut(int row) const
    {
        auto *delegate = qobject_cast<AppointmentGridDelegate *>(page->DBGrid_Today->itemDelegate());
        return delegate->cell(page->model().index(row, DayAgendaModel::Description), false).struckOut;
    }

    test::MainFormFixture f;
    TMainForm *form = nullptr;
    TodayPage *page = nullptr;
};

} // namespace vellamora::test
