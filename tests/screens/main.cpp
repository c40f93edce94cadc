// Renders the main window and its pages into PNG files, for the README and for
// looking at what a change does. Runs the real window on a sample database in a
// temporary program folder; message boxes are answered by a double.
#include "agenda/AppointmentEditor.h"
#include "agenda/AppointmentListPage.h"
#include "agenda/Notices.h"
#include "agenda/TSelectForm.h"
#include "agenda/TodayPage.h"
#include "app/AlarmCenter.h"
#include "app/OptionsPage.h"
#include "app/TMainForm.h"
#include "app/TTabShowForm.h"
#include "common/Regional.h"
#include "common/Services.h"
#include "contacts/ContactEditor.h"
#include "contacts/ContactList.h"
#include "contacts/ContactsPage.h"
#include "contacts/GroupBar.h"
#include "contacts/Groups.h"
#include "contacts/TImportContactForm.h"
#include "notes/NoteDialogs.h"
#include "notes/NoteStore.h"
#include "notes/NotesPage.h"
#include "notes/ToDoEditor.h"
#include "notes/ToDoPage.h"
#include "platform/SlideNotice.h"
#include "platform/WidgetPrompter.h"
#include "store/Database.h"
#include "store/OpenDatabase.h"
#include "store/Schema.h"
#include "support/TestDoubles.h"
#include "themes/ThemeFiles.h"
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <string>

#include <cstdio>

using namespace vellamora;

namespace {

// Builds a not-done, not-suspended appointment of the given kind on the given date. fatto comes
// from agenda::neverDoneDate(date), scadenza equals the date and every Y/N field is "N". Callers
// set notes, markers and derived texts afterwards.
Appointment sample(const char *id, const QString &flag, const QDate &date, const char *from, const char *to)
{
    Appointment a;
    a.id = QString::fromUtf8(id);
    a.flag = flag;
    a.datefull = date;
    a.orario = QString::fromLatin1(from);
    a.orario2 = QString::fromLatin1(to);
    a.fatto = agenda::neverDoneDate(date);
    a.flagfatto = QStringLiteral("N");
    a.anticipa = QStringLiteral("N");
    a.sospeso = QStringLiteral("N");
    a.flagscad = QStringLiteral("N");
    a.scadenza = date;
    return a;
}

// An address book: groups, numbers, a picture in the program folder's pics/, a note and a
// birthday linked to a contact.
void addContacts(Database &db, const QString &program, const QDate &today)
{
    // Creates the pics folder under the program folder before the picture is saved there.
    QDir(program).mkpath(QStringLiteral("pics"));
    QImage face(120, 150, QImage::Format_RGB32);
    face.fill(QColor(0xE8, 0xD5, 0xB7));
    {
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x8A, 0x5A, 0x3C));
        p.drawEllipse(QRect(25, 20, 70, 80));
        p.setBrush(QColor(0x3C, 0x6E, 0xA8));
        p.drawRect(15, 105, 90, 45);
    }
    face.save(program + QStringLiteral("pics/lucia.png"));
    struct Row
    {
        const char *name, *company, *group, *tel, *mobile, *email, *site, *address, *note;
    };
    const Row rows[] = {
        { "Lucia Ferrari", "Studio Ferrari", "Cliente", "06 5551234", "333 1112233", "lucia@studioferrari.it",
            "www.studioferrari.it", "Via Dante 12\r\n00184 Roma", "Preferisce essere chiamata di mattina." },
        { "Marco Bianchi", "Marmi Bianchi srl", "Fornitore", "02 4455667", "",
            "marco@marmibianchi.it,ordini@marmibianchi.it", "", "Corso Italia 3\r\n20122 Milano", "" },
        { "Giulia Russo", "", "Amico", "", "347 9876543", "giulia.russo@esempio.it", "", "",
            "Compleanno a dicembre" },
        { "Omar Haddad", "Caffè Roma", "", "06 7778899", "", "", "", "Piazza Navona 1\r\nRoma", "" },
        { "Sofia Conti", "Società Alfa", "Lavoro", "", "", "sofia.conti@alfa.it", "http://", "", "" },
        { "Davide Greco", "", "Sport", "", "328 5556677", "", "", "", "Calcetto il giovedì" },
    };
    for (const Row &r : rows) {
        Contact c;
        c.ragsoc = QString::fromUtf8(r.name);
        c.company = QString::fromUtf8(r.company);
        c.gruppo = QString::fromUtf8(r.group);
        c.tel = QString::fromUtf8(r.tel);
        c.mobile = QString::fromUtf8(r.mobile);
        c.email = QString::fromUtf8(r.email);
        c.site = QString::fromUtf8(r.site);
        c.indirizzo = QString::fromUtf8(r.address);
        c.note = QString::fromUtf8(r.note);
        // Only the contact whose name starts with this prefix gets the saved picture as its foto.
        if (c.ragsoc.startsWith(QLatin1String("Lucia")))
            c.foto = program + QStringLiteral("pics/lucia.png");
        // The key returned by insertContact becomes the dayindex of the yearly birthday
        // appointment, which links that appointment to the contact.
        const qint64 key = contacts::insertContact(db, c);
        if (c.ragsoc.startsWith(QLatin1String("Giulia"))) {
            // The birthday is five days after today and has no times; its dayofmonth is "SI".
            Appointment a = sample(
                "Compleanno di Giulia Russo", QStringLiteral("Y"), today.addDays(5), "  :  ", "  :  ");
            a.dayofmonth = QStringLiteral("SI");
            a.dayindex = double(key);
            db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
        }
    }
}

