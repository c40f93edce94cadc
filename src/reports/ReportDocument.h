#pragma once
// A report made from a layout and the rows of a page's list: measured and cut into pages
// once, then any page painted on demand (the preview draws only the pages it shows).
#include "reports/ReportLayout.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QFont;

namespace vellamora::reports {

// What the window gives a report when it is made.
struct ReportValues
{
    QColor sectionColour; // the title's background (invalid: the design colour)
    QColor tabFontColour = Qt::black; // the title's text, "Oggi:" and the date and time
    QString dateTime; // the text of the date-and-time field
    QHash<QString, QString> captions; // label name -> caption
};

class ReportDocument
{
public:
    // `rows` hold one text per column of the layout, in the order the page shows them.
    ReportDocument(const ReportLayout &layout, ReportValues values, std::vector<QStringList> rows);

    const ReportLayout &layout() const { return m_layout; }
    const ReportValues &values() const { return m_values; }
    int rowCount() const { return int(m_rows.size()); }
    int pageCount() const { return int(m_pages.size()); }
    QPageLayout pageLayout() const { return m_layout.pageLayout(); }

    // A piece of a detail band on a page: the row, the part of its height (from, to) in
    // millimetres and where it stands from the top of the page's body. A row that does not
    // fit on a whole page is cut between two lines of its text.
    struct Piece
    {
        int row;
        double from, to, top;
    };
    const std::vector<Piece> &page(int index) const { return m_pages.at(size_t(index)); }
    double rowHeight(int row) const { return m_heights.at(size_t(row)); }

    // Paints page `index` with the painter's origin at the top-left corner inside the
    // margins, at `pixelsPerMm` device pixels per millimetre.
    void paintPage(QPainter &painter, int index, double pixelsPerMm) const;
    // Prints pages `first` to `last` (0-based; negative: to the end) on `device` (a printer, a
    // PDF file) on the layout's paper. `progress` is told each page before it is drawn and
    // stops the job by returning false. False when the device fails or the job was stopped.
    bool print(QPagedPaintDevice &device, const std::function<bool(int page, int count)> &progress = {},
        int first = 0, int last = -1) const;

private:
    void measure();
    void paginate();
    double cellHeight(const ReportColumn &column, const QString &text) const;
    void paintLabel(QPainter &p, const ReportLabel &label, double bandTop, int pageIndex) const;
    void paintPiece(QPainter &p, const Piece &piece) const;
    QString labelText(const ReportLabel &label, int pageIndex) const;
    QFont font(const ReportFont &f) const;
    double lineHeight(const ReportFont &f) const;

    ReportLayout m_layout;
    ReportValues m_values;
    std::vector<QStringList> m_rows;
    std::vector<double> m_heights;
    std::vector<std::vector<Piece>> m_pages;
    double m_cutLine = 4; // the line height rows are cut at
};

// Line breaks of a cell's text as the layout engine breaks lines.
QString cellLines(QString text);

} // namespace vellamora::reports
