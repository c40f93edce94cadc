/*
 * Paints each grid cell in two steps: cell() turns the index's model roles and the GridLook
 * callbacks into a Cell holding a background, a text colour, a strike-out flag and an optional
 * kind indicator, and paint() draws that Cell and then the note picture in the note column. The
 * GridLook functions are called again for every cell painted, and only the note pixmap is kept
 * between paints. The two free functions colour and size the widgets around a grid: the page
 * frame, the header, the notes box, and the row height taken from the font.
 */
#include "agenda/AppointmentGridDelegate.h"
#include "agenda/AppointmentListModel.h"
#include "agenda/DayAgendaModel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>

namespace vellamora::agenda {

namespace {

// Both models must use the same role numbers as gridrole, because the delegate reads every row
// through gridrole alone; a model that renumbered its roles would stop compiling here.
static_assert(AppointmentListModel::HasNoteRole == gridrole::hasNote
    && AppointmentListModel::SuspendedRole == gridrole::suspended
    && AppointmentListModel::MarkerRole == gridrole::marker && AppointmentListModel::KeyRole == gridrole::key
    && DayAgendaModel::KindRole == gridrole::kind && DayAgendaModel::DoneRole == gridrole::done
    && DayAgendaModel::HasNoteRole == gridrole::hasNote && DayAgendaModel::MarkerRole == gridrole::marker);

// percent of white over a colour
QColor towardsWhite(const QColor &c, int percent)
{
    // Integer blend towards 255, for example channel 84 at 80 percent gives 84 + 171 * 80 / 100 =
    // 220; 0 percent keeps the colour and 100 gives white.
    const auto channel = [percent](int v) { return v + (255 - v) * percent / 100; };
    return QColor(channel(c.red()), channel(c.green()), channel(c.blue()));
}

} // namespace

AppointmentGridDelegate::AppointmentGridDelegate(GridLook look, QObject *parent)
    : QStyledItemDelegate(parent), m_look(std::move(look))
{
}

QPixmap AppointmentGridDelegate::notePicture()
{
    // An 18 x 16 sheet with lines, on a transparent ground.
    QPixmap pixmap(18, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setBrush(QColor(0xFF, 0xF8, 0xC0));
    // With the pen set, the outline covers 12 x 14 pixels from (3, 1); the loop then draws the
    // ruled lines at y = 4, 7 and 10.
    p.drawRect(3, 1, 11, 13);
    for (int y = 4; y <= 11; y += 3)
        p.drawLine(5, y, 12, y);
    return pixmap;
}

QColor AppointmentGridDelegate::builtinKindColour(AppointmentKind kind)
{
    // The first four built-in section colours, stored as $00BBGGRR.
    static const QColor shot(0xD2, 0xA6, 0xA6), year(0xF5, 0xE3, 0xA7), month(0x54, 0xA5, 0x58),
        week(0x07, 0x8F, 0xBC);
    return pickByKind(kind, shot, year, month, week);
}

AppointmentKind AppointmentGridDelegate::kindOf(const QModelIndex &index) const
{
    const QVariant kind = index.data(gridrole::kind);
    // A model without the kind role, such as a list page, yields an invalid variant, so the look's
    // fixed kind is used instead.
    return kind.isValid() ? AppointmentKind(kind.toInt()) : m_look.fixedKind;
}

AppointmentGridDelegate::Cell AppointmentGridDelegate::cell(const QModelIndex &index, bool selected) const
{
    const AppointmentKind kind = kindOf(index);
    const QColor section = m_look.kindColour ? m_look.kindColour(kind) : QColor(Qt::white);
    const int style = m_look.style ? m_look.style() : GridColorate;
    const bool agenda = bool(m_look.agendaColour);
    // True for row indexes 0, 2, 4, and so on, so the first row takes the darker shade: 80 percent
    // towards white in "coloratissime" and light grey otherwise.
    const bool odd = (index.row() + 1) % 2 == 1;
    const GridColours colours = m_look.colours ? m_look.colours() : GridColours();
    Cell c;
    if (style == GridColoratissime)
        c.background = towardsWhite(section, odd ? 80 : 70);
    else if (m_look.plainRows && m_look.plainRows())
        c.background = QColor();
    else
        c.background = odd ? QColor(0xF4, 0xF4, 0xF4) : QColor(Qt::white);
    c.text = colours.gridText;
    if (selected) {
        // The agenda colour replaces the section colour only on the day agenda in "indicatori"
        // style.
        c.background = agenda && style == GridIndicatori ? m_look.agendaColour() : section;
        c.text = colours.titleText;
    }
    const QString marker = index.data(gridrole::marker).toString();
    // The marker colours are applied after the selection, so they win over the selected text
    // colour; suspension, set later, wins over both.
    if (kind == AppointmentKind::OneShot && marker == marker::autoDelete)
        c.text = colours.autoDelete;
    if (kind == AppointmentKind::OneShot && marker == marker::nag)
        c.text = colours.nag;
    if (m_look.shownDate) {
        const QDate done = index.data(gridrole::done).toDate();
        // Strike-out comes from the done date only when a shown date is given: a row is struck out
        // when it was done on or after that date. The struckOut role can then force it on but
        // never clears it.
        c.struckOut = done.isValid() && done >= m_look.shownDate();
    }
    if (index.data(gridrole::struckOut).toBool())
        c.struckOut = true;
    if (index.data(gridrole::suspended).toBool())
        c.text = colours.suspended;
    if (agenda && style == GridIndicatori && index.column() == m_look.descriptionColumn)
        c.indicator = indicatorColours(index);
    return c;
}

std::pair<QColor, QColor> AppointmentGridDelegate::cellColours(const QModelIndex &index, bool selected) const
{
    const Cell c = cell(index, selected);
    return { c.background, c.text };
}

std::pair<QColor, QColor> AppointmentGridDelegate::indicatorColours(const QModelIndex &index) const
{
    const AppointmentKind kind = kindOf(index);
    const bool builtin = m_look.squareBuiltinColours && m_look.squareBuiltinColours();
    const QColor fill = builtin ? builtinKindColour(kind) : m_look.kindColour(kind);
    const bool frame = m_look.squareFrame && m_look.squareFrame();
    return { fill, frame ? QColor(Qt::black) : fill };
}

void AppointmentGridDelegate::paintIndicator(
    QPainter *painter, QRect &rect, const std::pair<QColor, QColor> &colours) const
{
    // A framed rectangle over the full cell height, (cell height - 20) pixels wide; the
    // text starts at its right edge.
    const int width = std::max(1, rect.height() - 20);
    // For a 24-pixel cell the box is 4 wide. The outer pixel takes the frame colour and the inner
    // 2 x 22 the fill, and the text rectangle then starts 4 pixels further right.
    const QRect box(rect.left(), rect.top(), width, rect.height());
    painter->fillRect(box, colours.second);
    if (width > 2)
        painter->fillRect(box.adjusted(1, 1, -1, -1), colours.first);
    rect.setLeft(box.right() + 1);
}

void AppointmentGridDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The background is filled before initStyleOption and the base delegate's own painting is
    // never called, so the style draws no selection or background of its own.
    const Cell c = cell(index, option.state & QStyle::State_Selected);
    painter->fillRect(
        option.rect, c.background.isValid() ? c.background : option.palette.color(QPalette::Base));
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    QRect textRect = option.rect;
    painter->save();
    if (c.indicator)
        paintIndicator(painter, textRect, *c.indicator);
    QFont font = o.font;
    font.setStrikeOut(c.struckOut);
    painter->setPen(c.text);
    painter->setFont(font);
    // Two pixels of padding on each side, inside whatever the indicator left.
    painter->drawText(textRect.adjusted(2, 0, -2, 0), int(o.displayAlignment), o.text);
    painter->restore();
    if (index.column() == m_look.noteColumn && index.data(gridrole::hasNote).toBool()) {
        // Built once on the first paint and reused by every delegate.
        static const QPixmap picture = notePicture();
        const QRect r = option.rect;
        painter->drawPixmap(r.left() + (r.width() / 2 - picture.width() / 2),
            r.top() + (r.height() / 2 - picture.height() / 2), picture);
    }
}

void paintSectionFrame(
    QWidget &frame, QTableView &grid, QPlainTextEdit &notes, const QColor &section, const QColor &titleText)
{
    frame.setAutoFillBackground(true);
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, section);
    frame.setPalette(palette);
    grid.horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: none;"
                       " border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 2px; }")
            .arg(section.name(), titleText.name(), section.darker(130).name()));
    // The viewport keeps the palette it inherited first: both are painted.
    for (QWidget *w : { static_cast<QWidget *>(&notes), notes.viewport() }) {
        QPalette memo = w->palette();
        memo.setColor(QPalette::Base, section);
        memo.setColor(QPalette::Text, titleText);
        w->setPalette(memo);
    }
    grid.viewport()->update();
}

void applyGridFont(QTableView &grid, QPlainTextEdit &notes, const QFont &font, int minimumRowHeight)
{
    grid.setFont(font);
    grid.horizontalHeader()->setFont(font);
    // The row height is the font height plus 6, raised to the minimum: a 16-pixel font with a
    // minimum of 0 gives 22-pixel rows.
    grid.verticalHeader()->setDefaultSectionSize(std::max(minimumRowHeight, QFontMetrics(font).height() + 6));
    notes.setFont(font);
}

} // namespace vellamora::agenda
