#include "PdfText.h"
#include "tests.h"

#include "reports/ReportDocument.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::reports;
using vellamora::test::PdfPage;
using vellamora::test::PdfWord;

Q_DECLARE_METATYPE(vellamora::reports::ReportKind)

namespace {

constexpr double kMargin = 10;

// Set to a folder to keep the PDF files and a picture of their pages there.
QString keptFolder()
{
    return qEnvironmentVariable("VELLAMORA_KEEP_REPORTS");
}

struct Printed
{
    QTemporaryDir dir;
    QString file;
    std::vector<PdfPage> pages;
};

// Prints `doc` to a PDF file and reads it back.
std::unique_ptr<Printed> printAndRead(const ReportDocument &doc, const QString &name)
{
    auto out = std::make_unique<Printed>();
    const QString folder = keptFolder().isEmpty() ? out->dir.path() : keptFolder();
    out->file = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    {
        QPdfWriter writer(out->file);
        writer.setResolution(600);
        if (!doc.print(writer))
            qFatal("could not print %s", qPrintable(out->file));
    }
    QString error;
    out->pages = test::readPdfWords(out->file, &error);
    if (out->pages.empty())
        qFatal("pdftotext: %s", qPrintable(error));
    if (!keptFolder().isEmpty())
        for (int p = 1; p <= int(out->pages.size()); ++p)
            test::pdfPagePicture(out->file, p);
    return out;
}

// The field that orders the rows (description, or the name of a contact) and the one that
// holds long texts (the notes, or the address of a contact).
QString keyField(const ReportLayout &l)
{
    return l.columns.front().field == QLatin1String("ragsoc") ? QStringLiteral("ragsoc")
                                                              : QStringLiteral("id");
}
QString wrapField(const ReportLayout &l)
{
    return l.columns.front().field == QLatin1String("ragsoc") ? QStringLiteral("indirizzo")
                                                              : QStringLiteral("note");
}
int columnOf(const ReportLayout &l, const QString &field)
{
    for (size_t c = 0; c < l.columns.size(); ++c)
        if (l.columns[c].field == field)
            return int(c);
    return -1;
}

QString longText(int words, const char *stem = "parola")
{
    QStringList all;
    for (int i = 1; i <= words; ++i)
        all.append(QString::fromLatin1(stem) + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    return all.join(QLatin1Char(' '));
}

QString keyOf(int row)
{
    return QStringLiteral("Riga%1").arg(row + 1, 3, 10, QLatin1Char('0'));
}

// `count` rows; row `longRow` carries a text of `longWords` words in the wrapping column.
std::vector<QStringList> sampleRows(const ReportLayout &l, int count, int longRow, int longWords)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < count; ++r) {
        QStringList row;
        for (const ReportColumn &c : l.columns) {
            if (c.field == keyField(l))
                row.append(keyOf(r));
            else if (c.field == wrapField(l))
                row.append(r == longRow ? longText(longWords) : QStringLiteral("breve"));
            else if (c.field.startsWith(QLatin1String("orario")))
                row.append(QStringLiteral("09:30"));
            else
                row.append(QStringLiteral("x"));
        }
        rows.push_back(row);
    }
    return rows;
}

ReportValues sampleValues()
{
    ReportValues v;
    v.sectionColour = QColor(0xC0, 0xE0, 0xFF);
    v.tabFontColour = Qt::black;
    v.dateTime = QStringLiteral("11/12/2026 10:00:00");
    return v;
}

void near(double actual, double expected, const char *what, double tolerance = 1.0)
{
    if (std::abs(actual - expected) > tolerance)
        QFAIL(qPrintable(
            QStringLiteral("%1: %2 mm, expected %3 mm").arg(QLatin1String(what)).arg(actual).arg(expected)));
}

