/*
 * Builds the print preview: a toolbar of navigation, zoom and print buttons above a scroll area
 * holding one page view. The dialog keeps the current page and zoom. updatePage refreshes the
 * label and buttons and hands the page to the view, and fitZoom turns the zoom into pixels per
 * millimetre. The view draws only when painted, having the report paint one page inside a white
 * sheet. The report is held by reference and must outlive the dialog.
 */
#include "reports/ReportPreview.h"

#include "common/NamedControl.h"
#include "reports/ReportDocument.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace vellamora::reports {

// One page of the report on a sheet of paper, drawn at the view's scale when it is painted.
class ReportPageView : public QWidget
{
public:
    ReportPageView(const ReportDocument &report, QWidget *parent) : QWidget(parent), m_report(report)
    {
        // The paint event fills the whole widget itself, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setPage(int page)
    {
        m_page = page;
        update();
    }
    void setScale(double pixelsPerMm)
    {
        m_scale = pixelsPerMm;
        // The page size in points is turned into millimetres (595 pt is about 210 mm). The widget
        // takes that size at the scale, plus a border on each side.
        const QSizeF paper = m_report.pageLayout().fullRectPoints().size() * (25.4 / 72.0);
        resize(int(paper.width() * m_scale) + 2 * kBorder, int(paper.height() * m_scale) + 2 * kBorder);
        update();
    }
    QSizeF paperMm() const { return m_report.pageLayout().fullRectPoints().size() * (25.4 / 72.0); }
    // Counts paint events, read by pagesDrawn.
    int drawn = 0;
    static constexpr int kBorder = 12;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        const QSizeF paper = paperMm() * m_scale;
        const QRectF sheet(kBorder, kBorder, paper.width(), paper.height());
        // A translucent copy 3 px down and right makes the sheet's shadow.
        p.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 80));
        p.fillRect(sheet, Qt::white);
        const double margin = m_report.layout().margin * m_scale;
        // The origin moves to the body's corner, so paintPage draws in body coordinates at m_scale
        // pixels per millimetre.
        p.translate(sheet.left() + margin, sheet.top() + margin);
        m_report.paintPage(p, m_page, m_scale);
        ++drawn;
    }

private:
    const ReportDocument &m_report;
    int m_page = 0;
    double m_scale = 1;
};

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument &report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    layout->addLayout(bar);
    auto button = [this, bar](QToolButton *&member, const char *name, const char *text, const char *hint) {
        bar->addWidget(namedButton(member, name, this, QString::fromUtf8(text), QString::fromUtf8(hint)));
        member->setAutoRaise(true);
    };
    button(firstButton, "firstButton", "|<", "Prima pagina");
    button(previousButton, "previousButton", "<", "Pagina precedente");
    pageLabel = namedControl<QLabel>(this, "pageLabel");
    pageLabel->setAlignment(Qt::AlignCenter);
    // Sized for the longest expected text, so the toolbar does not shift as the numbers grow.
    pageLabel->setMinimumWidth(
        pageLabel->fontMetrics().horizontalAdvance(QStringLiteral("Pagina 0000 di 0000")));
    bar->addWidget(pageLabel);
    button(nextButton, "nextButton", ">", "Pagina seguente");
    button(lastButton, "lastButton", ">|", "Ultima pagina");
    bar->addSpacing(16);
    button(wholePageButton, "wholePageButton", "Pagina intera", "Mostra la pagina intera");
    button(pageWidthButton, "pageWidthButton", "Larghezza pagina", "Adatta alla larghezza della pagina");
    button(actualSizeButton, "actualSizeButton", "100%", "Dimensioni reali");
    bar->addStretch(1);
    button(printButton, "printButton", "Stampa", "Stampa il documento");
    button(closeButton, "closeButton", "Chiudi", "Chiudi l'anteprima");

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new ReportPageView(report, m_scroll);
    m_scroll->setWidget(m_view);
    // Viewport resizes reach eventFilter, which refits the page.
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);

    connect(firstButton, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(previousButton, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(nextButton, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(lastButton, &QToolButton::clicked, this, [this] { showPage(m_report.pageCount() - 1); });
    connect(wholePageButton, &QToolButton::clicked, this, [this] { setZoom(Zoom::WholePage); });
    connect(pageWidthButton, &QToolButton::clicked, this, [this] { setZoom(Zoom::PageWidth); });
    connect(actualSizeButton, &QToolButton::clicked, this, [this] { setZoom(Zoom::Actual); });
    connect(printButton, &QToolButton::clicked, this, [this] {
        if (printRequested)
            printRequested();
    });
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);

    resize(1000, 720);
    updatePage();
    // Sets the label and buttons first, then the zoom from the viewport's current size.
    fitZoom();
}

int ReportPreviewDialog::pagesDrawn() const
{
    return m_view->drawn;
}

void ReportPreviewDialog::showPage(int index)
{
    // Out-of-range requests stop at the ends, so Previous on the first page stays on page 0.
    m_page = std::clamp(index, 0, m_report.pageCount() - 1);
    updatePage();
}

void ReportPreviewDialog::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    fitZoom();
}

void ReportPreviewDialog::updatePage()
{
    const int count = m_report.pageCount();
    pageLabel->setText(QStringLiteral("Pagina %1 di %2").arg(m_page + 1).arg(count));
    firstButton->setEnabled(m_page > 0);
    previousButton->setEnabled(m_page > 0);
    nextButton->setEnabled(m_page + 1 < count);
    lastButton->setEnabled(m_page + 1 < count);
    m_view->setPage(m_page);
    // Each newly shown page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreviewDialog::fitZoom()
{
    const QSizeF paper = m_view->paperMm();
    const QSize room = m_scroll->viewport()->size() - QSize(2, 2) * ReportPageView::kBorder;
    // Pixels per millimetre that fit each way, never below 1. An 800 by 600 viewport leaves 776 by
    // 576; a 297 by 210 mm sheet then fits 2.61 across and 2.74 down, so the whole page uses 2.61.
    const double byWidth = std::max(1.0, room.width() / paper.width());
    const double byHeight = std::max(1.0, room.height() / paper.height());
    switch (m_zoom) {
    case Zoom::WholePage:
        m_view->setScale(std::min(byWidth, byHeight));
        break;
    case Zoom::PageWidth:
        m_view->setScale(byWidth);
        break;
    case Zoom::Actual:
        // Real size from the logical DPI: 96 dpi gives about 3.78 pixels per millimetre.
        m_view->setScale(logicalDpiX() / 25.4);
        break;
    }
}

// The page fits the room the view has, whenever that room changes.
bool ReportPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Actual size does not depend on the room, so it is not refitted.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom != Zoom::Actual)
        fitZoom();
    return QDialog::eventFilter(watched, event);
}

void ReportPreviewDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Page Up and Page Down always change page; Home and End do so only with Ctrl, and otherwise
    // go to the dialog.
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(m_report.pageCount() - 1);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vellamora::reports
