// Contacts in and out with an address book of 20,000 contacts: the import wizard's preview
// of a 20,000-row file (read, split, mapped, the report of what the run would do, drawn),
// the run in mode "Integra dati" through the wizard (half the rows fill empty columns of
// existing contacts, half are new), the same run without the wizard, and the export.
#include "SilentPrompter.h"
#include "contacts/ContactCsv.h"
#include "contacts/ContactImport.h"
#include "contacts/ContactList.h"
#include "contacts/TImportContactForm.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <benchmark/benchmark.h>

using namespace vellamora;
using namespace vellamora::contacts;

namespace {

// The book holds contacts 0..19999.
constexpr int kBook = 20'000;
// The CSV holds 20,000 rows built by the same function.
constexpr int kRows = 20'000;

// Each field depends only on i. For example, i = 5 gives "Nome5 Cognome5", "Società 5", "06
// 100005", the mobile "333 1000005" and no note. Cognome wraps every 977, so i = 977 gives
// Cognome0.
Contact generated(int i, bool withMail)
{
    Contact c;
    c.ragsoc = QStringLiteral("Nome%1 Cognome%2").arg(i).arg(i % 977);
    c.company = i % 3 ? QStringLiteral("Società %1").arg(i % 50) : QString();
    c.tel = QStringLiteral("06 %1").arg(100000 + i);
    c.mobile = i % 2 ? QStringLiteral("333 %1").arg(1000000 + i) : QString();
    c.email = withMail ? QStringLiteral("utente%1@esempio.it").arg(i) : QString();
    c.indirizzo = QStringLiteral("Via Roma %1; Milano").arg(i % 200);
    c.note = i % 4 ? QString() : QStringLiteral("Nota del contatto %1").arg(i);
    return c;
}

// dir is declared first, so the folder exists before the paths inside it are used.
struct Data
{
    QTemporaryDir dir;
    QString book;
    QString csv;
};

Data &data()
{
    // Built once, on first call, and kept until the program ends.
    static Data d = [] {
        Data out;
        out.book = out.dir.filePath(QStringLiteral("vmarc.abs"));
        out.csv = out.dir.filePath(QStringLiteral("rubrica.csv"));
        Database db;
        db.open(out.book);
        const QString folder = out.dir.path() + QLatin1Char('/');
        schema::ensureSchema(db, { folder, folder, true });
        // The whole book is inserted in one transaction.
        db.exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < kBook; ++i)
            insertContact(db, generated(i, false));
        db.exec(QStringLiteral("COMMIT"));
        db.close();
        // Every other row names a contact of the book (and brings its e-mail), the rest are new.
        std::vector<Contact> rows;
        for (int i = 0; i < kRows; ++i)
            rows.push_back(generated(i % 2 ? i : kBook + i, true));
        QFile file(out.csv);
        file.open(QIODevice::WriteOnly);
        // Written in the Complete layout, the same one completeExportMapping reads back in
        // importMergeCore.
        file.write(contactsCsv(ExportLayout::Complete, rows));
        return out;
    }();
    return d;
}

// A fresh copy of the book for one run.
QString freshBook()
{
    const QString path = data().dir.filePath(QStringLiteral("run.abs"));
    // QFile::copy will not overwrite an existing file, so the old copy is removed first. Each run
    // then starts from the unmodified book.
    QFile::remove(path);
    QFile::copy(data().book, path);
    return path;
}

ImportContactContext context(Database &db, bench::SilentPrompter &prompter)
{
    ImportContactContext c;
    c.db = &db;
    c.prompter = &prompter;
    // A fixed day, so the run does not depend on the clock.
    c.today = QDate(2026, 12, 11);
    return c;
}

void preview(benchmark::State &state)
{
    bench::SilentPrompter prompter;
    Database db;
    db.open(freshBook());
    // The wizard keeps pointers to db and prompter, so both must outlive it.
    TImportContactForm wizard(context(db, prompter));
    wizard.show();
    for (auto _ : state) {
        // The same wizard reloads the file each iteration, and processEvents lets it paint the
        // preview.
        wizard.loadFile(data().csv);
        QCoreApplication::processEvents(); // drawn
    }
    state.counters["records"] = double(wizard.source().records.size());
}

void importMerge(benchmark::State &state)
{
    bench::SilentPrompter prompter;
    for (auto _ : state) {
        // Opening the copy, loading, moving to step 2 and choosing Merge are untimed. Only the
        // import click is measured.
        state.PauseTiming();
        Database db;
        db.open(freshBook());
        auto wizard = std::make_unique<TImportContactForm>(context(db, prompter));
        wizard->show();
        wizard->loadFile(data().csv);
        wizard->ButtonStep2Click();
        wizard->ComboBoxModalita->setCurrentIndex(int(ImportMode::Merge));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        wizard->ButtonImportContactClick();
        state.PauseTiming();
        state.counters["contacts"] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM VNcon63")).toDouble();
        // The wizard is destroyed before the database it points to is closed.
        wizard.reset();
        db.close();
        state.ResumeTiming();
    }
}

void importMergeCore(benchmark::State &state)
{
    // The file is read, decoded and split on ';' once, outside the loop.
    const QString text = decodeText(
        [] {
            QFile f(data().csv);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }(),
        TextEncoding::Utf8);
    ImportSource source;
    source.records = parseCsv(text, QLatin1Char(';'));
    ImportOptions options;
    options.mode = ImportMode::Merge;
    // skipFirst leaves the first parsed record out of the import.
    options.skipFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        Database db;
        db.open(freshBook());
        state.ResumeTiming();
        // Building the ContactImport is inside the timed part.
        ContactImport run(db, source, completeExportMapping(), options);
        const ImportReport report = run.run({});
        state.counters["counted"] = report.counter;
        state.PauseTiming();
        db.close();
        state.ResumeTiming();
    }
}

void exportComplete(benchmark::State &state)
{
    Database db;
    db.open(data().book);
    // The keys of all 20,000 contacts are read once. Each iteration reads the rows by key and
    // formats them. The shared book file is opened directly, not a fresh copy.
    std::vector<qint64> keys = contactKeys(db, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(contactsCsv(ExportLayout::Complete, contactsByKey(db, keys)));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    data(); // generated before the clock starts
    benchmark::RegisterBenchmark("contacts_io/preview_20000_rows", preview)->Unit(benchmark::kMillisecond);
    // Limited to three runs, since each one copies the book and imports 20,000 rows.
    benchmark::RegisterBenchmark("contacts_io/wizard_import_merge_20000_into_20000", importMerge)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("contacts_io/run_merge_20000_into_20000", importMergeCore)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("contacts_io/export_complete_20000", exportComplete)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
