// The notes page on 20,000 notes of about 2 KB (40 MB of text): one keystroke in the
// search field ("Tutto", the heaviest field) re-reads the list; selecting a note reads its
// text; "Salva le modifiche" writes a note of 1 MB (the search copy follows it). The same
// steps run once on the store alone and once on the page, built offscreen, where a
// keystroke also counts the notes for the count panel and fills the list, and a selection
// shows the note in the editor. The database is generated once into a temporary folder,
// with the page cache the window gives its connection.
#include "SilentPrompter.h"
#include "common/Regional.h"
#include "notes/NoteStore.h"
#include "notes/NotesPage.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Transaction.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace vellamora;

namespace {

constexpr int kNotes = 20'000;
constexpr int kNoteBytes = 2'000;

struct Generated
{
    QTemporaryDir dir;
    Database db;
    std::vector<qint64> keys;
};

std::unique_ptr<Generated> g;

Generated &generated()
{
    if (g)
        return *g;
    g = std::make_unique<Generated>();
    g->db.open(g->dir.filePath(QStringLiteral("vmarc.abs")));
    g->db.setCacheSize(64 * 1024);
    schema::ensureSchema(g->db, { g->dir.path(), g->dir.path(), true });
    QElapsedTimer timer;
    timer.start();
    QRandomGenerator random(20261213);
    const QStringList words = { QStringLiteral("casa"), QStringLiteral("lavoro"), QStringLiteral("spesa"),
        QStringLiteral("riunione"), QStringLiteral("telefonare"), QStringLiteral("città"),
        QStringLiteral("perché"), QStringLiteral("progetto"), QStringLiteral("appunti"),
        QStringLiteral("medico"), QStringLiteral("banca"), QStringLiteral("scuola"),
        QStringLiteral("vacanze"), QStringLiteral("ricetta"), QStringLiteral("libro"),
        QStringLiteral("giardino"), QStringLiteral("auto"), QStringLiteral("bollette"),
        QStringLiteral("regali"), QStringLiteral("compleanno") };
    {
        Transaction t(g->db);
        for (int i = 0; i < kNotes; ++i) {
            QString text;
            while (text.size() < kNoteBytes) {
                text += words[random.bounded(int(words.size()))];
                text += random.bounded(12) ? QStringLiteral(" ") : QStringLiteral("\r\n");
            }
            const QString title
                = words[random.bounded(int(words.size()))] + QLatin1Char(' ') + QString::number(i);
            g->keys.push_back(
                notes::insert(g->db, title, text, i % 7 ? QString() : QStringLiteral("Lavoro")));
        }
        t.commit();
    }
    notes::ensureSearchIndex(g->db);
    std::fprintf(stderr, "generated %d notes and their index in %lld ms\n", kNotes, timer.elapsed());
    return *g;
}

void search(benchmark::State &state, const QString &text, notes::SearchField field)
{
    Generated &g = generated();
    notes::ListRequest r;
    r.field = field;
    r.text = text;
    size_t rows = 0;
    for (auto _ : state) {
        const auto found = notes::list(g.db, r);
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = double(rows);
}

void selectNote(benchmark::State &state)
{
    Generated &g = generated();
    QRandomGenerator random(7);
    for (auto _ : state) {
        const QString text = notes::text(g.db, g.keys[size_t(random.bounded(int(g.keys.size())))]);
        benchmark::DoNotOptimize(text.size());
    }
}

void saveBigNote(benchmark::State &state)
{
    Generated &g = generated();
    QString big;
    while (big.size() < 1024 * 1024)
        big += QStringLiteral("una riga di testo di una nota molto lunga, con città e perché\r\n");
    int round = 0;
    for (auto _ : state) {
        big[0] = QChar(u'a' + (round++ % 26));
        notes::updateText(g.db, g.keys[5], big);
    }
}

using bench::SilentPrompter;

std::unique_ptr<notes::NotesPage> page;

// The page over the generated notes, with the count panel's statement of the window.
notes::NotesPage &notesPage()
{
    static SilentPrompter prompter;
    if (page)
        return *page;
    notes::NotesPageHost host;
    host.db = &generated().db;
    host.prompter = &prompter;
    static const Regional regional = Regional::italian();
    host.regional = &regional;
    host.now = [] { return QDateTime::currentDateTime(); };
    host.workingFolder = [] { return g->dir.path(); };
    host.setting = [](const QString &column) {
        return g->db.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM VNset63"));
    };
    host.reloadSettings = [] {};
    host.countPanel = [](QChar, std::optional<int> rows) {
        benchmark::DoNotOptimize(g->db.scalar(QStringLiteral("SELECT count(*) FROM VNnot80")).toInt());
        benchmark::DoNotOptimize(rows);
    };
    host.deletionPhrase = [] { return QString(); };
    host.readOnly = [] { return false; };
    host.isActive = [] { return true; };
    host.showPage = [] {};
    host.usePageColour = [] {};
    host.pageChanged = [] {};
    host.sectionColour = [] { return QColor(Qt::yellow); };
    host.dialogScale = [] { return 100; };
    page = std::make_unique<notes::NotesPage>(std::move(host), nullptr);
    page->resize(1000, 700);
    page->start();
    page->show();
    return *page;
}

void pageKeystroke(benchmark::State &state, const QString &text)
{
    notes::NotesPage &p = notesPage();
    p.Edit_Filtrafile->setText(text);
    for (auto _ : state) {
        p.Edit_FiltrafileChange();
        // The first screen of titles as the grid asks for them.
        p.DBGrid_Note->viewport()->repaint();
    }
    state.counters["rows"] = double(p.rows().size());
}

void pageSelect(benchmark::State &state)
{
    notes::NotesPage &p = notesPage();
    p.Edit_Filtrafile->clear();
    QRandomGenerator random(11);
    for (auto _ : state) {
        p.selectRow(random.bounded(int(p.rows().size())));
        p.Editor->viewport()->repaint();
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The keystrokes of "casa", then a word of the text, a missing word and the emptied box.
    for (const QString &text :
        { QStringLiteral("c"), QStringLiteral("ca"), QStringLiteral("cas"), QStringLiteral("casa"),
            QStringLiteral("bollette"), QStringLiteral("città"), QStringLiteral("xyzzy"), QString() }) {
        benchmark::RegisterBenchmark(
            (QStringLiteral("NoteSearch/Tutto/\"") + text + QStringLiteral("\"")).toUtf8().constData(),
            [text](benchmark::State &s) { search(s, text, notes::SearchField::All); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("NoteSearch/Titolo/\"ca\"", [](benchmark::State &s) {
        search(s, QStringLiteral("ca"), notes::SearchField::Title);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("NoteSelect", selectNote)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("NoteSave/1MB", saveBigNote)->Unit(benchmark::kMillisecond);
    for (const QString &text : { QStringLiteral("c"), QStringLiteral("ca"), QStringLiteral("casa"),
             QStringLiteral("bollette"), QStringLiteral("xyzzy"), QString() }) {
        benchmark::RegisterBenchmark(
            (QStringLiteral("NotesPage/keystroke/Tutto/\"") + text + QStringLiteral("\""))
                .toUtf8()
                .constData(),
            [text](benchmark::State &s) { pageKeystroke(s, text); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("NotesPage/select", pageSelect)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    page.reset();
    g.reset(); // the connection closes before the application object goes
    return 0;
}
