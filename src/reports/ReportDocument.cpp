/*
 * Builds a banded report once and paints any page of it later. The constructor pads and normalises
 * the rows, measure() gives each row its height in millimetres, and paginate() cuts the rows into
 * pieces per page; the order matters because paginate reads m_heights and m_cutLine. Text is laid
 * out in tenths of a point whatever the device, while layout positions are millimetres converted
 * with u(). paintPage draws the title (first page only), the column header, the page's pieces and
 * the footer, and print runs paintPage over a range of pages on a paged device.
 */
#include "reports/ReportDocument.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <algorithm>
#include <cmath>

namespace vellamora::reports {

namespace {

// Text is laid out in units of 1/720 inch (a tenth of a point), whatever the device:
// the lines break alike on the screen, the printer and a PDF file.
constexpr double kUnitsPerMm = 720.0 / 25.4;
// Millimetres to layout units: 10 mm gives about 283.5 units.
double u(double mm)
{
    return mm * kUnitsPerMm;
}
constexpr double kLineWidth = 0.2; // mm

QTextOption wrapping()
{
    QTextOption option;
    // A word wider than its column is broken inside the word instead of running past the column
    // edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays `text` out in lines no wider than `width` units; returns the height in units.
double layOut(QTextLayout &layout, double width)
{
    layout.setTextOption(wrapping());
    layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

QString cellLines(QString text)
{
    // "\r\n" is replaced first; otherwise its '\r' and '\n' would each become a separator and
    // leave an empty line.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

ReportDocument::ReportDocument(const ReportLayout &layout, ReportValues values, std::vector<QStringList> rows)
    : m_layout(layout), m_values(std::move(values)), m_rows(std::move(rows))
{
    // Short rows get empty cells up to the column count, so measure and paintPiece can read
    // row.at(c) for every column.
    for (QStringList &row : m_rows) {
        while (row.size() < qsizetype(m_layout.columns.size()))
            row.append(QString());
        for (QString &cell : row)
            cell = cellLines(cell);
    }
    measure();
    paginate();
}

QFont ReportDocument::font(const ReportFont &f) const
{
    QFont font(m_layout.fontFamily);
    // One unit is a tenth of a point, so an 11 pt font gets a pixel size of 110 units; without
    // hinting the metrics do not depend on the device.
    font.setPixelSize(int(std::lround(f.points * 10)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double ReportDocument::lineHeight(const ReportFont &f) const
{
    return QFontMetricsF(font(f)).height() / kUnitsPerMm;
}

double ReportDocument::cellHeight(const ReportColumn &column, const QString &text) const
{
    const QFont f = font(column.cellFont);
    const QFontMetricsF metrics(f);
    // Fixed cells and empty cells count as one line of their font.
    if (column.fixedHeight || text.isEmpty())
        return metrics.height() / kUnitsPerMm;
    // Most cells hold one short line: measured without laying them out.
    if (!text.contains(QChar::LineSeparator) && metrics.horizontalAdvance(text) <= u(column.width))
        return metrics.height() / kUnitsPerMm;
    QTextLayout layout(text, f);
    return layOut(layout, u(column.width)) / kUnitsPerMm;
}

void ReportDocument::measure()
{
    m_heights.reserve(m_rows.size());
    // Rows are cut at the line height of the first wrapping column; if every column is fixed,
    // m_cutLine keeps its 4 mm default.
    for (const ReportColumn &c : m_layout.columns)
        if (!c.fixedHeight) {
            m_cutLine = lineHeight(c.cellFont);
            break;
        }
    for (const QStringList &row : m_rows) {
        double tallest = 0;
        for (size_t c = 0; c < m_layout.columns.size(); ++c)
            tallest = std::max(tallest, cellHeight(m_layout.columns[c], row.at(qsizetype(c))));
        // The tallest cell plus cellTop above and below, never under detailMinHeight: with cellTop
        // 0.8, a tallest cell of 8.0 gives 9.6, and one of 3.5 gives 5.1, raised to 5.6.
        m_heights.push_back(std::max(m_layout.detailMinHeight, m_layout.cellTop * 2 + tallest));
    }
}

void ReportDocument::paginate()
{
    const ReportLayout &l = m_layout;
    // The footer's height is kept free at the bottom of every page.
    const double bottom = l.pageBodyHeight() - l.footerHeight;
    const double pageTop = l.headerHeight; // the details' top on every page but the first
    std::vector<Piece> current;
    // Only the first page has the title above its header.
    double y = l.titleHeight + l.headerHeight;
    auto newPage = [&] {
        m_pages.push_back(std::move(current));
        current.clear();
        y = pageTop;
    };
    for (int row = 0; row < int(m_rows.size()); ++row) {
        const double height = m_heights[size_t(row)];
        double from = 0;
        for (;;) {
            const double space = bottom - y;
            // The tolerance stops a row that exactly fills the space left from being moved on by
            // rounding.
            if (height - from <= space + 1e-6) {
                current.push_back({ row, from, height, y });
                y += height - from;
                break;
            }
            // A row that fits on a page of its own starts on the next page.
            if (!current.empty() && height - from <= bottom - pageTop) {
                newPage();
                continue;
            }
            // Otherwise it is cut after the last line of text that fits here.
            const double lines = std::floor((from + space - l.cellTop) / m_cutLine);
            double cut = l.cellTop + lines * m_cutLine;
            // When no further line fits, a page that has content is closed; on an empty page the
            // row is cut at the page end, so each pass moves `from` on and the loop ends.
            if (cut <= from + 1e-6) {
                if (!current.empty()) {
                    newPage();
                    continue;
                }
                cut = from + space;
            }
            current.push_back({ row, from, cut, y });
            from = cut;
            newPage();
        }
    }
    // Pushed even when empty, so an empty list still has one page with its header and footer.
    m_pages.push_back(std::move(current)); // the last page, or the only one of an empty list
}

QString ReportDocument::labelText(const ReportLabel &label, int pageIndex) const
{
    // Date, count and page number are computed; a Text label uses the caption of its name when the
    // window gave one, else its design text.
    switch (label.kind) {
    case FieldKind::DateTime:
        return m_values.dateTime;
    case FieldKind::DetailCount:
        return QString::number(m_rows.size());
    case FieldKind::PageNumber:
        return QString::number(pageIndex + 1);
    case FieldKind::Text:
        break;
    }
    if (!label.name.isEmpty()) {
        const auto it = m_values.captions.constFind(label.name);
        if (it != m_values.captions.constEnd())
            return *it;
    }
    return label.text;
}

void ReportDocument::paintLabel(QPainter &p, const ReportLabel &label, double bandTop, int pageIndex) const
{
    const QString text = labelText(label, pageIndex);
    const QFont f = font(label.font);
    const QFontMetricsF metrics(f);
    const double textWidth = metrics.horizontalAdvance(text) / kUnitsPerMm;
    double left = label.left;
    double width = label.width > 0 ? label.width : textWidth;
    // A right-aligned label grows leftwards: left 100, width 30 and text 40 mm wide give left 90,
    // width 40.
    if (textWidth > width) {
        if (label.align & Qt::AlignRight)
            left -= textWidth - width;
        width = textWidth;
    }
    const double height = label.height > 0 ? label.height : metrics.height() / kUnitsPerMm;
    const QRectF box(u(left), u(bandTop + label.top), u(width), u(height));
    QColor background = label.background;
    QColor ink = Qt::black;
    // The section colour replaces the background only when valid; any run colour other than None
    // sets the ink.
    if (label.runColour == RunColour::Title && m_values.sectionColour.isValid())
        background = m_values.sectionColour;
    if (label.runColour != RunColour::None)
        ink = m_values.tabFontColour;
    if (background.isValid())
        p.fillRect(box, background);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(box, int(label.align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    if (label.frame != NoEdge) {
        p.setPen(QPen(Qt::black, u(kLineWidth)));
        if (label.frame & TopEdge)
            p.drawLine(box.topLeft(), box.topRight());
        if (label.frame & BottomEdge)
            p.drawLine(box.bottomLeft(), box.bottomRight());
        if (label.frame & LeftEdge)
            p.drawLine(box.topLeft(), box.bottomLeft());
        if (label.frame & RightEdge)
            p.drawLine(box.topRight(), box.bottomRight());
    }
}

void ReportDocument::paintPiece(QPainter &p, const Piece &piece) const
{
    const ReportLayout &l = m_layout;
    const QStringList &row = m_rows[size_t(piece.row)];
    const QRectF band(0, u(piece.top), u(l.bandWidth()), u(piece.to - piece.from));
    // Cells are placed from this row top, so a continuing piece draws its row shifted up: top 6.3
    // and from 8.8 put the row top at -2.5.
    const double rowTop = piece.top - piece.from; // where the whole row would start
    p.save();
    p.setPen(Qt::black);
    for (size_t c = 0; c < l.columns.size(); ++c) {
        const ReportColumn &column = l.columns[c];
        const QString &text = row.at(qsizetype(c));
        if (text.isEmpty())
            continue;
        const QFont f = font(column.cellFont);
        const double top = u(rowTop + l.cellTop);
        // Only the lines that lie wholly inside this piece are drawn: a line cut by the
        // page end is printed on the next page, and once.
        auto inside = [&](double lineTop, double lineHeight) {
            // Cuts fall between lines, so each line's middle lies in exactly one piece; the
            // half-open test keeps a line on the boundary from being drawn twice.
            const double middle = lineTop + lineHeight / 2;
            return middle >= band.top() && middle < band.bottom();
        };
        if (column.fixedHeight) {
            const QFontMetricsF metrics(f);
            // The font is sized in units, so the metrics' height needs no u().
            const QRectF cell(u(column.left), top, u(column.width), metrics.height());
            if (!inside(cell.top(), cell.height()))
                continue;
            p.save();
            // The clip keeps a fixed cell's one line from spilling into the next column.
            p.setClipRect(cell);
            p.setFont(f);
            p.drawText(cell, int(column.align) | Qt::AlignTop | Qt::TextSingleLine, text);
            p.restore();
            continue;
        }
        QTextLayout layout(text, f);
        layOut(layout, u(column.width));
        const QPointF origin(u(column.left), top);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (inside(top + line.y(), line.height()))
                line.draw(&p, origin);
        }
    }
    p.restore();
    p.setPen(QPen(Qt::black, u(kLineWidth)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(band);
    // Lines only between columns; the band's rectangle draws the outer edges.
    for (size_t c = 0; c + 1 < l.columns.size(); ++c) {
        const double x = u(l.columns[c].left + l.columns[c].width);
        p.drawLine(QPointF(x, band.top()), QPointF(x, band.bottom()));
    }
    for (const ReportBox &box : l.detailBoxes) {
        const QRectF r(u(box.left), u(rowTop + box.top), u(box.width), u(box.height));
        // A box is drawn only on the piece that holds it whole.
        if (r.top() >= band.top() - 1e-6 && r.bottom() <= band.bottom() + 1e-6)
            p.drawRect(r);
    }
}

void ReportDocument::paintPage(QPainter &p, int index, double pixelsPerMm) const
{
    const ReportLayout &l = m_layout;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // After this scale the painter works in layout units, whatever the device resolution.
    p.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    double y = 0;
    if (index == 0) {
        for (const ReportLabel &label : l.title)
            paintLabel(p, label, 0, index);
        y = l.titleHeight;
    }
    p.setFont(font(l.headerFont));
    p.setPen(Qt::black);
    const QFontMetricsF header(font(l.headerFont));
    for (const ReportColumn &c : l.columns) {
        const double left = c.captionLeft >= 0 ? c.captionLeft : c.left;
        // drawText at a point takes the baseline, so the ascent is added to the caption's top.
        p.drawText(QPointF(u(left), u(y + l.headerTop) + header.ascent()), c.caption);
    }
    if (l.headerLine) {
        p.setPen(QPen(Qt::black, u(kLineWidth)));
        p.drawLine(QPointF(0, u(y + l.headerHeight)), QPointF(u(l.bandWidth()), u(y + l.headerHeight)));
    }
    for (const Piece &piece : m_pages.at(size_t(index)))
        paintPiece(p, piece);
    // The same footer top that paginate kept clear.
    const double footerTop = l.pageBodyHeight() - l.footerHeight;
    for (const ReportLabel &label : l.footer)
        paintLabel(p, label, footerTop, index);
    p.restore();
}

bool ReportDocument::print(
    QPagedPaintDevice &device, const std::function<bool(int, int)> &progress, int first, int last) const
{
    // Set before begin so the first page already has the layout's paper and orientation.
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    // A negative or too large `last` means the last page; if `first` ends up past `last`, nothing
    // is painted.
    if (last < 0 || last >= pageCount())
        last = pageCount() - 1;
    first = std::max(0, first);
    for (int i = first; i <= last; ++i) {
        // The page index is 0-based; stopping ends the painter before returning false.
        if (progress && !progress(i, pageCount())) {
            painter.end();
            return false;
        }
        // begin already opened the first page, so a new page is asked only between pages.
        if (i > first && !device.newPage())
            return false;
        paintPage(painter, i, pixelsPerMm);
    }
    return painter.end();
}

} // namespace vellamora::reports