// A few appointments of each kind, with notes, markers and a suspended one.
void addSample(Database &db, const QDate &today, const Regional &regional)
{
    const QString O = QStringLiteral("O"), Y = QStringLiteral("Y"), M = QStringLiteral("M"),
                  W = QStringLiteral("W");
    // The edits below depend on these positions: 1 and 6 get notes, 2 and 3 get markers, 4 and 12
    // are suspended, 5 gets dayofmonth "SI" and 9 gets a note.
    std::vector<Appointment> rows {
        sample("Riunione di redazione", O, today, "09:30", "11:00"),
        sample("Caffè con Giulia", O, today, "16:00", "  :  "),
        sample("Palestra", O, today.addDays(1), "  :  ", "  :  "),
        sample("Rinnovo passaporto", O, today.addDays(3), "10:00", "10:30"),
        sample("Cena di Natale", O, today.addDays(13), "20:30", "  :  "),
        sample("Compleanno di Anna", Y, QDate(1990, 3, 20), "  :  ", "  :  "),
        sample("Anniversario di nozze", Y, QDate(2005, 6, 11), "  :  ", "  :  "),
        sample("Ferie in montagna", Y, QDate(2020, 8, 1), "  :  ", "  :  "),
        sample("Affitto", M, QDate(2026, 1, 5), "  :  ", "  :  "),
        sample("Bolletta della luce", M, QDate(2026, 1, 20), "  :  ", "  :  "),
        sample("Rata del mutuo", M, QDate(2026, 1, 27), "09:00", "  :  "),
        sample("Lezione di piano", W, QDate(2026, 12, 7), "17:00", "18:00"),
        sample("Nuoto", W, QDate(2026, 12, 9), "19:00", "20:00"),
        sample("Spesa al mercato", W, QDate(2026, 12, 12), "08:30", "  :  "),
    };
    rows[1].note = QStringLiteral("Portare il libro");
    rows[2].dayofweek = agenda::marker::nag;
    rows[3].dayofweek = agenda::marker::autoDelete;
    rows[4].sospeso = QStringLiteral("Y");
    rows[5].dayofmonth = QStringLiteral("SI");
    rows[6].note = QStringLiteral("Prenotare il ristorante");
    // Fills each kind's derived text. The yearly branch writes only data, so the "SI" already set
    // on row 5 survives the loop.
    for (Appointment &a : rows) {
        if (a.flag == Y)
            a.data = agenda::dayMonthText(a.datefull, regional);
        if (a.flag == M)
            a.dayofmonth = agenda::dayText(a.datefull);
        if (a.flag == W) {
            a.dayofweek = agenda::weekdayText(a.datefull, regional);
            // Qt counts Monday as 1 and Sunday as 7, so this maps Sunday to 1 and Monday to 2. For
            // example, 7 Dec 2026 (a Monday) gets 2 and 12 Dec 2026 (a Saturday) gets 7.
            a.dayindex = a.datefull.dayOfWeek() % 7 + 1;
        }
    }
    rows[9].note = QStringLiteral("Pagare in posta");
    rows[12].sospeso = QStringLiteral("Y");
    for (const Appointment &a : rows)
        db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
}

// A busy day for the agenda page: every kind, done, suspended, nag, auto-delete, notes.
void addBusyDay(Database &db, const QDate &day, const Regional &regional)
{
    struct Row
    {
        // marker goes into dayofweek for the non-weekly rows; done and suspended set the Y/N
        // flags.
        const char *flag, *id, *start, *end, *note, *marker;
        bool done, suspended;
    };
    const Row rows[] = {
        { "O", "Dentista", "08:30", "09:00", "", "", true, false },
        { "W", "Lezione di piano", "09:00", "10:00", "Portare gli spartiti", "", false, false },
        { "O", "Chiamare l'idraulico", "10:30", "  :  ", "", "T", false, false },
        { "Y", "Compleanno di Marta", "  :  ", "  :  ", "Regalo: un libro", "", false, false },
        { "M", "Bolletta della luce", "12:00", "  :  ", "", "", true, false },
        { "O", "Ritirare la giacca", "15:00", "15:30", "", "X", false, false },
        { "W", "Palestra", "18:00", "19:30", "", "", false, true },
        { "O", "Cena con Luca, Anna", "20:30", "  :  ", "Pizzeria \"Da Gino\"", "", false, false },
    };
    for (const Row &r : rows) {
        const QString flag = QString::fromLatin1(r.flag);
        // Written as a raw column map instead of through appointmentValues. Every row is dated on
        // the given day whatever its kind, and data is filled for all of them.
        db.insert(QStringLiteral("VNarc66"),
            { { QStringLiteral("id"), QString::fromUtf8(r.id) }, { QStringLiteral("flag"), flag },
                { QStringLiteral("note"), QString::fromUtf8(r.note) }, { QStringLiteral("datefull"), day },
                { QStringLiteral("data"), agenda::dayMonthText(day, regional) },
                { QStringLiteral("dayofmonth"),
                    flag == QLatin1String("M") ? agenda::dayText(day) : QString() },
                { QStringLiteral("dayofweek"),
                    flag == QLatin1String("W") ? agenda::weekdayText(day, regional)
                                               : QString::fromLatin1(r.marker) },
                { QStringLiteral("dayindex"),
                    flag == QLatin1String("W") ? QVariant(day.dayOfWeek()) : QVariant() },
                { QStringLiteral("orario"), QString::fromLatin1(r.start) },
                { QStringLiteral("orario2"), QString::fromLatin1(r.end) },
                { QStringLiteral("fatto"), r.done ? day : day.addDays(-150000) },
                { QStringLiteral("flagfatto"), r.done ? QStringLiteral("Y") : QStringLiteral("N") },
                { QStringLiteral("sospeso"), r.suspended ? QStringLiteral("Y") : QStringLiteral("N") },
                { QStringLiteral("flagscad"), QStringLiteral("N") } });
    }
}

