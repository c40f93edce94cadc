// The to-do list with 10,000 tasks: a change of the search text, of the state filter or of
// the order re-reads the list and the first screen of the grid (30 rows) is drawn from the
// model. The tasks are generated into a temporary database at every run.
#include "notes/ToDoListModel.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Transaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vellamora;
using namespace vellamora::notes;

namespace {

// Number of tasks generated.
constexpr int kCount = 10'000;
// Rows whose cells are read after each refresh, as the first screen of the grid.
constexpr int kScreenRows = 30;

// dir is declared before db, so db is destroyed first and closes before the folder is removed.
struct Generated
{
    QTemporaryDir dir;
    Database db;
};
// Created once per process by tasks() and reset in main while the application still exists.
std::unique_ptr<Generated> g_data;

// Descriptions from a few words, a third with notes of a few hundred characters, a fifth
// done, priorities 1..99, groups from the default ones.
Database &tasks()
{
    // All benchmarks share one generated database.
    if (g_data)
        return g_data->db;
    g_data = std::make_unique<Generated>();
    Database &db = g_data->db;
    db.open(g_data->dir.filePath(QStringLiteral("vmarc.abs")));
    // The schema is set up before the inserts, which write into VNtod63.
    schema::ensureSchema(db, { g_data->dir.path(), g_data->dir.path(), true });
    const QStringList words { "comprare", "pane", "chiamare", "società", "regalo", "riunione", "caffè",
        "bolletta", "giardino", "lettera", "gita", "medico", "libro", "auto", "spesa" };
    // The empty group leaves about one task in eight without a group.
    const QStringList groups { "", "Cocktails", "Gita", "Nera", "Nozze", "Regali", "Shopping", "Spesa" };
    // A fixed seed gives the same tasks on every run.
    QRandomGenerator random(42);
    // All 10,000 inserts go into one transaction, committed at the end.
    Transaction batch(db);
    for (int i = 0; i < kCount; ++i) {
        QStringList id;
        for (int w = 0; w < 4; ++w)
            id << words.at(random.bounded(words.size()));
        const bool done = random.bounded(5) == 0;
        // About a third of the tasks get their description repeated ten times; a 30-character
        // description gives a 300-character note.
        const QString note = random.bounded(3) == 0 ? id.join(QLatin1Char(' ')).repeated(10) : QString();
        db.insert(QStringLiteral("VNtod63"),
            { { QStringLiteral("id"), id.join(QLatin1Char(' ')) }, { QStringLiteral("note"), note },
                { QStringLiteral("priority"), double(random.bounded(1, 100)) },
                { QStringLiteral("flag"), done ? kTaskDone : kTaskOpen },
                { QStringLiteral("percento"), done ? 100.0 : double(random.bounded(100)) },
                { QStringLiteral("gruppo"), groups.at(random.bounded(groups.size())) } });
    }
    batch.commit();
    return db;
}

void refresh(benchmark::State &state, const ToDoFilter &filter)
{
    // The model is built outside the timed loop, so only refresh and the cell reads are measured.
    ToDoListModel model(tasks());
    int rows = 0;
    for (auto _ : state) {
        model.refresh(filter);
        rows = model.rowCount();
        // When fewer than 30 rows match, only those rows are read.
        for (int r = 0; r < std::min(rows, kScreenRows); ++r) {
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        }
    }
    // Rows matched by the last refresh.
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Each benchmark keeps its own copy of the filter in its lambda.
    const auto add = [](const std::string &name, ToDoFilter filter) {
        benchmark::RegisterBenchmark(("todo/" + name).c_str(), [filter](benchmark::State &s) {
            refresh(s, filter);
        })->Unit(benchmark::kMillisecond);
    };
    add("start", {});
    for (const QString &text : { QStringLiteral("a"), QStringLiteral("pane"), QStringLiteral("società") })
        add("search/'" + text.toStdString() + "'", ToDoFilter { ToDoField::Description, text });
    add("search-note/'caffè'", ToDoFilter { ToDoField::Note, QStringLiteral("caffè") });
    add("state/Svolti", ToDoFilter { ToDoField::Description, {}, ToDoState::Done });
    add("state/Incompleti", ToDoFilter { ToDoField::Description, {}, ToDoState::Open });
    // "sp" goes in the fourth member of the filter, after field, text and state.
    add("group/'sp'", ToDoFilter { ToDoField::Description, {}, ToDoState::All, QStringLiteral("sp") });
    for (const ToDoOrderItem &item : toDoOrders())
        add(std::string("order/") + item.caption,
            ToDoFilter { ToDoField::Description, {}, ToDoState::All, {}, item.order });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the database before the application object is destroyed.
    g_data.reset();
    return 0;
}
