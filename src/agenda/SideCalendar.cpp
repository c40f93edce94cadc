#include "agenda/SideCalendar.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QTableView>

namespace vellamora::agenda {

namespace {
const QColor kLitSelected(0, 0, 0xFF); // $00FF0000
} // namespace

SideCalendar::SideCalendar(QWidget *parent) : QCalendarWidget(parent)
{
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // Seven columns in 201 pixels: the day names a size smaller than the days, so that
    // "mar", "mer", "ven" and "dom" are not cut to an ellipsis.
    QTextCharFormat header = headerTextFormat();
    header.setFontPointSize(7);
    setHeaderTextFormat(header);
    // The panel's own buttons move between months.
    setNavigationBarVisible(false);
    setGridVisible(false);
    // No weekend colouring.
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    for (const Qt::DayOfWeek day : { Qt::Saturday, Qt::Sunday })
        setWeekdayTextFormat(day, plain);
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

QAbstractItemView *SideCalendar::daysView() const
{
    return findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
}

void SideCalendar::setHighlights(MonthHighlights highlights, const QColor &light)
{
    m_highlights = std::move(highlights);
    m_light = light;
    if (QAbstractItemView *view = daysView())
        view->viewport()->update();
    update();
}

void SideCalendar::showDate(const QDate &date)
{
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

SideCalendar::CellLook SideCalendar::cellLook(const QRect &rect, const QDate &date) const
{
    CellLook look;
    const bool lit = m_highlights.isLit(date);
    const bool selected = date == selectedDate();
    if (lit)
        look.background = selected ? kLitSelected : m_light;
    else if (!selected)
        look.background = Qt::white;
    if (!lit)
        return look;
    const QString kinds = m_highlights.kindsOf(date);
    const std::array<QColor, 4> colours = m_look.kindColours
        ? m_look.kindColours()
        : std::array<QColor, 4> { QColor(0xD2, 0xA6, 0xA6), QColor(0xF5, 0xE3, 0xA7),
              QColor(0x54, 0xA5, 0x58), QColor(0x07, 0x8F, 0xBC) };
    const bool black = m_look.blackFrame && m_look.blackFrame();
    // Four squares side by side along the bottom of the cell, 7 pixels apart; the right and
    // bottom edges exclusive.
    const int L = rect.left(), T = rect.top(), R = rect.left() + rect.width(), B = rect.top() + rect.height();
    for (int k = 0; k < 4; ++k) {
        if (kinds.at(k) == QLatin1Char('X'))
            continue;
        look.outer[size_t(k)] = { QRect(QPoint(L + 7 * k, T + 20), QPoint(R - 21 + 7 * k - 1, B - 1)),
            black ? QColor(Qt::black) : colours[size_t(k)] };
        look.inner[size_t(k)]
            = { QRect(QPoint(L + 1 + 7 * k, T + 21), QPoint(R - 22 + 7 * k - 1, B - 2)), colours[size_t(k)] };
    }
    return look;
}

void SideCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    if (date.year() != yearShown() || date.month() != monthShown()) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    const CellLook look = cellLook(rect, date);
    painter->save();
    if (look.background.isValid())
        painter->fillRect(rect, look.background);
    else
        painter->fillRect(rect, palette().color(QPalette::Highlight));
    for (const auto &square : look.outer) {
        if (square)
            painter->fillRect(square->first, square->second);
    }
    for (const auto &square : look.inner) {
        if (square)
            painter->fillRect(square->first, square->second);
    }
    const bool lightText = look.background == kLitSelected || !look.background.isValid();
    painter->setPen(lightText ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

// ---------------------------------------------------------------- the moon

MoonPicture::MoonPicture(QWidget *parent) : QWidget(parent)
{
    setFixedSize(32, 32);
}

void MoonPicture::setDate(const QDate &date)
{
    if (date == m_date)
        return;
    m_date = date;
    m_day = moonDay(date, QTimeZone::systemTimeZone());
    setToolTip(m_day.hint());
    update();
}

QImage MoonPicture::picture(const MoonState &state, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = size / 2.0 - 1;
    p.translate(size / 2.0, size / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x3A, 0x44));
    p.drawEllipse(QPointF(0, 0), r, r);
    // Waning: the lit side is the left one.
    if (!state.waxing)
        p.scale(-1, 1);
    // The lit part: the right half of the limb, back along the terminator, a half ellipse
    // that lies on the lit side for a crescent and on the dark side for a gibbous moon.
    const double k = state.litFraction;
    const double a = r * std::abs(1 - 2 * k);
    QPainterPath lit;
    lit.moveTo(0, -r);
    lit.arcTo(QRectF(-r, -r, 2 * r, 2 * r), 90, -180);
    lit.arcTo(QRectF(-a, -r, 2 * a, 2 * r), -90, k < 0.5 ? 180 : -180);
    lit.closeSubpath();
    p.setBrush(QColor(0xF4, 0xF0, 0xD8));
    p.drawPath(lit);
    return image;
}

void MoonPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, picture(m_day.noon, std::min(width(), height())));
}

} // namespace vellamora::agenda