// The theme chooser with a preview, the main window after applying a second theme, the theme
// editor and the window after a section colour changed in it, and the time calculator.
template<typename Save>
void themeDialogs(TMainForm &form, const QString &program, test::ScriptedFileChooser &files,
    std::function<int(QDialog &)> &onModal, const Save &save)
{
    // Shows the Opzioni sheet before the theme work begins.
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControlMenu"));
    pages->setCurrentWidget(form.TabSheetSetup);
    // Returns null when the dialog has no tool button with that name.
    auto button = [](QWidget &parent, const char *name) {
        return parent.findChild<QToolButton *>(QString::fromLatin1(name));
    };
    // The preview of the second theme: its own colours on the agenda page, made small.
    form.applyTheme(QStringLiteral("mare"));
    pages->setCurrentWidget(form.TabSheetTODAY);
    // Gives the page time to repaint in the new theme before the grab.
    QTest::qWait(20);
    form.grab()
        .toImage()
        .scaled(372, 255, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .save(theme::themeFolder(program, QStringLiteral("mare")) + QStringLiteral("preview.bmp"), "BMP");
    form.reapplyTheme();
    pages->setCurrentWidget(form.TabSheetSetup);
    // The chooser handler shows the dialog, selects "[mare]" when it is listed, saves the picture
    // and presses Use. It returns whatever result the dialog holds after that click.
    onModal = [&](QDialog &d) {
        d.show();
        auto *list = d.findChild<QListWidget *>(QStringLiteral("ListBoxTemi"));
        const auto found = list->findItems(QStringLiteral("[mare]"), Qt::MatchExactly);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
        save(d, "theme-chooser");
        button(d, "SpeedButtonUse")->click();
        return d.result();
    };
    form.options().SpeedButtonCambiaTema->click();
    pages->setCurrentWidget(form.TabSheetTODAY);
    save(form, "theme-applied-second");
    pages->setCurrentWidget(form.TabSheetSetup);

    // The scripted file chooser answers the colour request with this colour, so the editor is
    // captured before and after a section colour change with no picker shown.
    onModal = [&](QDialog &d) {
        d.show();
        save(d, "theme-editor");
        files.colours = { QColor(0x6B, 0x8E, 0x23) };
        button(d, "SpeedButton_OptionColor")->click();
        save(d, "theme-editor-colour-changed");
        button(d, "SpeedButtonClose")->click();
        return d.result();
    };
    form.options().SpeedButton25->click();
    save(form, "theme-editor-section-colour");

    // Sets both date pickers and both time pickers and clicks the dialog's two buttons before
    // saving, so the picture shows filled-in results. The handler then leaves the dialog as
    // rejected.
    onModal = [&](QDialog &d) {
        d.show();
        d.findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2023, 1, 10));
        d.findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2024, 1, 10));
        button(d, "SpeedButton1")->click();
        d.findChild<QTimeEdit *>(QStringLiteral("DateTimePicker3"))->setTime(QTime(8, 30));
        d.findChild<QTimeEdit *>(QStringLiteral("DateTimePicker4"))->setTime(QTime(10, 15, 30));
        button(d, "SpeedButton3")->click();
        save(d, "time-calculator");
        return int(QDialog::Rejected);
    };
    // The calculator button is clicked after SpeedButton_VaiSpeciale, and closeSpecialPanel closes
    // that panel again before the theme is reset.
    form.options().SpeedButton_VaiSpeciale->click();
    form.options().SpeedButton_CalcTempo->click();
    form.options().closeSpecialPanel();

    // Back to the built-in theme for what follows.
    onModal = [&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>(QStringLiteral("ListBoxTemi"));
        list->setCurrentItem(list->findItems(QStringLiteral("[default]"), Qt::MatchExactly).value(0));
        button(d, "SpeedButtonUse")->click();
        return d.result();
    };
    form.options().SpeedButtonCambiaTema->click();
    // Cleared so later modal dialogs fall back to the default hook, which rejects them without
    // showing.
    onModal = {};
}

