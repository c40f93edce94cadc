#pragma once
// The preview window of a prepared report: one page at a time, drawn when it is shown, with
// page navigation, three zoom steps and printing.
#include <QtWidgets/QDialog>
#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace vellamora::reports {

class ReportDocument;
class ReportPageView;

class ReportPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Zoom { WholePage, PageWidth, Actual };

    ReportPreviewDialog(const ReportDocument &report, QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    void showPage(int index);
    void setZoom(Zoom zoom);
    Zoom zoom() const { return m_zoom; }
    // How many pages were drawn since the window opened (drawing is on demand).
    int pagesDrawn() const;

    // "Stampa": prints the report (set by whoever shows the window).
    std::function<void()> printRequested;

    QToolButton *firstButton = nullptr;
    QToolButton *previousButton = nullptr;
    QToolButton *nextButton = nullptr;
    QToolButton *lastButton = nullptr;
    QToolButton *wholePageButton = nullptr;
    QToolButton *pageWidthButton = nullptr;
    QToolButton *actualSizeButton = nullptr;
    QToolButton *printButton = nullptr;
    QToolButton *closeButton = nullptr;
    QLabel *pageLabel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updatePage();
    void fitZoom();

    const ReportDocument &m_report;
    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
    int m_page = 0;
    Zoom m_zoom = Zoom::WholePage;
};

} // namespace vellamora::reports
