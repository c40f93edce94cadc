// The archive of one-shot appointments and the backup on generated tables: nine years of
// one-shot appointments of the 1,000,000-row "decade" table moved into the archive and
// back (each one transaction), and a backup of the 100,000-row table. Each move runs once
// on a private copy of the generated file; the backup runs repeatedly.
#include "AgendaGenerator.h"

#include "agenda/Archive.h"
#include "store/Backup.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vellamora;
using vellamora::bench::Mix;

namespace {

QTemporaryDir *g_dir = nullptr;
std::unique_ptr<Database> g_work; // a writable copy of the decade table, with the archive table

// The nine years before the current one.
agenda::Period nineYears()
{
    const int year = bench::benchToday().year();
    return { QDate(year - 9, 1, 1), QDate(year - 1, 12, 31) };
}

Database &workingCopy()
{
    if (!g_work) {
        QString source;
        {
            auto generated = bench::openGeneratedTable(Mix::Decade, 1'000'000);
            source = generated->filePath();
        }
        const QString copy = g_dir->filePath(QStringLiteral("vmarc.abs"));
        QFile::copy(source, copy);
        g_work = std::make_unique<Database>();
        g_work->open(copy);
        g_work->setCacheSize(64 * 1024);
        g_work->exec(schema::createTableSql(schema::table(QStringLiteral("VNshot80"))));
    }
    return *g_work;
}

void archiveNineYears(benchmark::State &state)
{
    Database &db = workingCopy();
    int moved = 0;
    for (auto _ : state)
        moved = agenda::depositPeriod(db, nineYears());
    state.counters["rows"] = moved;
}

void bringBackNineYears(benchmark::State &state)
{
    Database &db = workingCopy();
    int moved = 0;
    for (auto _ : state)
        moved = agenda::withdrawPeriod(db, nineYears());
    state.counters["rows"] = moved;
}

void backup(benchmark::State &state)
{
    auto db = bench::openGeneratedTable(Mix::Decade, int(state.range(0)));
    const QString target = g_dir->filePath(QStringLiteral("backup.abs"));
    for (auto _ : state)
        backupDatabase(*db, target);
    state.counters["MiB"] = double(QFileInfo(target).size()) / (1024 * 1024);
}

} // namespace

BENCHMARK(archiveNineYears)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(bringBackNineYears)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(backup)->Arg(100'000)->Unit(benchmark::kMillisecond);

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
    g_work.reset();
    return 0;
}
