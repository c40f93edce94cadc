#pragma once
// The description of a banded report: a title printed once, a column header at the top
// of every page, one detail band per row that grows with its tallest wrapping cell, and
// a page footer at the bottom of every page. Every position is in millimetres from the
// left and top edges of its band; the page has margins of 10 mm on every side.
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPageLayout>
#include <vector>

namespace vellamora::reports {

struct ReportFont
{
    double points = 10;
    bool bold = false;
    bool italic = false;
};

// What a text element of a band prints.
enum class FieldKind {
    Text, // its caption
    DateTime, // the moment the report was made
    DetailCount, // the number of detail rows of the report
    PageNumber, // the number of the page it is printed on
};

// Lines drawn along the edges of an element.
enum FrameEdge : unsigned { NoEdge = 0, TopEdge = 1, BottomEdge = 2, LeftEdge = 4, RightEdge = 8 };

// How an element takes the colours of the window when the report is made.
enum class RunColour {
    None,
    Title, // background: the page's section colour; text: the tab font colour
    TabFont, // text: the tab font colour
};

struct ReportLabel
{
    QString name; // to set its caption when the report is made; may be empty
    QString text;
    FieldKind kind = FieldKind::Text;
    double left = 0;
    double top = 0;
    // 0: as wide as its text. A right-aligned label keeps its right edge where the
    // design put it (left + width) and grows to the left when its text is wider.
    double width = 0;
    double height = 0; // 0: one line of its font
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft;
    unsigned frame = NoEdge;
    QColor background; // invalid: transparent
    RunColour runColour = RunColour::None;
};

struct ReportColumn
{
    QString caption;
    QString field; // the field of the page's list that fills it
    double left = 0;
    double width = 0;
    double captionLeft = -1; // negative: at the column's left edge
    ReportFont cellFont;
    Qt::Alignment align = Qt::AlignLeft;
    // A fixed cell keeps one line (the leading date or day); the others wrap and grow.
    bool fixedHeight = false;
};

// An empty rectangle drawn in every detail band (a box to tick by hand).
struct ReportBox
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct ReportLayout
{
    QString className; // TQuickReportShot ...
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    double margin = 10;
    QString fontFamily = QStringLiteral("Arial");

    double titleHeight = 15.6;
    std::vector<ReportLabel> title;

    double headerHeight = 6.3;
    double headerTop = 0.8; // captions' top inside the header band
    ReportFont headerFont { 11, true, true };
    bool headerLine = false; // a line along the bottom of the header band

    double detailMinHeight = 5.6;
    double cellTop = 0.8; // cells' top inside the detail band; as much is left below
    std::vector<ReportColumn> columns;
    std::vector<ReportBox> detailBoxes;

    double footerHeight = 6.6;
    std::vector<ReportLabel> footer;

    // The band width: the paper's width less both margins.
    double bandWidth() const;
    // The height left for the bands between the top and bottom margins.
    double pageBodyHeight() const;
    QPageLayout pageLayout() const;
};

// The seven layouts, one per page with a list.
enum class ReportKind { Shot, Year, Month, Week, Today, Contact, ToDo };

const ReportLayout &reportLayout(ReportKind kind);

// Names of the labels whose caption is set when the report is made.
inline const QString kTitleLabel = QStringLiteral("QRLabelTitolo");
inline const QString kAgendaDateLabel = QStringLiteral("QRLabel_Data");
inline const QString kGroupLabel = QStringLiteral("QRLabel_Group");
inline const QString kFooterGroupLabel = QStringLiteral("QRLabel_Gruppo_Basso");

} // namespace vellamora::reports
