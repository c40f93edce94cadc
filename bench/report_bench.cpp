// A report of 10,000 one-shot appointments with notes that wrap over several lines, laid
// out for preview: the list read from its model, every row measured, the rows cut into
// pages and the first page drawn as the preview window shows it. Peak memory is reported
// as the counter peak_MB. The appointments are generated into a temporary database.
#include "AgendaGenerator.h"

#include "agenda/Appointment.h"
#include "agenda/AppointmentList.h"
#include "agenda/AppointmentListModel.h"
#include "reports/ReportDocument.h"
#include "reports/ReportRows.h"
#include "store/Database.h"
#include "store/Transaction.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

using namespace vellamora;

namespace {

constexpr int kCount = 10'000;

std::unique_ptr<bench::TemporaryDatabase> g_data;

const Regional &regional()
{
    static const Regional r = Regional::italian();
    return r;
}

// One-shot appointments over two years; descriptions of a few words; notes of 10 to 120
// words, some in several paragraphs, a quarter of the rows without notes.
Database &appointments()
{
    if (g_data)
        return *g_data->db;
    g_data = std::make_unique<bench::TemporaryDatabase>();
    Database &db = *g_data->db;
    const QStringList words { "riunione", "con", "il", "commercialista", "per", "la", "dichiarazione",
        "società", "portare", "documenti", "città", "caffè", "appuntamento", "medico", "bolletta",
        "telefonare", "prima" };
    QRandomGenerator random(7);
    auto text = [&](int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << words.at(random.bounded(words.size()));
        return out.join(QLatin1Char(' '));
    };
    Transaction batch(db);
    const QDate first(2025, 1, 1);
    for (int i = 0; i < kCount; ++i) {
        Appointment a;
        a.flag = QStringLiteral("O");
        a.id = text(3 + random.bounded(6));
        if (random.bounded(4) != 0) {
            a.note = text(10 + random.bounded(110));
            if (random.bounded(3) == 0)
                a.note += QStringLiteral("\r\n") + text(5 + random.bounded(30));
        }
        a.datefull = first.addDays(random.bounded(730));
        a.orario = QStringLiteral("%1:00").arg(8 + random.bounded(10), 2, 10, QLatin1Char('0'));
        a.orario2 = QStringLiteral("%1:30").arg(8 + random.bounded(11), 2, 10, QLatin1Char('0'));
        a.dayofweek = agenda::marker::no;
        a.flagfatto = agenda::marker::no;
        a.sospeso = agenda::marker::no;
        a.anticipa = agenda::marker::no;
        a.flagscad = agenda::marker::no;
        db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
    }
    batch.commit();
    return db;
}

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The first page as the preview window draws it on a 96 dpi screen, the whole page shown.
void drawFirstPage(const reports::ReportDocument &report)
{
    const double pixelsPerMm = 96 / 25.4;
    QImage page(QSize(int(297 * pixelsPerMm), int(210 * pixelsPerMm)), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(10 * pixelsPerMm, 10 * pixelsPerMm);
    report.paintPage(painter, 0, pixelsPerMm);
}

// The whole way from the list to the first page shown.
void previewFromList(benchmark::State &state)
{
    Database &db = appointments();
    const reports::ReportLayout &layout = reports::reportLayout(reports::ReportKind::Shot);
    int pages = 0;
    int rows = 0;
    for (auto _ : state) {
        agenda::AppointmentListModel model(db, AppointmentKind::OneShot, regional());
        model.setDatePicture(QStringLiteral("dd/mm/yyyy"));
        model.refresh({});
        reports::ReportValues values;
        values.dateTime = QStringLiteral("11/12/2026 10:00:00");
        const reports::ReportDocument report(layout, values, reports::appointmentListRows(layout, model));
        drawFirstPage(report);
        pages = report.pageCount();
        rows = report.rowCount();
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peakMegabytes();
}

// Measuring and cutting into pages alone, from the rows' texts.
void layoutOnly(benchmark::State &state)
{
    Database &db = appointments();
    const reports::ReportLayout &layout = reports::reportLayout(reports::ReportKind::Shot);
    agenda::AppointmentListModel model(db, AppointmentKind::OneShot, regional());
    model.refresh({});
    const std::vector<QStringList> rows = reports::appointmentListRows(layout, model);
    int pages = 0;
    for (auto _ : state) {
        const reports::ReportDocument report(layout, {}, rows);
        pages = report.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = peakMegabytes();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    appointments(); // generated before the clock starts
    benchmark::RegisterBenchmark("reports/preview_from_list_10000", previewFromList)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("reports/layout_only_10000", layoutOnly)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_data.reset(); // the connection closes while the application still exists
    return 0;
}