// A to-do list with priorities, progress, done tasks, notes, groups and attachments.
void addTasks(Database &db)
{
    struct Row
    {
        // priority and percento are stored as numbers; done becomes the text "Yes" or "No" in the
        // flag column.
        const char *id, *note;
        double priority, percento;
        bool done;
        const char *allegato, *ricerca, *gruppo;
    };
    const Row rows[] = {
        { "Comprare il regalo per Anna", "Un libro di viaggi\noppure un disco", 8, 40, false, "", "Anna",
            "Regali" },
        { "Prenotare il ristorante", "", 7, 100, true, "http://www.esempio.it", "", "Nozze" },
        { "Pane, latte e uova", "", 5, 0, false, "", "", "Spesa" },
        { "Rinnovare l'assicurazione", "Scade il 31", 9, 60, false, "polizza.pdf", "", "" },
        { "Riparare la bicicletta", "", 3, 100, true, "", "", "" },
        { "Organizzare la gita in montagna", "Sentiero 12", 4, 20, false, "", "Luca", "Gita" },
    };
    for (const Row &r : rows)
        db.insert(QStringLiteral("VNtod63"),
            { { QStringLiteral("id"), QString::fromUtf8(r.id) },
                { QStringLiteral("note"), QString::fromUtf8(r.note) },
                { QStringLiteral("priority"), r.priority },
                { QStringLiteral("flag"), r.done ? QStringLiteral("Yes") : QStringLiteral("No") },
                { QStringLiteral("percento"), r.percento },
                { QStringLiteral("allegato"), QString::fromUtf8(r.allegato) },
                { QStringLiteral("ricerca"), QString::fromUtf8(r.ricerca) },
                { QStringLiteral("gruppo"), QString::fromUtf8(r.gruppo) } });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The first argument names the output folder; with none given, "screenshots" is created in the
    // current directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);
    // The temporary folder is removed when main returns, together with every file written under
    // program.
    QTemporaryDir dir;
    // Ends with "/" because later paths, such as "pics/lucia.png" and "themes/mare/", are appended
    // to it directly.
    const QString program = dir.path() + QStringLiteral("/");
    const QString work = program + QStringLiteral("vellarcs/marioArc/");

    // A fixed clock at 10:15:30 on 11 Dec 2026; every "today" and "now" below reads from it.
    test::FakeClock clock(QDateTime(QDate(2026, 12, 11), QTime(10, 15, 30)));
    test::ScriptedPrompter prompter;
    test::ScriptedFileChooser files;
    test::RecordingShell shell;
    test::RecordingSoundPlayer sound;
    {
        // The seeding Database goes out of scope at the end of this block, before TMainForm is
        // built over the same working folder.
        Database db;
        openWorkingDatabase(db, work, clock.now(), Regional::italian(), prompter);
        // Seeding runs after ensureSchema has been run on the freshly opened database.
        schema::ensureSchema(db, { work, program, true });
        addSample(db, clock.today(), Regional::italian());
        // A few notes, two of them in groups.
        notes::insert(
            db, QStringLiteral("Lista spesa"), QStringLiteral("pane\r\nlatte\r\ncaffè\r\nmele"), {});
        notes::insert(db, QStringLiteral("Ricetta della torta di mele"),
            QStringLiteral(
                "Ingredienti:\r\n- 3 mele\r\n- 200 g di farina\r\n- 100 g di zucchero\r\n- 2 uova\r\n\r\n"
                "Sbucciare le mele, tagliarle a fettine sottili e lasciarle nel succo di limone "
                "mentre si prepara l'impasto. Forno a 180 gradi per 40 minuti.\r\n\r\n"
                "Vedi anche www.esempio.it/torte"),
            QStringLiteral("Cucina"));
        notes::insert(db, QStringLiteral("Riunione di condominio"),
            QStringLiteral("Punti all'ordine del giorno:\r\n1. bilancio\r\n2. facciata"),
            QStringLiteral("Casa"));
        // Registers the two note groups used just above with groups::ensure, under the letter 'N'.
        groups::ensure(db, QLatin1Char('N'), QStringLiteral("Cucina"));
        groups::ensure(db, QLatin1Char('N'), QStringLiteral("Casa"));
        addTasks(db);
        addContacts(db, program, clock.today());
        // The timed alarm and the advance notice of three days, with two days to announce.
        db.update(QStringLiteral("VNset63"),
            { { QStringLiteral("timecheck"), QStringLiteral("Y") }, { QStringLiteral("futuro_flag"), true },
                { QStringLiteral("futuro_days"), 3 } });
        // Two one-shot appointments one and three days ahead, both with anticipa "Y". Both fall
        // within the three futuro_days, so the advance notice later has two days to show.
        for (const auto &[days, id] :
            { std::pair { 1, "Esame di guida" }, std::pair { 3, "Rinnovo passaporto" } })
            db.insert(QStringLiteral("VNarc66"),
                { { QStringLiteral("id"), QString::fromUtf8(id) },
                    { QStringLiteral("flag"), QStringLiteral("O") },
                    { QStringLiteral("datefull"), clock.today().addDays(days) },
                    { QStringLiteral("orario"), QStringLiteral("08:45") },
                    { QStringLiteral("orario2"), QStringLiteral("  :  ") },
                    { QStringLiteral("fatto"), clock.today().addDays(-150000) },
                    { QStringLiteral("flagfatto"), QStringLiteral("N") },
                    { QStringLiteral("anticipa"), QStringLiteral("Y") },
                    { QStringLiteral("sospeso"), QStringLiteral("N") },
                    { QStringLiteral("flagscad"), QStringLiteral("N") } });
    }
    // What a modal dialog does when shown; by default it is left at once.
    std::function<int(QDialog &)> onModal;
    // The modal hook captures onModal by reference, so each later assignment changes what the
    // form's next modal dialog does. When onModal is empty, the dialog is answered Rejected
    // without being shown.
    Services services { clock, prompter, files, shell, sound, program, {}, Regional::italian(),
        [&onModal](QDialog &d) { return onModal ? onModal(d) : int(QDialog::Rejected); }, false };
    TMainForm form(services);
    // Lets the window settle before TimerOrologioTimer's handler is run once by hand.
    QTest::qWait(100);
    form.activateWindow();
    form.TimerOrologioTimer();

    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControlMenu"));
    // The section colour panels lie on a sheet the window keeps out of sight: rendered on their own.
    auto colourSheet = [&](const char *name) {
        QWidget &sheet = form.options().colourSheet();
        sheet.resize(form.options().size());
        const QString file = out + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
        sheet.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    };
    const QString main = out + QStringLiteral("/main-window.png");
    pages->setCurrentWidget(form.TabSheetTODAY);
    QTest::qWait(50);
    // The only checked save: exiting with 1 here stops the run before anything else is written
    // when the output folder cannot take files.
    if (!form.grab().save(main))
        return 1;
    std::printf("%s\n", qPrintable(main));
    // Every tab in index order, each saved as page-<sheet object name>.png.
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QTest::qWait(20);
        const QString file
            = out + QStringLiteral("/page-") + pages->widget(i)->objectName() + QStringLiteral(".png");
        form.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    colourSheet("colours");
    // The list pages while a search shows part of their list: "shown / total" in the command panel.
    {
        // The page at list index i is captured with its own search text. Each search is cleared
        // afterwards so the page shows its full list again later.
        static const char *const searches[] = { "Cena", "Compleanno", "Bolletta", "Nuoto" };
        for (int i = 0; i < 4; ++i) {
            agenda::AppointmentListPage *page = form.listPage(i);
            pages->setCurrentWidget(page->parentWidget());
            page->findEdit->setText(QString::fromLatin1(searches[i]));
            QTest::qWait(20);
            const QString file = out + QStringLiteral("/list-search-") + pages->widget(i)->objectName()
                + QStringLiteral(".png");
            form.grab().save(file);
            std::printf("%s\n", qPrintable(file));
            page->findEdit->clear();
        }
    }

    // A second theme written here: other colours, a full-width title bar picture, a few glyphs.
    {
        const QString mare = program + QStringLiteral("themes/mare/");
        QDir().mkpath(mare);
        // The theme's colour file is written with CRLF line ends; a failed open simply skips
        // writing it.
        QFile clr(mare + QStringLiteral("Colors.clr"));
        if (clr.open(QIODevice::WriteOnly))
            clr.write("$00E6C896\r\n$0096E6C8\r\n$00C896E6\r\n$0080B4E6\r\n$00E6B480\r\n$00B4E680\r\n"
                      "$00D2D2D2\r\n$0096C8FA\r\n$00FAC896\r\n");
        clr.close();
        // A 600×40 bar filled with a horizontal gradient from one colour to another.
        QImage bar(600, 40, QImage::Format_RGB32);
        QPainter painter(&bar);
        QLinearGradient wave(0, 0, 600, 0);
        wave.setColorAt(0, QColor(0x1E, 0x5A, 0x8C));
        wave.setColorAt(1, QColor(0x8C, 0xC8, 0xE6));
        painter.fillRect(bar.rect(), wave);
        // Light crests only: the clock label is drawn over the middle of the picture.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 110), 2));
        for (int row = 0; row < 3; ++row) {
            QPainterPath crest;
            crest.moveTo(0, 12 + row * 9);
            for (int x = 0; x < 600; x += 40)
                crest.quadTo(x + 20, 6 + row * 9, x + 40, 12 + row * 9);
            painter.drawPath(crest);
        }
        // The painter is ended before the bar is saved, so every stroke is in the file.
        painter.end();
        bar.save(mare + QStringLiteral("barra_mid_x.bmp"), "BMP");
        // Each half (normal, disabled) mirrored in its place.
        {
            // Splits the refresh glyph into its two halves and mirrors each one in place. For a
            // width of 32, columns 0–15 and 16–31 each flip within their own half, so each half
            // stays in its position.
            const QImage refresh = theme::builtinGlyph(QStringLiteral("vm_refresh"));
            const int half = refresh.width() / 2;
            QImage kill(refresh.size(), QImage::Format_RGB32);
            QPainter halves(&kill);
            halves.drawImage(0, 0, refresh.copy(0, 0, half, refresh.height()).mirrored(true, false));
            halves.drawImage(half, 0, refresh.copy(half, 0, half, refresh.height()).mirrored(true, false));
            halves.end();
            kill.save(mare + QStringLiteral("vm_kill.bmp"), "BMP");
        }
        theme::builtinGlyph(QStringLiteral("help_web")).save(mare + QStringLiteral("vm_about.bmp"), "BMP");
        // A page's own picture: Giornalieri adds with the note picture, the other pages keep theirs.
        theme::builtinGlyph(QStringLiteral("note_add")).save(mare + QStringLiteral("day_add.bmp"), "BMP");
        // Captures every page in the second theme, saved as mare-page-*.png, then its colour
        // sheet; reapplyTheme runs before later pictures.
        form.applyTheme(QStringLiteral("mare"));
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QTest::qWait(20);
            const QString file = out + QStringLiteral("/mare-page-") + pages->widget(i)->objectName()
                + QStringLiteral(".png");
            form.grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }
        colourSheet("mare-colours");
        form.reapplyTheme();
        pages->setCurrentWidget(form.TabSheetTODAY);
    }
    // Every built-in glyph, normal and disabled, on one sheet.
    {
        const QStringList names = theme::builtinGlyphNames();
        // 8 columns of 72 px and rows of 40 px. (n + 7) / 8 rounds the row count up, so 17 names
        // need 3 rows and a sheet 120 px tall. Glyph i goes to column i % 8 and row i / 8, inset
        // by 4 px.
        QImage sheet(8 * 72, int((names.size() + 7) / 8) * 40, QImage::Format_RGB32);
        sheet.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter painter(&sheet);
        for (int i = 0; i < names.size(); ++i)
            painter.drawImage(QPoint((i % 8) * 72 + 4, (i / 8) * 40 + 4), theme::builtinGlyph(names.at(i)));
        painter.end();
        sheet.save(out + QStringLiteral("/builtin-glyphs.png"));
        theme::builtinPreview().save(out + QStringLiteral("/builtin-preview.png"));
    }

    // Waits 20 ms so pending paints run, grabs the widget, saves it as <name>.png in the output
    // folder and prints the path. themeDialogs receives this same lambda.
    auto save = [&](QWidget &widget, const char *name) {
        QTest::qWait(20);
        const QString file = out + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
        widget.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    };
    // One add and one modify dialog per appointment kind; the modify dialogs show a done,
    // suspended row with notes.
    {
        const std::pair<AppointmentKind, const char *> kinds[]
            = { { AppointmentKind::OneShot, "shot" }, { AppointmentKind::Yearly, "year" },
                  { AppointmentKind::Monthly, "month" }, { AppointmentKind::Weekly, "week" } };
        for (const auto &[kind, name] : kinds) {
            agenda::EditorContext context = form.editorContext(kind);
            // std::nullopt opens the editor for adding; the editor for modifying below receives a
            // filled row.
            agenda::AppointmentEditor add(kind, context, std::nullopt, &form);
            add.show();
            // keyClicks types the text as key events, so the editor reacts as it would to typing.
            QTest::keyClicks(add.Edit_id, QStringLiteral("Lezione di piano"));
            save(add, (std::string("editor-add-") + name).c_str());
            Appointment row;
            row.codimp = 1;
            row.flag = agenda::kindLetter(kind);
            row.id = QStringLiteral("Bolletta della luce");
            row.note = QStringLiteral("Pagare in posta");
            row.datefull = clock.today();
            // Monthly rows carry the day text and yearly rows "SI"; weekly rows get the weekday
            // text in dayofweek instead.
            row.dayofmonth = kind == AppointmentKind::Monthly ? agenda::dayText(clock.today())
                : kind == AppointmentKind::Yearly             ? QStringLiteral("SI")
                                                              : QString();
            row.dayofweek = kind == AppointmentKind::Weekly
                ? agenda::weekdayText(clock.today(), services.regional)
                : QString();
            row.orario = QStringLiteral("09:30");
            row.orario2 = QStringLiteral("10:00");
            // fatto set to today with flagfatto "Y", plus sospeso "Y", gives the done and
            // suspended state the modify pictures show.
            row.fatto = clock.today();
            row.flagfatto = QStringLiteral("Y");
            row.sospeso = QStringLiteral("Y");
            row.flagscad = QStringLiteral("N");
            row.scadenza = clock.today();
            agenda::AppointmentEditor modify(kind, context, row, &form);
            modify.show();
            save(modify, (std::string("editor-modify-") + name).c_str());
            if (kind == AppointmentKind::Weekly) {
                modify.SpeedButtonZoomNote->click();
                save(modify, "editor-modify-week-notes");
            }
        }
        // The calendar dialog as the one-shot editor opens it.
        agenda::EditorContext context = form.editorContext(AppointmentKind::OneShot);
        // The calendar the one-shot editor context carries; it is hidden after its picture so it
        // does not stay open.
        agenda::TSelectForm &calendar = *context.calendar;
        calendar.prepare(context.sectionColour, context.titleText, QStringLiteral("Scegli la data"),
            QLatin1Char('G'), clock.today());
        calendar.show();
        save(calendar, "calendar");
        calendar.hide();
    }
    // A bad time typed in an add dialog: the warning stands above the dialog, where the
    // system centres it on its parent.
    {
        // A prompter that shows real message boxes with the form as their parent replaces the
        // scripted one in this editor's context only.
        WidgetPrompter boxes(&form);
        agenda::EditorContext context = form.editorContext(AppointmentKind::OneShot);
        context.prompter = &boxes;
        agenda::AppointmentEditor add(AppointmentKind::OneShot, context, std::nullopt, &form);
        add.setWindowModality(Qt::ApplicationModal);
        add.show();
        QTest::keyClicks(add.Edit_id, QStringLiteral("Dentista"));
        // Types an hour that cannot be valid, so pressing add raises the warning.
        QTest::keyClicks(add.MaskEdit_Hour, QStringLiteral("2599"));
        // The click below blocks while the warning box runs modally, so this timer fires inside
        // it. It draws the dialog and the box at their real relative positions on a backdrop with
        // an 8 px margin, then closes the box so the click can return.
        QTimer::singleShot(100, [&] {
            QWidget *box = QApplication::activeModalWidget();
            const QRect area = add.geometry() | box->geometry();
            QImage scene(area.size() + QSize(16, 16), QImage::Format_RGB32);
            scene.fill(QColor(0x3A, 0x6E, 0xA5));
            QPainter painter(&scene);
            painter.drawPixmap(add.geometry().topLeft() - area.topLeft() + QPoint(8, 8), add.grab());
            painter.drawPixmap(box->geometry().topLeft() - area.topLeft() + QPoint(8, 8), box->grab());
            painter.end();
            const QString file = out + QStringLiteral("/message-above-add-dialog.png");
            scene.save(file);
            std::printf(
                "%s (box parent: %s)\n", qPrintable(file), qPrintable(box->parentWidget()->objectName()));
            box->close();
        });
        add.SpeedButtonAddClose->click();
    }
    // An alarm rung while the window waits in the tray: its notice, then the blinking panel.
    {
        SlideNotice &notices = *form.MSNPopUp_Anticipo;
        notices.closeAll();
        pages->setCurrentWidget(form.TabSheetTODAY);
        // Sends the window to the tray and moves the clock to 16:00, the time of one of today's
        // sample appointments, before the alarm check runs by hand.
        form.SpeedButton_MINIMIZEClick();
        clock.set(QDateTime(clock.today(), QTime(16, 0)));
        form.alarms().TimerContolloOrarioTimer();
        QTest::qWait(300); // slid in
        // Saves only when the alarm check actually produced a notice.
        if (!notices.windows().isEmpty())
            save(*notices.windows().last(), "notice-alarm");
        // Restores the window from the tray. The clock handler then runs once more for a second
        // picture, and the blinking is stopped afterwards.
        form.TrayIconClick();
        QTest::qWait(100);
        save(form, "alarm-panel");
        form.TimerOrologioTimer();
        save(form, "alarm-panel-line2");
        form.alarms().stopBlinking();

        // The advance notice: one notice per day, the farthest first, stacked upwards.
        form.SpeedButtonAnticipoClick();
        QTest::qWait(400);
        const QList<QWidget *> shown = notices.windows();
        QRect area;
        // The union of all notice rectangles sets the size of the composed picture. Each notice is
        // drawn at its offset plus an 8 px margin and also saved alone, numbered from 1.
        for (QWidget *w : shown)
            area |= w->geometry();
        QImage stack(area.size() + QSize(16, 16), QImage::Format_RGB32);
        stack.fill(QColor(0x3A, 0x6E, 0xA5)); // a desktop behind them
        QPainter painter(&stack);
        for (int i = 0; i < shown.size(); ++i) {
            painter.drawPixmap(
                shown[i]->geometry().topLeft() - area.topLeft() + QPoint(8, 8), shown[i]->grab());
            save(*shown[i], (std::string("notice-advance-") + std::to_string(i + 1)).c_str());
        }
        painter.end();
        const QString file = out + QStringLiteral("/notice-stack.png");
        stack.save(file);
        std::printf("%s\n", qPrintable(file));
        notices.closeAll();
        // Today's summary, as a start in the tray shows it.
        notices.showNotice(agenda::notice::dailySummary(form.dayAgenda(), clock.today(), services.regional));
        QTest::qWait(300);
        save(*notices.windows().last(), "notice-summary");
        notices.closeAll();
    }
    // The agenda page on a busy day in each grid style, the side panel shown and the
    // suspended appointments listed.
    {
        const QDate busy = clock.today().addDays(3);
        // Inserted into the running form's own database, three days after today.
        addBusyDay(form.database(), busy, services.regional);
        pages->setCurrentWidget(form.TabSheetTODAY);
        agenda::TodayPage &today = *form.todayPage();
        // A busy month for the side calendar: something on most days, of every kind.
        for (int day = 1; day <= 31; day += 2) {
            const QDate d(2026, 12, day);
            const char *kind = day % 7 == 0 ? "Y" : day % 5 == 0 ? "M" : "O";
            Appointment a = sample("Impegno del mese", QString::fromLatin1(kind),
                d.addYears(kind[0] == 'Y' ? -5 : 0), "11:00", "  :  ");
            a.data = agenda::dayMonthText(d, services.regional);
            a.dayofmonth = kind[0] == 'M' ? agenda::dayText(d) : QString();
            form.database().insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
        }
        today.showSideCalendar(true, false);
        today.CheckBox_Visualizza_Sospesi->setChecked(true);
        today.DateTimePickerTODAY->setDate(busy);
        const char *const styles[] = { "colorate", "coloratissime", "indicatori" };
        for (const char *style : styles) {
            // Each grid style becomes a theme folder whose Fonts.txt is the built-in font lines
            // with the entry at index 22 replaced by the style's name. The to-do section below
            // applies these same folders again.
            const QString folder
                = program + QStringLiteral("themes/") + QString::fromLatin1(style) + QLatin1Char('/');
            QDir().mkpath(folder);
            QStringList fonts = theme::builtinFontsLines();
            fonts[22] = QString::fromLatin1(style);
            theme::writeText(folder + QStringLiteral("Fonts.txt"), theme::linesText(fonts));
            form.applyTheme(QString::fromLatin1(style));
            // Selects a row before each grab, so the picture shows a highlighted row.
            today.selectRow(2);
            QTest::qWait(20); // the highlight pass
            save(form, (std::string("agenda-") + style).c_str());
        }
        // The side calendar lighting only the yearly appointments.
        today.ComboBoxNero->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
        // signal is emitted by hand.
        Q_EMIT today.ComboBoxNero->activated(2);
        QTest::qWait(20);
        save(form, "agenda-annuali");
        today.ComboBoxNero->setCurrentIndex(0);
        Q_EMIT today.ComboBoxNero->activated(0);
        // The busy day as the page opens, without the side panel (the README's picture).
        today.showSideCalendar(false, false);
        form.applyTheme(QStringLiteral("colorate"));
        today.selectRow(2);
        save(form, "agenda-busy-day");
        // The add menu with the kinds' colour squares.
        today.SpeedButtonAddToday->click();
        save(*today.PopupMenuToday, "agenda-add-menu");
        today.PopupMenuToday->close();
        form.reapplyTheme();
    }
    // The notes page with its format bar, and the modify dialog on its enlarged editor.
    {
        notes::NotesPage &notesPage = *form.notesPage();
        pages->setCurrentWidget(form.TabSheetNotes);
        // Turns the format bar on only when it is off; the single click at the end toggles it
        // again.
        if (!notesPage.SpeedButton_Formatbar->isChecked())
            notesPage.SpeedButton_Formatbar->click();
        notesPage.selectRow(1);
        save(form, "notes-page");
        // A copy of the second note's row; the dialog's context is then filled field by field from
        // the page and the form.
        const notes::NoteRow row = notesPage.rows()[1];
        notes::NoteDialogContext context;
        context.db = &form.database();
        context.prompter = &prompter;
        context.now = [&clock] { return clock.now(); };
        context.groupNames = notesPage.groupNames();
        context.colour = form.currentPageColour();
        notes::TModNoteForm dialog(context, row.codnot, row.id, notesPage.editorText(), row.gruppo, &form);
        dialog.show();
        save(dialog, "note-dialog");
        dialog.SpeedButtonZoomNoteClick();
        save(dialog, "note-dialog-enlarged");
        notesPage.SpeedButton_Formatbar->click();
    }
    // The to-do page in each grid style, a done task selected; then its two dialogs.
    {
        pages->setCurrentWidget(form.TabSheetToDo);
        notes::ToDoPage &todo = *form.toDoPage();
        // Uses the style theme folders written in the agenda section.
        for (const char *style : { "colorate", "coloratissime", "indicatori" }) {
            form.applyTheme(QString::fromLatin1(style));
            todo.selectRow(1);
            save(form, (std::string("todo-") + style).c_str());
        }
        form.reapplyTheme();
        notes::ToDoEditorContext context;
        context.db = &form.database();
        context.prompter = &prompter;
        context.groups = todo.groupBar->names();
        context.group = QStringLiteral("Spesa");
        context.sectionColour = form.currentPageColour();
        context.titleText = form.tabFontColour();
        notes::ToDoEditor add(context, std::nullopt, &form);
        add.show();
        QTest::keyClicks(add.Edit_id, QStringLiteral("Comprare il pane"));
        save(add, "todo-editor-add");
        // The modify editor opens on the model's first task, and its percentage is then set to 100
        // for the done picture.
        notes::ToDoEditor modify(context, todo.model().task(0), &form);
        modify.show();
        save(modify, "todo-editor-modify");
        modify.TrackBarPercento->setValue(100);
        save(modify, "todo-editor-modify-done");
    }
    // The contacts page, wide and narrow, with and without the card; the contact dialogs.
    {
        pages->setCurrentWidget(form.TabSheetCONTACTS);
        contacts::ContactsPage &page = *form.contactsPage();
        // Keeps the window's size so it can be restored after the wide 1280×720 pictures.
        const QSize size = form.size();
        form.resize(1280, 720);
        page.selectRow(2); // with a picture
        save(form, "contacts-wide");
        page.selectRow(1); // with a birthday
        save(form, "contacts-wide-birthday");
        form.resize(size);
        page.selectRow(2);
        save(form, "contacts-narrow");
        page.setCardShown(false, false);
        save(form, "contacts-no-card");
        page.setCardShown(true, false);
        contacts::ContactEditor add(form.contactEditorContext(), std::nullopt, &form);
        add.show();
        save(add, "contact-editor-add");
        page.selectRow(2);
        contacts::ContactEditor modify(form.contactEditorContext(), page.currentContact(), &form);
        modify.show();
        save(modify, "contact-editor-modify");
        modify.SpeedButtonZoomNoteClick();
        modify.Memo_note_fullscreen->setPlainText(
            QStringLiteral("Una nota lunga, scritta nell'area grande.\n").repeated(8));
        save(modify, "contact-editor-note");
    }
    // The import wizard with a spreadsheet's file loaded: step 1, then step 2 with the
    // mapping widened and a name joined from two columns.
    {
        const QString csv = program + QStringLiteral("rubrica.csv");
        QFile file(csv);
        file.open(QIODevice::WriteOnly);
        // A header row and four rows separated by semicolons. One quoted field holds a semicolon
        // and another a line break, both of which must stay inside their field.
        file.write(QByteArray("\xEF\xBB\xBF")
            + QStringLiteral("Cognome;Nome;Società;Telefono;Cellulare;E-mail;Indirizzo\r\n"
                             "Rossi;Mario;Marmi srl;06 1234;333 1234567;mario@marmi.it;\"Via Roma 1; Milano\"\r\n"
                             "Bianchi;Niccolò;;06 5678;;nico@posta.it;\"Piazza Duomo 2\r\nFirenze\"\r\n"
                             "Verdi;Lucia;Società Alfa;;347 7654321;lucia@alfa.it;Corso Italia 5\r\n"
                             "Esposito;Anna;;081 999;;;\r\n")
                  .toUtf8());
        file.close();
        contacts::ImportContactContext context;
        context.db = &form.database();
        context.prompter = &prompter;
        context.today = clock.today();
        context.groupNames = form.contactsPage()->groupBar().names();
        context.look = { 100, form.currentPageColour(), form.tabFontColour() };
        contacts::TImportContactForm wizard(context, &form);
        wizard.show();
        wizard.loadFile(csv);
        save(wizard, "contacts-import-step1");
        wizard.ButtonStep2Click();
        // Each entry gives the target field, its first source column, and a second column or -1.
        // The name joins columns 0 and 1, the surname and given name columns of the header.
        const int map[][3] = { { contacts::TName, 0, 1 }, { contacts::TCompany, 2, -1 }, { contacts::TTel, 3, -1 },
            { contacts::TMobile, 4, -1 }, { contacts::TEmail, 5, -1 }, { contacts::TAddress, 6, -1 } };
        for (const auto &m : map) {
            wizard.mappingBox[m[0]][0]->setCurrentIndex(m[1]);
            if (m[2] >= 0)
                wizard.mappingBox[m[0]][1]->setCurrentIndex(m[2]);
        }
        wizard.CheckBoxSaltaPrima->setChecked(true);
        wizard.ComboBoxModalita->setCurrentIndex(int(contacts::ImportMode::Merge));
        wizard.SpeedButtonConcatenaClick();
        save(wizard, "contacts-import-step2");
    }
    // The print preview of the day agenda and of the contacts report.
    for (const auto &[sheet, name] : { std::pair { form.TabSheetTODAY, "report-preview-agenda" },
             std::pair { form.TabSheetCONTACTS, "report-preview-contacts" } }) {
        pages->setCurrentWidget(sheet);
        // The handler sizes the preview to 1100×800, shows it, saves it and rejects it, so
        // Anteprima1Click returns to the next sheet.
        onModal = [&, name = name](QDialog &d) {
            d.resize(1100, 800);
            d.show();
            save(d, name);
            return int(QDialog::Rejected);
        };
        form.Anteprima1Click();
    }
    onModal = {};
    // The "Archivi" box of the Opzioni page.
    pages->setCurrentWidget(form.TabSheetSetup);
    // Only the group box titled "Archivi" is saved.
    for (QGroupBox *box : form.TabSheetSetup->findChildren<QGroupBox *>()) {
        if (box->title() == QStringLiteral("Archivi"))
            save(*box, "options-archives");
    }
    // The special options panel, with a password typed and not yet confirmed.
    form.options().SpeedButton_VaiSpeciale->click();
    form.options().Edit_ImpostaPSW->setText(QStringLiteral("segreto"));
    save(form, "options-special");
    // The generated documents: each sub-page of the special panel.
    {
        static const char *const names[] = { "documents-impegni", "documents-gams", "documents-settimana",
            "documents-contatti", "documents-lista" };
        auto *documents = form.findChild<QTabWidget *>(QStringLiteral("PageControlDocumenti"));
        // Stops at five because names has five entries, and does nothing when the documents tab
        // widget is absent.
        for (int i = 0; documents && i < documents->count() && i < 5; ++i) {
            documents->setCurrentIndex(i);
            save(form, names[i]);
        }
        if (documents) {
            documents->setCurrentIndex(0);
            // Two documents of the sample data beside the pictures, to open in a word processor.
            files.paths = { out + QStringLiteral("/documents-settimana.rtf") };
            documents->findChild<QToolButton *>(QStringLiteral("SpeedButton3"))->click();
            documents->findChild<QCheckBox *>(QStringLiteral("CheckBoxNote"))->setChecked(true);
            documents->findChild<QCheckBox *>(QStringLiteral("CheckBoxTel"))->setChecked(true);
            files.paths = { out + QStringLiteral("/documents-contatti.rtf") };
            documents->findChild<QToolButton *>(QStringLiteral("SpeedButton6"))->click();
        }
    }
    // The archive dialog of one-shot appointments, opened from the special panel.
    onModal = [&](QDialog &d) {
        d.show();
        save(d, "archive-dialog");
        return int(QDialog::Rejected);
    };
    form.options().SpeedButtonArchivio->click();
    // The tab visibility dialog.
    {
        // Built directly rather than through the form, then shown and saved.
        TTabShowForm tabs(services, form.database(), form.settings(), Qt::lightGray, 100, &form);
        tabs.show();
        save(tabs, "tab-visibility");
    }
    // The report of an iCalendar import, before anything is written: a file as a web
    // calendar writes it, with a weekly rule, an all-day event, an every-other-week rule
    // (expanded), a moved occurrence and an event without a start.
    {
        // Written into the output folder and removed once the import report has been captured.
        const QString ics = QDir(out).filePath(QStringLiteral("calendario.ics"));
        QFile file(ics);
        if (file.open(QIODevice::WriteOnly)) {
            // UID 4 appears twice: the second block carries a RECURRENCE-ID and replaces one
            // occurrence of the weekly rule.
            file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Prova//IT\r\n"
                       "BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20260302T163000Z\r\nDTEND:20260302T173000Z\r\n"
                       "RRULE:FREQ=WEEKLY;BYDAY=MO\r\nSUMMARY:Corso di inglese\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:2\r\nDTSTART;VALUE=DATE:19850412\r\nRRULE:FREQ=YEARLY\r\n"
                       "SUMMARY:Compleanno di Marco\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:3\r\nDTSTART:20260105T080000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2\r\n"
                       "SUMMARY:Raccolta carta\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:4\r\nDTSTART:20260310T090000\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
                       "SUMMARY:Fisioterapia\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:4\r\nRECURRENCE-ID:20260317T090000\r\nDTSTART:20260318T110000\r\n"
                       "SUMMARY:Fisioterapia (spostata)\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:5\r\nSUMMARY:Senza data\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:6\r\nDTSTART;TZID=Mars/Olympus:20260401T100000\r\n"
                       "SUMMARY:Riunione su Marte\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
            file.close();
        }
        files.paths = { ics };
        onModal = [&](QDialog &d) {
            d.show();
            save(d, "ics-import-report");
            return int(QDialog::Rejected);
        };
        // When the window has no ImportaIcs action, nothing is imported and no picture is taken.
        if (QAction *import = form.findChild<QAction *>(QStringLiteral("ImportaIcs")))
            import->trigger();
        QFile::remove(ics);
    }
    // Runs near the end because it switches themes several times before returning to "[default]".
    themeDialogs(form, program, files, onModal, save);
    // The locked window.
    prompter.inputs = { QStringLiteral("segreto") };
    form.options().SpeedButton_PSW->click();
    save(form, "locked");
    return 0;
}