// The words of a caption as a reader splits them ("Cose da fare   " -> Cose, da, fare).
QStringList wordsOf(const QString &caption)
{
    return caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The header captions stand at their columns' left edges, inside the header band.
void checkHeader(const ReportLayout &l, const PdfPage &page, double bandTop)
{
    for (const ReportColumn &c : l.columns) {
        const PdfWord *w = page.find(c.caption);
        QVERIFY2(w, qPrintable(c.caption));
        near(w->left, kMargin + (c.captionLeft >= 0 ? c.captionLeft : c.left), qPrintable(c.caption));
        QVERIFY2(w->top >= kMargin + bandTop - 0.5 && w->bottom <= kMargin + bandTop + l.headerHeight + 0.5,
            qPrintable(c.caption));
    }
}

// The page caption and the page number at the bottom of page `index`.
void checkFooter(const ReportLayout &l, const PdfPage &page, int index)
{
    QString caption;
    for (const ReportLabel &f : l.footer)
        if (f.text.startsWith(QLatin1String("Pagina")))
            caption = f.text.trimmed();
    const double footerTop = page.height - kMargin - l.footerHeight;
    const PdfWord *c = nullptr;
    for (const PdfWord &w : page.words)
        if (w.text == caption && w.top >= footerTop - 0.5)
            c = &w;
    QVERIFY2(c, qPrintable(QStringLiteral("page %1 has no %2").arg(index + 1).arg(caption)));
    const PdfWord *number = nullptr;
    for (const PdfWord &w : page.words)
        if (w.top >= footerTop - 0.5 && w.left > c->right && std::abs(w.top - c->top) < 1)
            number = &w;
    QVERIFY(number);
    QCOMPARE(number->text, QString::number(index + 1));
    QVERIFY(
        page.find(QStringLiteral("Vellamora")) && page.find(QStringLiteral("Vellamora"))->top >= footerTop);
}

} // namespace

void TestReportPdf::layouts_data()
{
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("countCaption");
    QTest::addColumn<QString>("pageCaption");
    QTest::newRow("Giornalieri") << ReportKind::Shot << "Giornalieri   "
                                 << "Totale impegni:"
                                 << "Pagina: ";
    QTest::newRow("Annuali") << ReportKind::Year << "Annuali   "
                             << "Totale impegni:"
                             << "Pagina";
    QTest::newRow("Mensili") << ReportKind::Month << "Mensili   "
                             << "Totale impegni:"
                             << "Pagina:";
    QTest::newRow("Settimanali") << ReportKind::Week << "Settimanali   "
                                 << "Totale impegni:"
                                 << "Pagina:";
    QTest::newRow("Impegni") << ReportKind::Today << "  Impegni  "
                             << "Totale impegni:"
                             << "Pagina:";
    QTest::newRow("Contatti") << ReportKind::Contact << "Contatti  "
                              << "Totale contatti:"
                              << "Pagina:";
    QTest::newRow("Lista") << ReportKind::ToDo << "Cose da fare   "
                           << "Totale impegni:"
                           << "Pagina:";
}

