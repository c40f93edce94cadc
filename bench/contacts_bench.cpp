// The address book with 50,000 contacts (and the 100,000 appointments of the "Decade" mix
// beside them, where the birthdays live): one keystroke in the search box (the list
// re-read and its first screen drawn), the data of a card refresh after a selection
// change (the row, its linked birthday, its picture), and the page's start-up work
// (layout files, groups, the first list), with the page built offscreen.
#include "AgendaGenerator.h"

#include "agenda/AppointmentList.h"
#include "contacts/ContactList.h"
#include "contacts/ContactListModel.h"
#include "contacts/ContactRules.h"
#include "contacts/ContactsPage.h"
#include "contacts/Groups.h"
#include "platform/Prompter.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

using namespace vellamora;
using namespace vellamora::contacts;

namespace {

// This count is also part of the cache file name, so changing it builds a new file rather than
// reusing the old one.
constexpr int kContacts = 50'000;
// The appointments use the Decade mix and the default seed, so they match the other benchmarks'
// generator.
constexpr int kAppointments = 100'000;
// The number of rows read per keystroke as the first visible screen, capped by the row count.
constexpr int kScreenRows = 30;

// Every question is answered No and input boxes return nothing. Unlike bench::SilentPrompter, this
// one also drops error reports.
class SilentPrompter final : public Prompter
{
public:
    bool question(const QString &) override { return false; }
    bool warningQuestion(const QString &) override { return false; }
    void warning(const QString &) override { }
    void information(const QString &, const QString &) override { }
    void plain(const QString &) override { }
    void errorReport(const QString &) override { }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> passwordBox(const QString &, const QString &) override { return {}; }
};

const char *const kFirst[] = { "Mario", "Anna", "Luca", "Giulia", "Marco", "Sara", "Paolo", "Chiara",
    "Andrea", "Elena", "Davide", "Martina", "Nicolò", "Beatrice", "Omar", "Zoe" };
const char *const kLast[] = { "Rossi", "Bianchi", "Russo", "Ferrari", "Esposito", "Romano", "Colombo",
    "Ricci", "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa", "Giordano", "Rizzo",
    "Lombardi", "Moretti" };
const char *const kCompany[] = { "Società Alfa", "Marmi srl", "Edil Costruzioni", "Studio Legale",
    "Caffè Roma", "Tecnologie spa", "Ferramenta", "" };
const char *const kStreet[] = { "Via Roma", "Corso Italia", "Piazza Garibaldi", "Via Dante", "Viale Europa" };

// The contacts (a third in groups, some with birthdays) added to the generated agenda file.
QString contactsFile()
{
    // Uses the same folder rule as openGeneratedTable: the environment variable if it is set, else
    // bench-data beside the program.
    const QString env = qEnvironmentVariable("VELLAMORA_BENCH_DATA");
    const QString folder
        = env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data") : env;
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("contacts-%1.abs").arg(kContacts));
    // A kept file is reused as it is, with no schema upgrade.
    if (QFileInfo::exists(file))
        return file;
    // The appointments first, then the rest of the schema and the contacts beside them.
    const QString partial = file + QStringLiteral(".part");
    // Clears a part left by an interrupted run before the appointments are written into it.
    QFile::remove(partial);
    bench::generateAppointments(partial, bench::Mix::Decade, kAppointments);
    Database db;
    db.open(partial);
    // Adds the rest of the schema, including the contact tables, to the appointment file.
    schema::ensureSchema(db, { folder, folder, true });
    // A fixed seed, so every build yields the same contacts.
    QRandomGenerator random(50000);
    // Entry 0 is never picked below, since 1 + bounded(size - 1) yields 1..size-1. At least two
    // names are needed.
    const QStringList groupNames = groups::load(db, QLatin1Char('C'));
    // The contacts and their birthdays go in as one transaction, instead of one commit each.
    db.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < kContacts; ++i) {
        Contact c;
        // The trailing index makes every ragsoc unique.
        c.ragsoc = QString::fromUtf8(kFirst[random.bounded(int(std::size(kFirst)))]) + QLatin1Char(' ')
            + QString::fromUtf8(kLast[random.bounded(int(std::size(kLast)))]) + QLatin1Char(' ')
            + QString::number(i);
        c.company = QString::fromUtf8(kCompany[random.bounded(int(std::size(kCompany)))]);
        c.tel = QStringLiteral("06 %1, 06 %2").arg(random.bounded(1000000)).arg(random.bounded(1000000));
        if (random.bounded(2))
            c.mobile = QStringLiteral("3%1 %2").arg(random.bounded(10, 99)).arg(random.bounded(10000000));
        c.email = QStringLiteral("utente%1@esempio.it").arg(i);
        c.site = random.bounded(4) == 0 ? QStringLiteral("www.sito%1.it").arg(i) : QString();
        c.indirizzo = QString::fromUtf8(kStreet[random.bounded(int(std::size(kStreet)))])
            + QStringLiteral(" %1\r\n00100 Roma").arg(random.bounded(200));
        if (random.bounded(3) == 0)
            c.note = QStringLiteral("Conosciuto nel %1. ").arg(1990 + random.bounded(35)).repeated(5);
        if (random.bounded(3) == 0)
            c.gruppo = groupNames.at(1 + random.bounded(groupNames.size() - 1));
        // The key returned here is what ties the birthday row to its contact.
        const qint64 key = insertContact(db, c);
        // Every tenth contact (i = 0, 10, 20 and so on) gets a yearly birthday, which makes 5,000
        // in all. The contact key is stored in dayindex.
        if (i % 10 == 0) {
            Appointment a;
            a.id = QStringLiteral("Compleanno di ") + c.ragsoc;
            a.flag = QStringLiteral("Y");
            // Day 1..28 is valid in every month. Years run from 1960 to 2009.
            a.datefull = QDate(1960 + random.bounded(50), 1 + random.bounded(12), 1 + random.bounded(28));
            a.dayindex = double(key);
            db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
        }
    }
    db.exec(QStringLiteral("COMMIT"));
    // Closed before the rename so the file is complete under its final name.
    db.close();
    QFile::rename(partial, file);
    return file;
}

