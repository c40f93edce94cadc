// iCalendar in and out on generated tables: the export of the 100,000-appointment "decade"
// table (read and written as one file), and the import of a 10,000-event file (read,
// planned and written in batched transactions into an empty database).
#include "AgendaGenerator.h"

#include "agenda/AgendaQuery.h"
#include "agenda/ICalendar.h"
#include "agenda/ICalendarImport.h"
#include "common/Regional.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vellamora;
using vellamora::bench::Mix;

namespace {

// Set in main to a folder that lasts for all benchmarks.
QTemporaryDir *g_dir = nullptr;
const QByteArray kZone = "Europe/Rome";

// The same seed and zone serve the export benchmark and the building of the import file.
agenda::IcsExportOptions options()
{
    agenda::IcsExportOptions o;
    o.uidSeed = QStringLiteral("/home/anna/Vellamora/");
    o.zoneId = kZone;
    return o;
}

void exportDecade(benchmark::State &state)
{
    // state.range(0) is the Arg given at registration, here 100,000.
    auto db = bench::openGeneratedTable(Mix::Decade, int(state.range(0)));
    const Regional regional = Regional::italian();
    agenda::IcsExport result;
    // The timed loop covers reading the rows and exporting them; the counters come from the last
    // iteration.
    for (auto _ : state) {
        const std::vector<Appointment> rows
            = agenda::readAppointments(*db, QStringLiteral("SELECT * FROM VNarc66 ORDER BY codimp"));
        result = agenda::exportIcs(rows, regional, options());
    }
    state.counters["events"] = result.written;
    // Text size in bytes divided by 1,048,576.
    state.counters["MiB"] = double(result.text.size()) / (1024 * 1024);
}

void importEvents(benchmark::State &state)
{
    const Regional regional = Regional::italian();
    QByteArray text;
    {
        // The source table is closed at the end of this block, before the timing starts.
        auto db = bench::openGeneratedTable(Mix::Decade, 100'000);
        // The first N appointments that are not suspended, N being the Arg (10,000).
        const std::vector<Appointment> rows = agenda::readAppointments(*db,
            QStringLiteral("SELECT * FROM VNarc66 WHERE sospeso <> 'Y' ORDER BY codimp LIMIT :n"),
            { { QStringLiteral(":n"), int(state.range(0)) } });
        text = agenda::exportIcs(rows, regional, options()).text;
    }
    agenda::IcsImportRequest request;
    request.text = text;
    request.today = bench::benchToday();
    request.from = agenda::defaultImportFrom(request.today);
    request.to = agenda::defaultImportTo(request.today);
    request.zoneId = kZone;
    int run = 0;
    agenda::IcsImportResult result;
    for (auto _ : state) {
        // Creating the database, its table, indexes and import tables is left out of the timing.
        state.PauseTiming();
        Database db;
        // The run counter gives each iteration its own new file, so every import starts on an
        // empty table.
        db.open(g_dir->filePath(QStringLiteral("import%1.abs").arg(run++)));
        db.exec(schema::createTableSql(schema::table(QStringLiteral("VNarc66"))));
        schema::ensureIndexes(db);
        schema::ensureCalendarImportTables(db);
        state.ResumeTiming();
        // Both planning and applying the plan are timed.
        const agenda::IcsImportPlan plan = agenda::planIcsImport(request, regional);
        result = agenda::applyIcsImport(db, plan);
    }
    state.counters["events"] = double(result.inserted + result.updated);
}

} // namespace

// Three iterations only, since each one exports the whole table.
BENCHMARK(exportDecade)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(importEvents)->Arg(10'000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