// Every layout with enough rows for a page break and one text that wraps over several lines:
// the captions, the count, the footer on every page, the rows in order, their positions.
void TestReportPdf::layouts()
{
    QFETCH(ReportKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, countCaption);
    QFETCH(QString, pageCaption);
    const ReportLayout &l = reportLayout(kind);
    QCOMPARE(l.title.front().text, title);
    QVERIFY(std::any_of(
        l.footer.begin(), l.footer.end(), [&](const ReportLabel &f) { return f.text == pageCaption; }));

    const int rows = 70;
    const int longRow = 3;
    const ReportDocument doc(l, sampleValues(), sampleRows(l, rows, longRow, 60));
    QVERIFY(doc.pageCount() >= 2);
    const auto printed = printAndRead(doc, l.className);
    const auto &pages = printed->pages;
    QCOMPARE(int(pages.size()), doc.pageCount());

    // Paper and orientation.
    const bool landscape = kind != ReportKind::ToDo;
    near(pages[0].width, landscape ? 297 : 210, "paper width");

    // Title: the caption, "Oggi:" with the date and time, the count caption and the count.
    const PdfPage &first = pages[0];
    for (const QString &w : wordsOf(title))
        QVERIFY2(first.find(w) && first.find(w)->top < kMargin + l.titleHeight, qPrintable(w));
    const PdfWord *lastTitleWord = first.find(wordsOf(title).last());
    QVERIFY(lastTitleWord->right < kMargin + l.title.front().width);
    QVERIFY(lastTitleWord->right > kMargin + l.title.front().width - 12); // right-aligned
    const PdfWord *today = first.find(QStringLiteral("Oggi:"));
    QVERIFY(today);
    near(today->left, kMargin + l.title[1].left, "Oggi:");
    const PdfWord *now = first.find(QStringLiteral("11/12/2026"));
    QVERIFY(now);
    near(now->left, kMargin + 14.8, "date and time");
    const QStringList countWords = wordsOf(countCaption);
    const PdfWord *countWord = first.find(countWords.first());
    QVERIFY(countWord);
    near(countWord->left, kMargin + l.title[3].left, "count caption");
    QVERIFY(first.find(countWords.last()));
    const PdfWord *count = first.find(QString::number(rows));
    QVERIFY(count);
    near(count->left, kMargin + l.title[4].left, "count");
    near(count->top, first.find(countWords.last())->top, "count beside its caption", 1.5);

    // Every page: the column header (below the title on the first page) and the footer.
    for (size_t p = 0; p < pages.size(); ++p) {
        checkHeader(l, pages[p], p == 0 ? l.titleHeight : 0);
        if (QTest::currentTestFailed())
            return;
        checkFooter(l, pages[p], int(p));
        if (QTest::currentTestFailed())
            return;
    }

    // The rows in order, each key at its column's left edge, on a band below the header.
    const ReportColumn &key = l.columns[size_t(columnOf(l, keyField(l)))];
    const QRegularExpression keyPattern(QStringLiteral("^Riga\\d{3}$"));
    QStringList keys;
    double previousTop = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        previousTop = 0;
        for (const PdfWord &w : pages[p].words) {
            if (!keyPattern.match(w.text).hasMatch())
                continue;
            keys.append(w.text);
            near(w.left, kMargin + key.left, "key column");
            QVERIFY(w.top > previousTop);
            previousTop = w.top;
            QVERIFY(w.bottom < pages[p].height - kMargin - l.footerHeight);
        }
    }
    QStringList expected;
    for (int r = 0; r < rows; ++r)
        expected.append(keyOf(r));
    QCOMPARE(keys, expected);

    // The long text wraps inside its column over several lines, in order, and its row grows:
    // the next row starts below its last line.
    const ReportColumn &wrap = l.columns[size_t(columnOf(l, wrapField(l)))];
    const QStringList longWords = wordsOf(longText(60));
    QStringList found;
    QList<double> lineTops;
    double lastBottom = 0;
    for (const PdfWord &w : first.words) {
        if (!w.text.startsWith(QLatin1String("parola")))
            continue;
        found.append(w.text);
        QVERIFY2(w.left >= kMargin + wrap.left - 0.5 && w.right <= kMargin + wrap.left + wrap.width + 0.5,
            qPrintable(w.text));
        if (!lineTops.contains(w.top))
            lineTops.append(w.top);
        lastBottom = std::max(lastBottom, w.bottom);
    }
    QCOMPARE(found, longWords);
    QVERIFY2(lineTops.size() >= 3, qPrintable(QString::number(lineTops.size())));
    const PdfWord *next = first.find(keyOf(longRow + 1));
    QVERIFY(next && next->top > lastBottom);
    QVERIFY(first.find(keyOf(longRow))->top < lineTops.first() + 0.5);
    // The leading date or day column keeps one line: the row below starts right after the text.
    QVERIFY(doc.rowHeight(longRow) > l.detailMinHeight * 2);
    QCOMPARE(doc.rowHeight(longRow + 1), l.detailMinHeight);
}

void TestReportPdf::emptyList_data()
{
    QTest::addColumn<ReportKind>("kind");
    QTest::newRow("Impegni") << ReportKind::Today;
    QTest::newRow("Contatti") << ReportKind::Contact;
    QTest::newRow("Lista") << ReportKind::ToDo;
}

// An empty list still prints the title, the header and the footer, with a count of 0.
void TestReportPdf::emptyList()
{
    QFETCH(ReportKind, kind);
    const ReportLayout &l = reportLayout(kind);
    const ReportDocument doc(l, sampleValues(), {});
    QCOMPARE(doc.pageCount(), 1);
    const auto printed = printAndRead(doc, l.className + QStringLiteral("-empty"));
    QCOMPARE(int(printed->pages.size()), 1);
    const PdfPage &page = printed->pages[0];
    QVERIFY(page.find(QStringLiteral("0")));
    near(page.find(QStringLiteral("0"))->left, kMargin + l.title[4].left, "count");
    checkHeader(l, page, l.titleHeight);
    checkFooter(l, page, 0);
}

