// Generated documents on the 100,000-appointment "decade" table: the plan of a week and
// the agenda of 31 days, assembled from the store and written to a file, as RTF and as
// text (budget: under 1 s each); and, for scale, the list of every one-shot appointment.
// Databases are shared with the agenda benchmark ($VELLAMORA_BENCH_DATA).
#include "AgendaGenerator.h"

#include "reports/Documents.h"
#include "store/Database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vellamora;
using namespace vellamora::reports;
using vellamora::bench::Mix;

namespace {

// Number of appointments in the generated table shared by every benchmark here.
constexpr int kCount = 100'000;
// Opened on first use by table() and reset in main before the application object is destroyed.
std::unique_ptr<Database> g_db;
// Points to the temporary folder living on main's stack and is set before any benchmark runs.
QTemporaryDir *g_dir = nullptr;

Database &table()
{
    if (!g_db)
        g_db = bench::openGeneratedTable(Mix::Decade, kCount);
    return *g_db;
}

const Regional &regional()
{
    static const Regional r = Regional::italian();
    return r;
}

// Every iteration builds the document again and writes it over the same file, so the counters
// report the lines and the file size of the last iteration. A non-empty result from writeDocument
// is treated as a failure.
void write(benchmark::State &state, DocumentType type, const std::function<Document()> &build)
{
    const QString path
        = g_dir->filePath(type == DocumentType::Rtf ? QStringLiteral("doc.rtf") : QStringLiteral("doc.txt"));
    qsizetype lines = 0;
    for (auto _ : state) {
        const Document doc = build();
        lines = qsizetype(doc.lines().size());
        if (!writeDocument(path, doc, type).isEmpty())
            state.SkipWithError("the document could not be written");
    }
    state.counters["lines"] = double(lines);
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void week(benchmark::State &state, DocumentType type)
{
    Database &db = table();
    WeekDocumentOptions options;
    // All days of the week are selected, to give the largest plan.
    options.days.fill(true);
    options.notes = true;
    options.suspended = true;
    // The lambda captures db and options by reference; both outlive the call to write.
    write(state, type, [&] { return weekDocument(db, bench::benchToday(), options, regional()); });
}

void month(benchmark::State &state, DocumentType type)
{
    Database &db = table();
    AgendaDocumentOptions options;
    options.first = QDate(bench::benchToday().year(), bench::benchToday().month(), 1);
    // First plus 30 days gives 31 days inclusive; for a 28-day February this runs into early
    // March.
    options.last = options.first.addDays(30);
    options.freeDays = true;
    options.notes = true;
    options.suspended = true;
    options.done = true;
    options.dayPicture = QStringLiteral("dddd d mmmm yyyy");
    write(state, type, [&] { return agendaDocument(db, options, regional()); });
}

void oneShotList(benchmark::State &state)
{
    Database &db = table();
    KindListOptions options;
    options.done = true;
    options.suspended = true;
    options.notes = true;
    options.shotPicture = QStringLiteral("dddd d mmmm yyyy");
    // A default-constructed filter, so no appointment is filtered out.
    write(state, DocumentType::Rtf,
        [&] { return kindListDocument(db, agenda::ListFilter {}, options, regional()); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    g_dir = &dir;
    for (const auto &[type, name] :
        { std::pair { DocumentType::Rtf, "rtf" }, std::pair { DocumentType::Text, "txt" } }) {
        benchmark::RegisterBenchmark(
            (std::string("week/decade/") + name).c_str(), [type](benchmark::State &s) { week(s, type); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            (std::string("agenda31/decade/") + name).c_str(), [type](benchmark::State &s) { month(s, type); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("oneShotList/decade/rtf", oneShotList)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the database while the application object still exists.
    g_db.reset();
    return 0;
}
