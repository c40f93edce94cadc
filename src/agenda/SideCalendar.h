#pragma once
// The agenda page's side calendar (Calendario_Lato): a month whose days with appointments
// are lit, each with a small square per kind found on it; and the moon picture (Moon).
#include "agenda/CalendarHighlight.h"
#include "agenda/MoonPhase.h"

#include <QtGui/QColor>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QWidget>
#include <array>
#include <functional>

namespace vellamora::agenda {

// How the kind marks are painted, asked on every paint so theme changes show at once.
struct MarkLook
{
    // The colours of O, Y, M, W (the sections' or the built-in ones, per the theme).
    std::function<std::array<QColor, 4>()> kindColours;
    // The theme's square frame switch: the outer squares are black.
    std::function<bool()> blackFrame;
};

class SideCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit SideCalendar(QWidget *parent);

    void setMarkLook(MarkLook look) { m_look = std::move(look); }
    // The result of a highlight pass and the colour it lights days with; repaints.
    void setHighlights(MonthHighlights highlights, const QColor &light);
    const MonthHighlights &highlights() const { return m_highlights; }
    QColor lightColour() const { return m_light; }
    // Shows `date` selected, on its month.
    void showDate(const QDate &date);
    // The days view, which receives the mouse and the keys.
    QAbstractItemView *daysView() const;

    // What one day cell is painted with (tests read it).
    struct CellLook
    {
        QColor background; // invalid: the calendar's own selection
        // Per kind O, Y, M, W: the outer and the inner square, when the kind is present.
        std::array<std::optional<std::pair<QRect, QColor>>, 4> outer, inner;
    };
    CellLook cellLook(const QRect &rect, const QDate &date) const;

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    MarkLook m_look;
    MonthHighlights m_highlights;
    QColor m_light = Qt::yellow;
};

// The moon of a day, drawn from its lit fraction and side.
class MoonPicture : public QWidget
{
    Q_OBJECT
public:
    explicit MoonPicture(QWidget *parent);
    // Sets the day (in the desktop's time zone) and redraws; the hint names the phase.
    void setDate(const QDate &date);
    QDate date() const { return m_date; }
    const MoonDay &day() const { return m_day; }
    QSize sizeHint() const override { return { 32, 32 }; }
    // The picture of a moon state at a size.
    static QImage picture(const MoonState &state, int size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QDate m_date;
    MoonDay m_day;
};

} // namespace vellamora::agenda
