// The seven report layouts: what differs between them is data, read by the one renderer.
#include "reports/ReportLayout.h"

#include <QtCore/QSizeF>
#include <QtGui/QPageSize>
#include <array>

namespace vellamora::reports {

// Width of a band in millimetres: the A4 side that runs across the page, less the left and right
// margin.
double ReportLayout::bandWidth() const
{
    const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // Landscape turns the sheet, so the 297 mm side becomes the width; portrait keeps the 210 mm
    // side.
    const double width = orientation == QPageLayout::Landscape ? paper.height() : paper.width();
    return width - 2 * margin;
}

double ReportLayout::pageBodyHeight() const
{
    const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const double height = orientation == QPageLayout::Landscape ? paper.width() : paper.height();
    return height - 2 * margin;
}

// Uses the same A4 sheet, orientation and equal millimetre margins, so the printer, the preview
// and the band sizes above agree.
QPageLayout ReportLayout::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(margin, margin, margin, margin),
        QPageLayout::Millimeter);
}

namespace {

// What the seven layouts do not share: captions, a few positions, the columns.
struct Differences
{
    // Also gives the slot of the built layout in the array of reportLayout, so each kind appears
    // once in the table.
    ReportKind kind;
    const char *className;
    QPageLayout::Orientation orientation;
    const char *title;
    double titleWidth;
    const char *countCaption;
    double todayTop; // "Oggi:"
    // Left and top of the count caption, and left of the count field beside it.
    double countCaptionLeft, countCaptionTop, countLeft;
    // Minimum detail row height, footer band height and the left of the credit line.
    double detailMinHeight, footerHeight, creditLeft;
    const char *pageCaption;
    double cellPoints, headerPoints;
    bool headerLine;
};

ReportLabel label(const char *text, double left, double top, ReportFont font = {})
{
    ReportLabel l;
    l.text = QString::fromUtf8(text);
    l.left = left;
    l.top = top;
    l.font = font;
    return l;
}

ReportLabel field(FieldKind kind, double left, double top, double width = 0)
{
    ReportLabel l;
    l.kind = kind;
    l.left = left;
    l.top = top;
    l.width = width;
    return l;
}

const ReportFont boldItalic { 10, true, true };

// Builds what every layout shares: the title band (heading, today's date, the count of details),
// the header font and line, the detail minimum height and the footer. The columns are left to
// build.
ReportLayout common(const Differences &d)
{
    ReportLayout r;
    r.className = QString::fromLatin1(d.className);
    r.orientation = d.orientation;

    // The heading spans from the band's left edge to titleWidth and is right-aligned in it. It is
    // the first title label, which ReportOutput uses as the print job's name.
    ReportLabel title = label(d.title, 0, 2.1, { 14, true, false });
    title.name = kTitleLabel;
    title.width = d.titleWidth;
    title.height = 6.1;
    title.align = Qt::AlignRight;
    title.frame = TopEdge | BottomEdge | RightEdge;
    title.background = QColor(0xA6, 0xCA, 0xF0); // design value; the section colour replaces it
    title.runColour = RunColour::Title;
    r.title.push_back(title);
    ReportLabel today = label("Oggi:", 2.1, d.todayTop, boldItalic);
    today.runColour = RunColour::TabFont;
    r.title.push_back(today);
    ReportLabel now = field(FieldKind::DateTime, 14.8, 3.2, 38.4);
    now.runColour = RunColour::TabFont;
    r.title.push_back(now);
    r.title.push_back(label(d.countCaption, d.countCaptionLeft, d.countCaptionTop, boldItalic));
    // The count field always sits at top 9.5; only its left varies, for example 29.6 for the
    // appointment lists.
    r.title.push_back(field(FieldKind::DetailCount, d.countLeft, 9.5));

    r.headerFont = { d.headerPoints, true, true };
    r.headerLine = d.headerLine;
    r.detailMinHeight = d.detailMinHeight;

    r.footerHeight = d.footerHeight;
    r.footer.push_back(label("Stampato con Vellamora", d.creditLeft, 2.0, { 8 }));
    // The page caption and number are placed from the band's right end, so the orientation must be
    // set (above) before this call. With a 277 mm band, the caption starts at 243 mm and the
    // number at 259 mm.
    const double right = r.bandWidth();
    r.footer.push_back(label(d.pageCaption, right - 34, 1.5));
    r.footer.push_back(field(FieldKind::PageNumber, right - 18, 1.5));
    return r;
}

ReportColumn column(const char *caption, const char *fieldName, double left, double width)
{
    ReportColumn c;
    c.caption = QString::fromUtf8(caption);
    c.field = QString::fromLatin1(fieldName);
    c.left = left;
    c.width = width;
    return c;
}

// The leading date or day column of the appointment lists: bold, one line.
ReportColumn leading(const char *caption, const char *fieldName, double left, double width,
    Qt::Alignment align = Qt::AlignHCenter)
{
    // Bold and fixed-height, so the leading date stays on one line. It is centred unless the
    // caller asks otherwise, as the Year layout does.
    ReportColumn c = column(caption, fieldName, left, width);
    c.cellFont.bold = true;
    c.align = align;
    c.fixedHeight = true;
    return c;
}

// "Dalle", "Alle", "Descrizione", "Note" of the appointment reports.
void appointmentColumns(
    ReportLayout &r, double from, double to, double id, double idWidth, double note, double noteWidth)
{
    // Both time columns are 10.8 mm wide; only the description and note columns vary.
    r.columns.push_back(column("Dalle", "orario", from, 10.8));
    r.columns.push_back(column("Alle", "orario2", to, 10.8));
    r.columns.push_back(column("Descrizione", "id", id, idWidth));
    r.columns.push_back(column("Note", "note", note, noteWidth));
}

const auto L = QPageLayout::Landscape;
const Differences differences[] = {
    { ReportKind::Shot, "TQuickReportShot", L, "Giornalieri   ", 120.9, "Totale impegni:", 2.9, 2.1, 9.3,
        29.6, 5.6, 6.6, 0, "Pagina: ", 10, 11, false },
    { ReportKind::Year, "TQuickReportYear", L, "Annuali   ", 120.9, "Totale impegni:", 2.9, 2.1, 9.3, 29.6,
        5.6, 6.6, 0, "Pagina", 10, 11, false },
    { ReportKind::Month, "TQuickReportMonth", L, "Mensili   ", 120.9, "Totale impegni:", 2.9, 2.1, 9.3, 29.6,
        5.6, 6.6, 0, "Pagina:", 10, 11, false },
    { ReportKind::Week, "TQuickReportWeek", L, "Settimanali   ", 110.3, "Totale impegni:", 2.9, 2.1, 9.3,
        29.6, 5.6, 6.6, 0, "Pagina:", 10, 11, false },
    { ReportKind::Today, "TQuickReportToday", L, "  Impegni  ", 120.9, "Totale impegni:", 2.9, 2.1, 9.5, 29.6,
        5.6, 6.6, 0, "Pagina:", 10, 11, true },
    { ReportKind::Contact, "TQuickReportContact", L, "Contatti  ", 120.9, "Totale contatti:", 2.9, 2.1, 9.3,
        27.5, 5.6, 7.1, 2.1, "Pagina:", 8, 9, true },
    { ReportKind::ToDo, "TQuickReportToDo", QPageLayout::Portrait, "Cose da fare   ", 106.4,
        "Totale impegni:", 2.4, 4.2, 9.3, 31.8, 5.8, 6.6, 2.1, "Pagina:", 10, 11, false },
};

// Starts from common's shared parts, then adds each kind's columns and extra labels; the cell font
// size is set last for every column.
ReportLayout build(const Differences &d)
{
    ReportLayout r = common(d);
    switch (d.kind) {
    case ReportKind::Shot:
        // Shot, Year, Month and Week start with a bold leading date or day column, followed by the
        // four appointment columns.
        r.columns.push_back(leading("Data", "datefull", 2.1, 19.3));
        appointmentColumns(r, 23.3, 36.0, 48.7, 84.9, 137.6, 137.8);
        break;
    case ReportKind::Year:
        r.columns.push_back(leading("Data", "Datayear", 2.1, 29.9, Qt::AlignLeft));
        appointmentColumns(r, 33.9, 46.6, 59.3, 120.1, 181.0, 93.9);
        break;
    case ReportKind::Month:
        r.columns.push_back(leading("Giorno", "dayofmonth", 2.1, 15.1));
        appointmentColumns(r, 19.1, 31.8, 46.6, 87.8, 136.3, 137.8);
        break;
    case ReportKind::Week:
        r.columns.push_back(leading("Giorno", "dayofweek", 0.5, 23.0));
        appointmentColumns(r, 25.4, 38.1, 50.8, 84.9, 137.6, 137.3);
        break;
    case ReportKind::Today: {
        // Today has no leading date column: its times start at the left edge, and the date appears
        // once in the title band.
        appointmentColumns(r, 2.1, 14.8, 27.5, 92.3, 121.7, 151.9);
        // The agenda date, set just before printing; it grows to the left of its right edge.
        ReportLabel date = label("", 104, 9.5, { 11, true, false });
        // Named so it can be found and filled. Its left of 104 plus width of 16.9 puts its right
        // edge at 120.9, the width of the Today title.
        date.name = kAgendaDateLabel;
        date.width = 16.9;
        date.align = Qt::AlignRight;
        date.frame = TopEdge | BottomEdge;
        date.background = QColor(0xFE, 0xF8, 0xCD);
        r.title.push_back(date);
        break;
    }
    case ReportKind::Contact: {
        // The nine contact columns are plain columns, so they are built in a loop.
        static const struct
        {
            const char *caption, *field;
            double left, width;
        } columns[] = { { "Nome", "ragsoc", 1.1, 37.3 }, { "Società", "company", 39.2, 26.5 },
            { "Telefono", "tel", 66.1, 21.2 }, { "Cellulare", "mobile", 87.8, 21.2 },
            { "Skype", "skype", 109.5, 21.2 }, { "Fax", "fax", 131.2, 21.2 },
            { "E-mail", "email", 152.9, 39.7 }, { "Indirizzo", "indirizzo", 193.4, 38.4 },
            { "Internet", "site", 232.0, 44.2 } };
        for (const auto &c : columns)
            r.columns.push_back(column(c.caption, c.field, c.left, c.width));
        r.title.push_back(label("Gruppo:", 94.5, 9.5, boldItalic));
        ReportLabel group = label("Group:", 109.3, 9.5);
        // Named kGroupLabel so the group shown can be set on it; the footer repeats the caption
        // with its own named label.
        group.name = kGroupLabel;
        r.title.push_back(group);
        r.footer.push_back(label("Gruppo:", 196.1, 1.5, boldItalic));
        ReportLabel footerGroup = label("", 210.9, 1.5);
        footerGroup.name = kFooterGroupLabel;
        r.footer.push_back(footerGroup);
        break;
    }
    case ReportKind::ToDo: {
        r.detailBoxes.push_back({ 2.1, 1.3, 4.0, 3.2 });
        ReportColumn id = column("Descrizione", "id", 8.5, 86.0);
        // Captions sit slightly apart from their cells: 6.3 against 8.5 for the description, 96.0
        // against 96.3 for the note.
        id.captionLeft = 6.3;
        ReportColumn note = column("Note", "note", 96.3, 92.3);
        note.captionLeft = 96.0;
        r.columns = { id, note };
        break;
    }
    }
    // Applied after the switch so every column gets the kind's cell size, the bold leading ones
    // included.
    for (ReportColumn &c : r.columns)
        c.cellFont.points = d.cellPoints;
    return r;
}

} // namespace

// Builds all seven layouts once, on first use; the returned reference stays valid for the
// program's life.
const ReportLayout &reportLayout(ReportKind kind)
{
    static const std::array<ReportLayout, 7> layouts = [] {
        std::array<ReportLayout, 7> all;
        for (const Differences &d : differences)
            all[size_t(d.kind)] = build(d);
        return all;
    }();
    return layouts[size_t(kind)];
}

} // namespace vellamora::reports