Database &book()
{
    // Opened once on first use and kept for the whole run. Every benchmark shares this connection.
    static std::unique_ptr<Database> db = [] {
        auto open = std::make_unique<Database>();
        open->open(contactsFile());
        return open;
    }();
    return *db;
}

void keystroke(benchmark::State &state, SearchField field, const QString &text)
{
    // The model is built once. Each iteration refreshes it with the filter and reads every column
    // of the first screen, as drawing would.
    ContactListModel model(book());
    ContactFilter filter;
    filter.field = field;
    filter.text = text;
    int rows = 0;
    for (auto _ : state) {
        model.refresh(filter);
        rows = model.rowCount();
        for (int r = 0; r < std::min(rows, kScreenRows); ++r) {
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.data(model.index(r, c)));
        }
    }
    // Reports the row count of the last refresh.
    state.counters["rows"] = rows;
}

// What a card refresh reads after the selection moved: the row, the birthday, the picture.
void cardData(benchmark::State &state)
{
    ContactListModel model(book());
    // An empty filter lists every contact.
    model.refresh({});
    int row = 0;
    for (auto _ : state) {
        // Steps 997 rows at a time, wrapping by the row count, so the selection jumps across the
        // list. With 50,000 rows the rows read are 997, 1994 and so on.
        row = (row + 997) % model.rowCount();
        // A key that no longer resolves yields an empty Contact.
        const Contact c = contactByKey(book(), model.key(row)).value_or(Contact {});
        benchmark::DoNotOptimize(linkedBirthday(book(), c.codcon));
        benchmark::DoNotOptimize(contactPicturePath(c.foto, QStringLiteral("/tmp/")));
        benchmark::DoNotOptimize(cardEnabling(c));
    }
}

// The page's start-up: built, its layout files written and read, groups loaded, the list read.
void pageStartup(benchmark::State &state)
{
    SilentPrompter prompter;
    QTemporaryDir folder;
    const QString working = folder.path() + QLatin1Char('/');
    // The page is built, started and destroyed in every iteration. The host is moved into it, so a
    // new host is filled each time.
    for (auto _ : state) {
        ContactsPageHost host;
        host.db = &book();
        host.prompter = &prompter;
        // The temporary folder, with a trailing slash, receives the layout files the page writes.
        host.workingFolder = [&working] { return working; };
        ContactsPage page(std::move(host), nullptr);
        page.resize(1000, 600);
        page.startup(QString());
        benchmark::DoNotOptimize(page.model().rowCount());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, so widgets work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Generation and opening happen here, so they fall outside every timed loop.
    book(); // generated before the clock starts
    benchmark::RegisterBenchmark(
        "contacts/keystroke/name_company_m", keystroke, SearchField::NameCompany, QStringLiteral("m"))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "contacts/keystroke/name_company_mar", keystroke, SearchField::NameCompany, QStringLiteral("mar"))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "contacts/keystroke/name_rossi_1", keystroke, SearchField::Name, QStringLiteral("rossi 1"))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "contacts/keystroke/note_1999", keystroke, SearchField::Note, QStringLiteral("1999"))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "contacts/keystroke/empty_text", keystroke, SearchField::NameCompany, QString())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("contacts/card_refresh_data", cardData)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("contacts/page_startup", pageStartup)->Unit(benchmark::kMillisecond);
    // Runs after registration; unrecognised arguments are not reported.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