// A note longer than a whole page is cut between two of its lines and goes on over the
// next pages; nothing of it is lost and no line is printed twice.
void TestReportPdf::rowTallerThanAPage()
{
    const ReportLayout &l = reportLayout(ReportKind::ToDo);
    std::vector<QStringList> rows = sampleRows(l, 3, 1, 0);
    rows[1][1] = QStringList(QStringList(200, QStringLiteral("x"))).join(QLatin1Char('\n'));
    for (int i = 0; i < 200; ++i)
        rows[1][1].replace(rows[1][1].indexOf(QLatin1Char('x')), 1,
            QStringLiteral("riga%1").arg(i, 3, 10, QLatin1Char('0')));
    const ReportDocument doc(l, sampleValues(), rows);
    QVERIFY(doc.pageCount() >= 3);
    const auto printed = printAndRead(doc, QStringLiteral("tall-row"));
    QStringList lines;
    for (const PdfPage &page : printed->pages)
        for (const PdfWord &w : page.words)
            if (w.text.startsWith(QLatin1String("riga")))
                lines.append(w.text);
    QCOMPARE(lines.size(), 200);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(lines[i], QStringLiteral("riga%1").arg(i, 3, 10, QLatin1Char('0')));
    // The rows before and after it are printed whole, in order.
    QVERIFY(printed->pages.front().find(keyOf(0)));
    QVERIFY(printed->pages.back().find(keyOf(2)));
}

// The title box takes the section colour; its caption, "Oggi:" and the date take the tab
// font colour (a theme with white tab text prints white title text).
void TestReportPdf::runColours()
{
    const ReportLayout &l = reportLayout(ReportKind::Week);
    ReportValues v = sampleValues();
    v.sectionColour = QColor(0x20, 0x60, 0xA0);
    v.tabFontColour = Qt::white;
    const ReportDocument doc(l, v, sampleRows(l, 2, -1, 0));
    const double ppm = 8;
    QImage page(QSize(int(297 * ppm), int(210 * ppm)), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        p.translate(kMargin * ppm, kMargin * ppm);
        doc.paintPage(p, 0, ppm);
    }
    const ReportLabel &title = l.title.front();
    const QRect box = QRectF((kMargin + title.left) * ppm + 4, (kMargin + title.top) * ppm + 4,
        title.width * ppm - 8, title.height * ppm - 8)
                          .toRect();
    int section = 0, white = 0, other = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb c = page.pixel(x, y);
            if (c == v.sectionColour.rgb())
                ++section;
            else if (c == QColor(Qt::white).rgb())
                ++white;
            else
                ++other;
        }
    QVERIFY(section > box.width() * box.height() / 2);
    QVERIFY2(white > 200, qPrintable(QString::number(white))); // the texts
    // Nothing of the box is left in its design colour.
    QCOMPARE(QColor(page.pixel(box.topLeft())), v.sectionColour);
}

// Captions set when the report is made: the agenda's date keeps its box's right edge and
// grows to the left; the group of the contacts in the title and the footer.
void TestReportPdf::captionsSetAtPrinting()
{
    {
        const ReportLayout &l = reportLayout(ReportKind::Today);
        ReportValues v = sampleValues();
        v.captions.insert(kAgendaDateLabel, QStringLiteral(" venerdì 11 dicembre 2026 "));
        const auto printed = printAndRead(ReportDocument(l, v, {}), QStringLiteral("today-date"));
        const PdfPage &page = printed->pages[0];
        const PdfWord *year = page.find(QStringLiteral("2026"), 0);
        // The first "2026" is the date and time; the agenda date is the one further right.
        for (const PdfWord &w : page.words)
            if (w.text == QLatin1String("2026") && w.left > 60)
                year = &w;
        QVERIFY(page.find(QStringLiteral("venerdì")));
        near(year->right, kMargin + 104 + 16.9, "agenda date right edge", 2.0);
        near(year->top, kMargin + 9.5, "agenda date top", 1.0);
    }
    {
        const ReportLayout &l = reportLayout(ReportKind::Contact);
        ReportValues v = sampleValues();
        v.captions.insert(kGroupLabel, QStringLiteral("Tutti"));
        v.captions.insert(kFooterGroupLabel, QStringLiteral("Tutti"));
        const auto printed = printAndRead(ReportDocument(l, v, {}), QStringLiteral("contact-group"));
        const PdfPage &page = printed->pages[0];
        QList<const PdfWord *> groups, all;
        for (const PdfWord &w : page.words) {
            if (w.text == QLatin1String("Gruppo:"))
                groups.append(&w);
            if (w.text == QLatin1String("Tutti"))
                all.append(&w);
        }
        QCOMPARE(groups.size(), 2);
        QCOMPARE(all.size(), 2);
        near(groups[0]->left, kMargin + 94.5, "Gruppo: (title)");
        near(all[0]->left, kMargin + 109.3, "group (title)");
        near(groups[1]->left, kMargin + 196.1, "Gruppo: (footer)");
        near(all[1]->left, kMargin + 210.9, "group (footer)");
        QVERIFY(all[1]->top > page.height - kMargin - l.footerHeight - 0.5);
        QVERIFY(!page.find(QStringLiteral("Group:")));
    }
}
