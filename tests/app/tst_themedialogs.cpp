/*
 * Drives the theme chooser, theme editor and time calculator dialogs of the main form end to end
 * through a MainFormFixture. Each test starts the form, sets up theme folders or database rows on
 * disk, then clicks the form's button that opens the modal dialog. The fixture's onModal callback
 * runs while the dialog is open, works its controls and returns the dialog's result. Afterwards
 * the test checks what was written to disk and the database, the form's state, and what the
 * fixture's prompter, file picker, shell, sound and clock doubles recorded.
 */
#include "tests.h"

#include "MainFormFixture.h"
#include "store/Database.h"
#include "themes/Colour.h"
#include "themes/PictureBox.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeFiles.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using vellamora::test::MainFormFixture;

namespace {

// Looks up a control by object name. qFatal stops the whole run when the name is absent, so a
// renamed control fails loudly instead of crashing later on a null pointer.
template<typename T> T *child(QWidget &parent, const char *name)
{
    T *w = parent.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

void click(QWidget &parent, const char *name)
{
    // Every button driven this way must be a QToolButton; a name bound to another widget type is
    // not found and aborts the run.
    child<QToolButton>(parent, name)->click();
}

QString stored(TMainForm &form, const char *column)
{
    // Reads one column of the single settings row in VNset63 as text. The column name is pasted
    // into the SQL unquoted, so it must be a plain column name.
    return form.database()
        .scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM VNset63"))
        .toString();
}

QString themePath(MainFormFixture &f, const QString &name)
{
    // The result ends with a slash, so callers append file names directly, as in themePath(f,
    // "mare") + "Alarm.wav".
    return f.programFolder() + QStringLiteral("themes/") + name + QLatin1Char('/');
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are created first, so a theme folder or a nested source folder need not exist
    // beforehand.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns from this void helper on failure and records the failure, but the calling
    // test goes on running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array; importTheme relies on this when it
    // expects "" for a file that was never written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Nine section colours used as the sample theme's scheme; tests compare them with what the form
// reads back, so only their identity matters, not their values.
constexpr colour::SectionColours kMare = { 0x00E6C896u, 0x0096E6C8u, 0x00C896E6u, 0x0080B4E6u, 0x00E6B480u,
    0x00B4E680u, 0x00D2D2D2u, 0x0096C8FAu, 0x00FAC896u };

// A theme folder with its Colors.clr and the built-in Fonts.txt.
QString makeTheme(MainFormFixture &f, const QString &name, const colour::SectionColours &colours = kMare)
{
    const QString folder = themePath(f, name);
    // Writes the nine colours in the scheme text form and the built-in font lines, which together
    // make a folder the chooser lists.
    writeFile(folder + QStringLiteral("Colors.clr"), colour::schemeText(colours).toLatin1());
    writeFile(folder + QStringLiteral("Fonts.txt"), theme::linesText(theme::builtinFontsLines()).toLatin1());
    return folder;
}

QStringList entries(QListWidget *list)
{
    QStringList out;
    // Keeps the list's display order, so tests can check both the contents and the sorting.
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void select(QListWidget *list, const QString &text)
{
    // Only an exact text match counts, so theme entries must be given with their brackets, as in
    // "[mare]".
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no entry %s", qPrintable(text));
    // Setting the current item, not clicking it, is what the tests use to make the dialog refresh
    // its name, preview and sound controls.
    list->setCurrentItem(found.first());
}

QColor windowColour(QWidget *w)
{
    // The Window role of the palette is the colour a panel or button is expected to be painted
    // with.
    return w->palette().color(QPalette::Window);
}

} // namespace

// ---------------------------------------------------------------- theme chooser

void TestThemeChooser::applyTheme_data()
{
    // Each row names one of the three ways of confirming the chooser: the apply button, the Return
    // key, or a double click on the entry.
    QTest::addColumn<QString>("how");
    QTest::newRow("Applica") << "button";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("double click in the list") << "double click";
}

void TestThemeChooser::applyTheme()
{
    // Test-data driver for applyTheme; runs once per confirmation method.
    QFETCH(QString, how);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    makeTheme(f, QStringLiteral("mare"));
    // Messages shown during startup are cleared so the final check sees only what the chooser
    // itself reports.
    f.prompter.clear();
    QStringList listed, titles;
    // Collects the list and the header labels before and after selecting [mare]; the theme name
    // label must change to "mare" on selection alone.
    f.onModal = [&](QDialog &d) {
        auto *list = child<QListWidget>(d, "ListBoxTemi");
        listed = entries(list);
        titles << child<QLabel>(d, "LabelTitle")->text() << child<QLabel>(d, "Panel_TotFolders")->text()
               << child<QLabel>(d, "Panel_Theme_Name")->text();
        select(list, QStringLiteral("[mare]"));
        titles << child<QLabel>(d, "Panel_Theme_Name")->text();
        if (how == QLatin1String("button"))
            click(d, "SpeedButtonUse");
        else if (how == QLatin1String("enter"))
            QTest::keyClick(&d, Qt::Key_Return);
        else
            Q_EMIT list->itemDoubleClicked(list->currentItem());
        // Returning d.result() hands the fixture whatever result the dialog set when it closed
        // itself.
        return d.result();
    };
    click(form, "SpeedButtonCambiaTema");
    QCOMPARE(f.modalShown, 1);
    QCOMPARE(listed, QStringList({ "[default]", "[mare]" }));
    // The second entry is the folder count padded with three spaces, here 2 for default and mare;
    // the first label names the theme in use before the change.
    QCOMPARE(titles, QStringList({ "Tema in uso [default]", "2   ", "default", "mare" }));
    // The setting is written and the window is repainted in the theme's colours.
    QCOMPARE(stored(form, "theme_name"), QStringLiteral("mare"));
    QCOMPARE(form.themeName(), QStringLiteral("mare"));
    QCOMPARE(form.options().Label_NomeTema->text(), QStringLiteral("Tema [mare]"));
    QCOMPARE(form.sectionColours(), kMare);
    // The stored ShotColor is the text form of the first section colour of kMare.
    QCOMPARE(stored(form, "ShotColor"), QStringLiteral("$00E6C896"));
    // The credit panel takes the section colour that belongs to the currently shown page, so the
    // index of the page in view picks the kMare entry.
    const int page = child<QTabWidget>(form, "PageControlMenu")->currentIndex();
    QCOMPARE(windowColour(form.panel_credit0), colour::toQColor(kMare[size_t(page)]));
    QVERIFY(f.prompter.texts().isEmpty());

    // The next start keeps the chosen theme.
    f.form.reset();
    TMainForm &again = f.start();
    f.comeUp();
    QCOMPARE(again.themeName(), QStringLiteral("mare"));
    QCOMPARE(again.sectionColours(), kMare);
}

void TestThemeChooser::escapeChangesNothing()
{
    // Both Esc and SpeedButton2 must close the chooser without applying the selected theme.
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    makeTheme(f, QStringLiteral("mare"));
    // The theme is selected before Esc, so a close that applied the selection would show up as
    // theme_name mare.
    f.onModal = [&](QDialog &d) {
        select(child<QListWidget>(d, "ListBoxTemi"), QStringLiteral("[mare]"));
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    };
    click(form, "SpeedButtonCambiaTema");
    f.onModal = [&](QDialog &d) {
        select(child<QListWidget>(d, "ListBoxTemi"), QStringLiteral("[mare]"));
        click(d, "SpeedButton2");
        return d.result();
    };
    click(form, "SpeedButtonCambiaTema");
    // Two openings are counted, and theme_name and the section colours remain the built-in
    // defaults.
    QCOMPARE(f.modalShown, 2);
    QCOMPARE(stored(form, "theme_name"), QStringLiteral("default"));
    QCOMPARE(form.sectionColours(), colour::kBuiltinSections);
}

void TestThemeChooser::alarmSound_data()
{
    // Columns: whether the theme ships Alarm.wav, whether the alarm already points at it, the
    // answer to the question, and the expected question and adoption.
    QTest::addColumn<bool>("hasSound");
    QTest::addColumn<bool>("alreadyInUse");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("taken");
    QTest::newRow("theme sound taken") << true << false << true << true << true;
    QTest::newRow("theme sound refused") << true << false << false << true << false;
    // When the alarm already is the theme's sound no question is asked, and the setting stays as
    // it was.
    QTest::newRow("already the alarm: no question") << true << true << true << false << true;
    // Without a sound file nothing is asked and the alarm is not changed, whatever answer is
    // queued.
    QTest::newRow("theme without sound") << false << false << true << false << false;
}

void TestThemeChooser::alarmSound()
{
    // Test-data driver for alarmSound; the expectations are the asked and taken columns.
    QFETCH(bool, hasSound);
    QFETCH(bool, alreadyInUse);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, taken);
    MainFormFixture f;
    const QString wave = themePath(f, QStringLiteral("mare")) + QStringLiteral("Alarm.wav");
    // The alarm path is written into the database before start, so the form comes up already using
    // the theme's sound path.
    if (alreadyInUse)
        f.prepareDatabase([&](Database &db) {
            db.update(QStringLiteral("VNset63"), { { QStringLiteral("wavesound"), wave } });
        });
    TMainForm &form = f.start();
    f.comeUp();
    makeTheme(f, QStringLiteral("mare"));
    if (hasSound)
        writeFile(wave, "RIFF");
    f.prompter.clear();
    // One queued answer for the question; when no question is asked it is left unused.
    f.prompter.answers = { answer };
    f.onModal = [&](QDialog &d) {
        select(child<QListWidget>(d, "ListBoxTemi"), QStringLiteral("[mare]"));
        click(d, "SpeedButtonUse");
        return d.result();
    };
    click(form, "SpeedButtonCambiaTema");
    const QString question = QStringLiteral("Il tema grafico che hai selezionato è provvisto anche di un "
                                            "suono d'allarme,\nvuoi utilizzare questo "
                                            "suono come allarme predefinito?");
    QCOMPARE(f.prompter.texts(QStringLiteral("question")), asked ? QStringList { question } : QStringList());
    // Both the stored setting and the options page must agree with whether the sound was taken.
    QCOMPARE(stored(form, "wavesound") == wave, taken);
    QCOMPARE(form.options().alarmSound() == wave, taken);
    if (asked && taken)
        QCOMPARE(form.options().Label_SoundName->text(), QStringLiteral("Alarm.wav"));
    // The theme is applied in every row, whether or not the sound was adopted.
    QCOMPARE(stored(form, "theme_name"), QStringLiteral("mare"));
}

void TestThemeChooser::previewAndSoundButton()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    const QString mare = makeTheme(f, QStringLiteral("mare"));
    // A solid cyan bitmap makes the shown preview identifiable by the colour of one pixel.
    QImage preview(120, 80, QImage::Format_RGB32);
    preview.fill(Qt::cyan);
    QVERIFY(preview.save(mare + QStringLiteral("preview.bmp"), "BMP"));
    writeFile(mare + QStringLiteral("Alarm.wav"), "RIFF");
    // A second theme without preview.bmp or Alarm.wav, to show the missing-preview notice and a
    // hidden sound button.
    makeTheme(f, QStringLiteral("nuda"));
    f.onModal = [&](QDialog &d) {
        auto *list = child<QListWidget>(d, "ListBoxTemi");
        auto *picture = child<PictureBox>(d, "Image_preview");
        auto *notice = child<QLabel>(d, "Panel_NonDisponibile");
        auto *sound = child<QToolButton>(d, "SpeedButtonProvaSound");
        // The built-in theme has its preview and no sound.
        [&] {
            QVERIFY(!picture->isHidden());
            // The built-in default theme is selected at opening, and its preview is expected at
            // 372 by 255.
            QCOMPARE(picture->picture().size(), QSize(372, 255));
            QVERIFY(sound->isHidden());
            select(list, QStringLiteral("[nuda]"));
            QVERIFY(picture->isHidden());
            QVERIFY(!notice->isHidden());
            QCOMPARE(notice->text(), QStringLiteral("- Anteprima non disponibile -"));
            select(list, QStringLiteral("[mare]"));
            QVERIFY(!picture->isHidden());
            QCOMPARE(picture->picture().pixelColor(5, 5), QColor(Qt::cyan));
            QVERIFY(!sound->isHidden());
            // A double click on the preview switches it to stretched display.
            QTest::mouseDClick(picture, Qt::LeftButton);
            QVERIFY(picture->stretched());
            sound->click();
            QCOMPARE(f.sound.played, QStringList { mare + QStringLiteral("Alarm.wav") });
            // The file is removed between the two clicks: the second click plays nothing and
            // reports the missing file instead.
            QFile::remove(mare + QStringLiteral("Alarm.wav"));
            sound->click();
            QCOMPARE(f.sound.played.size(), 1);
        }();
        // Rejected is returned directly because the dialog was never closed by its own controls.
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButtonCambiaTema");
    // The single plain message names the deleted sound file with native separators.
    QCOMPARE(f.prompter.texts(QStringLiteral("plain")),
        QStringList { QStringLiteral("Il file \"")
            + QDir::toNativeSeparators(mare + QStringLiteral("Alarm.wav"))
            + QStringLiteral("\" è stato eliminato o spostato!") });
}

void TestThemeChooser::importTheme_data()
{
    // The table shows four cases: a valid new folder, a folder lacking Colors.clr, and an existing
    // name overwritten or kept.
    QTest::addColumn<bool>("valid"); // the folder has Colors.clr as well as Fonts.txt
    QTest::addColumn<bool>("exists"); // a theme of that name is installed
    QTest::addColumn<bool>("answer"); // to the overwrite question
    QTest::addColumn<bool>("copied");
    QTest::newRow("valid folder") << true << false << true << true;
    QTest::newRow("no Colors.clr") << false << false << true << false;
    QTest::newRow("existing name, Yes") << true << true << true << true;
    QTest::newRow("existing name, No") << true << true << false << false;
}

void TestThemeChooser::importTheme()
{
    // Test-data driver for importTheme.
    QFETCH(bool, valid);
    QFETCH(bool, exists);
    QFETCH(bool, answer);
    QFETCH(bool, copied);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    // The source folder lives under the fixture's temporary directory and is named like the target
    // theme, so its name decides the installed theme's name.
    const QString source = f.dir.filePath(QStringLiteral("Desktop/onde"));
    writeFile(source + QStringLiteral("/Fonts.txt"), "BARRA (1,2,3)\r\nArial\r\n");
    writeFile(source + QStringLiteral("/add.bmp"), "new");
    if (valid)
        writeFile(source + QStringLiteral("/Colors.clr"), colour::schemeText(kMare).toLatin1());
    const QString target = themePath(f, QStringLiteral("onde"));
    if (exists) {
        // An existing theme whose add.bmp differs from the source, plus a file the source lacks,
        // to show what overwriting replaces and what it leaves.
        writeFile(target + QStringLiteral("add.bmp"), "old");
        writeFile(target + QStringLiteral("old.bmp"), "kept");
    }
    f.prompter.clear();
    f.prompter.answers = { answer };
    // The file picker double hands back this folder as the user's choice.
    f.files.paths = { source };
    QStringList listed;
    QString selected;
    f.onModal = [&](QDialog &d) {
        click(d, "SpeedButtonAddFolder");
        listed = entries(child<QListWidget>(d, "ListBoxTemi"));
        selected = child<QLabel>(d, "Panel_Theme_Name")->text();
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButtonCambiaTema");
    // Exactly one folder request is made, starting at the shell's desktop path.
    QCOMPARE(f.files.requests.size(), size_t(1));
    QCOMPARE(f.files.requests.front().kind, QStringLiteral("folder"));
    QCOMPARE(f.files.requests.front().start, f.shell.desktop);

    // The prompt asking for the folder comes first, then at most one validity error, the overwrite
    // question and the success notice, in that order.
    QStringList messages { QStringLiteral("Indicami la cartella che contiene il nuovo tema.") };
    if (!valid)
        messages << QStringLiteral("La cartella \"") + QDir::toNativeSeparators(source)
                + QStringLiteral("\" non contiene un tema valido!");
    if (exists)
        messages << QStringLiteral("Sovrascrivere \"onde\"?");
    if (copied)
        messages << QStringLiteral("Il tema \"onde\" è stato importato!");
    QCOMPARE(f.prompter.texts(), messages);
    // After a copy add.bmp holds the source content; a refused overwrite leaves "old"; when
    // nothing existed and nothing was copied the file is absent and reads as empty.
    QCOMPARE(readFile(target + QStringLiteral("add.bmp")),
        copied ? QByteArray("new") : QByteArray(exists ? "old" : ""));
    QCOMPARE(QFileInfo::exists(target + QStringLiteral("Colors.clr")), copied);
    // old.bmp survives an overwrite, so importing copies files over the theme without clearing it
    // first.
    QCOMPARE(QFileInfo::exists(target + QStringLiteral("old.bmp")), exists);
    // The list shows [onde] whenever the folder exists afterwards, including a refused overwrite.
    QCOMPARE(listed.contains(QStringLiteral("[onde]")), copied || exists);
    if (copied)
        QCOMPARE(selected, QStringLiteral("onde"));
    // The installed theme is only selected in the chooser, not applied.
    QCOMPARE(stored(form, "theme_name"), QStringLiteral("default")); // importing applies nothing
}

void TestThemeChooser::rebuildDefault_data()
{
    // One row per answer to the rebuild question.
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestThemeChooser::rebuildDefault()
{
    // Test-data driver for rebuildDefault.
    QFETCH(bool, answer);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    const QString folder = themePath(f, QStringLiteral("default"));
    // The default theme folder must be present after startup for the removal to be observable.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("key.bmp")));
    f.prompter.clear();
    f.prompter.answers = { answer };
    f.onModal = [&](QDialog &d) {
        click(d, "SpeedButton_RestoreDefault");
        return d.result();
    };
    click(form, "SpeedButtonCambiaTema");
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
        QStringList {
            QStringLiteral("Ripristinare il tema di default?\r(sarà necessario un riavvio del programma)") });
    // Answering yes removes the default folder and terminates the form, because a restart is
    // needed.
    QCOMPARE(QFileInfo::exists(folder), !answer);
    QCOMPARE(form.isTerminated(), answer);
    if (answer) {
        // The next start writes the built-in theme again.
        f.form.reset();
        f.start();
        f.comeUp();
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("key.bmp")));
    }
}

void TestThemeChooser::folderAndHintButtons()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    QString hint;
    f.prompter.clear();
    // The answers are queued yes then no for the two clicks on SpeedButton1; only one opened
    // folder is then expected.
    f.prompter.answers = { true, false };
    f.onModal = [&](QDialog &d) {
        // The tooltip is read before clicking so the test can check the hint describes what the
        // button does.
        hint = child<QToolButton>(d, "SpeedButton1")->toolTip();
        click(d, "SpeedButton1");
        click(d, "SpeedButton1");
        // The explanation button shows one plain message describing the module.
        click(d, "SpeedButtonSpiegazioneImpegno");
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButtonCambiaTema");
    // No public page of themes: the program's theme folder opens, as the hint says.
    QVERIFY(hint.contains(QStringLiteral("cartella dei temi")));
    // The opened path is the program's themes folder, without a trailing slash.
    QCOMPARE(f.shell.opened, QStringList { f.programFolder() + QStringLiteral("themes") });
    QCOMPARE(f.prompter.texts(QStringLiteral("plain")),
        QStringList { QStringLiteral(
            "Questo modulo consente di scegliere, importare ed eliminare i temi grafici del programma.") });
}

void TestThemeChooser::themesFolderCreated()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    // Removing the themes folder after startup shows that opening the chooser creates it again.
    QDir(f.programFolder() + QStringLiteral("themes")).removeRecursively();
    QStringList listed;
    f.onModal = [&](QDialog &d) {
        listed = entries(child<QListWidget>(d, "ListBoxTemi"));
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButtonCambiaTema");
    QVERIFY(QFileInfo(f.programFolder() + QStringLiteral("themes")).isDir());
    // The recreated folder is empty, so the chooser lists no themes, not even default.
    QCOMPARE(listed, QStringList());
    QVERIFY(f.prompter.texts(QStringLiteral("warning")).isEmpty());

    // A file where the folder should be: the warning, and the chooser opens anyway.
    QDir(f.programFolder() + QStringLiteral("themes")).removeRecursively();
    // A plain file in place of the folder makes creation fail.
    writeFile(f.programFolder() + QStringLiteral("themes"), "not a folder");
    click(form, "SpeedButtonCambiaTema");
    // The chooser is still shown after the warning, making two openings in all.
    QCOMPARE(f.modalShown, 2);
    QCOMPARE(f.prompter.texts(QStringLiteral("warning")),
        QStringList { QStringLiteral("Abbiamo un bel problema! Non riesco a creare la cartella \"")
            + QDir::toNativeSeparators(f.programFolder() + QStringLiteral("themes")) + QLatin1Char('"') });
}

// ---------------------------------------------------------------- theme editor

void TestThemeEditor::writesFontsLineByLine_data()
{
    // Key 0 stands for closing with the button; the other rows use the key code to close.
    QTest::addColumn<int>("key"); // 0: the "Applica e chiudi" button
    QTest::newRow("Applica e chiudi") << 0;
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TestThemeEditor::writesFontsLineByLine()
{
    // Test-data driver; every closing method must save the fonts in the same way.
    QFETCH(int, key);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    QString title;
    QFont liveTitle, liveTabs;
    // Queued answers for the three colour picks in click order: title font, torment, section
    // fonts.
    f.files.colours = { QColor(0x12, 0x34, 0x56), QColor(0, 0x80, 0), QColor(Qt::white) };
    f.onModal = [&](QDialog &d) {
        title = child<QLabel>(d, "LabelTitle")->text();
        child<QComboBox>(d, "ComboBox_FontBarra")->setCurrentText(QStringLiteral("DejaVu Serif"));
        child<QSpinBox>(d, "SpinEditSizeBarra")->setValue(14);
        click(d, "SpeedButtonColoreFontTitolo");
        child<QSpinBox>(d, "SpinEditSizeTabs")->setValue(12);
        click(d, "SpeedButton_colore_torment");
        click(d, "SpeedButtonColoreFontSezioni");
        auto *style = child<QComboBox>(d, "ComboBoxGrigliaToday");
        style->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, which is the signal the editor reacts to,
        // so it is emitted by hand.
        Q_EMIT style->activated(1);
        child<QCheckBox>(d, "CheckBoxLedBorder")->setChecked(false);
        // The window shows the new title and tab fonts before anything is saved.
        liveTitle = form.panel_credit->font();
        liveTabs = child<QTabWidget>(form, "PageControlMenu")->tabBar()->font();
        if (key == 0)
            click(d, "SpeedButtonClose");
        else
            QTest::keyClick(&d, Qt::Key(key));
        return d.result();
    };
    click(form, "SpeedButton25");
    QCOMPARE(title, QStringLiteral("Modifica tema - [default]"));
    QCOMPARE(liveTitle.pointSize(), 14);
    // The title font is expected to be bold, though the test sets only family and size.
    QVERIFY(liveTitle.bold());
    QCOMPARE(liveTabs.pointSize(), 12);

    // Thirty lines in blocks of header, values and a blank separator. The first pick,
    // 0x12,0x34,0x56, is written as $00563412 with the bytes reversed; green and white use their
    // names; style index 1 gives coloratissime and the unchecked LED border gives noborder.
    const QStringList expected { "BARRA (1,2,3)", "DejaVu Serif", "14", "$00563412", "", "TABS (6,7,8)",
        "Arial", "12", "clWhite", "", "GRIGLIE (11,12,13)", "MS Sans Serif", "10", "clBlack", "",
        "TORMENT (16)", "clGreen", "", "AUTODELETE (19)", "clRed", "", "COLORATE (22)", "coloratissime", "",
        "SOSPESO (25)", "$004F4F4F", "", "LED (28)", "noborder", "yes-default-color" };
    const QString fonts
        = QString::fromLatin1(readFile(themePath(f, QStringLiteral("default")) + "Fonts.txt"));
    QCOMPARE(fonts, theme::linesText(expected));
    // Closing re-applies the theme from what was written.
    QCOMPARE(form.themeFonts().titleColour, 0x00563412u);
    QCOMPARE(form.themeFonts().gridStyle, std::optional<int>(1));
    QVERIFY(!form.themeFonts().squareFrame);
    QCOMPARE(form.tabFontColour(), QColor(Qt::white));
}

void TestThemeEditor::badFontsLine_data()
{
    // Columns: the line index to spoil, its bad text, the error tail, and the title size expected
    // to be shown.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("titleSize");
    QTest::newRow("size") << 7 << "dieci"
                          << "\", riga 8: \"dieci\" non è un numero valido." << 16;
    QTest::newRow("colour") << 3 << "nero"
                            << "\", riga 4: \"nero\" non è un colore valido." << 16;
}

void TestThemeEditor::badFontsLine()
{
    // Test-data driver for badFontsLine.
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(int, titleSize);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    const QString path = themePath(f, QStringLiteral("default")) + QStringLiteral("Fonts.txt");
    QStringList lines = theme::builtinFontsLines();
    // The title size line is set to a non-default value so the test can tell that it was read
    // before the bad line.
    lines[2] = QStringLiteral("16");
    lines[index] = text;
    writeFile(path, theme::linesText(lines).toLatin1());
    f.prompter.clear();
    int shownSize = 0;
    QString family;
    f.onModal = [&](QDialog &d) {
        shownSize = child<QSpinBox>(d, "SpinEditSizeBarra")->value();
        family = child<QComboBox>(d, "ComboBox_FontBarra")->currentText();
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButton25");
    // The first report is the editor's; the theme applied again after it reports the file too.
    QCOMPARE(f.prompter.texts(QStringLiteral("error")).value(0),
        QStringLiteral("Il file \"") + QDir::toNativeSeparators(path) + what);
    // The values read before the bad line are in the controls.
    QCOMPARE(shownSize, titleSize);
    // The family on the second line is still read, so parsing stops at the bad line and keeps
    // earlier values.
    QCOMPARE(family, QStringLiteral("Arial"));
}

void TestThemeEditor::restoreFonts_data()
{
    // One row per answer to the restore-fonts question.
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestThemeEditor::restoreFonts()
{
    // Test-data driver for restoreFonts.
    QFETCH(bool, answer);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    const QString folder = themePath(f, QStringLiteral("default"));
    QStringList edited = theme::builtinFontsLines();
    // Custom size 18 and a style line shown as index 2, so restoring back to the definition is
    // visible.
    edited[2] = QStringLiteral("18");
    edited[22] = QStringLiteral("indicatori");
    const QByteArray before = theme::linesText(edited).toLatin1();
    writeFile(folder + QStringLiteral("Fonts.txt"), before);
    // An old Fonts.def of 23 lines: restoring completes it.
    QStringList old = theme::builtinFontsLines().mid(0, 23);
    writeFile(folder + QStringLiteral("Fonts.def"), theme::linesText(old).toLatin1());
    // The edited Fonts.txt is applied before the editor opens so its controls start from it.
    form.reapplyTheme();
    f.prompter.clear();
    f.prompter.answers = { answer };
    QByteArray atOnce;
    int size = 0, style = -1;
    f.onModal = [&](QDialog &d) {
        click(d, "SpeedButtonRestoreFont");
        // The file is read right after restoring, before closing, to see what the restore itself
        // wrote.
        atOnce = readFile(folder + QStringLiteral("Fonts.txt"));
        size = child<QSpinBox>(d, "SpinEditSizeBarra")->value();
        style = child<QComboBox>(d, "ComboBoxGrigliaToday")->currentIndex();
        click(d, "SpeedButtonClose");
        return d.result();
    };
    click(form, "SpeedButton25");
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
        QStringList {
            QStringLiteral("Vuoi ripristinare le impostazioni originali dei caratteri di questo tema?") });
    QStringList restored = old;
    // Restoring the 23-line definition appends a blank line and the SOSPESO block with clGray,
    // giving 26 lines.
    restored << QString() << QStringLiteral("SOSPESO (25)") << QStringLiteral("clGray");
    QCOMPARE(atOnce, answer ? theme::linesText(restored).toLatin1() : before);
    // With yes the controls show the definition's size 11 and style 0; with no they keep the
    // edited 18 and 2.
    QCOMPARE(size, answer ? 11 : 18);
    QCOMPARE(style, answer ? 0 : 2);
    // Closing writes the 30-line form with the values shown.
    const QStringList written
        = colour::splitLines(QString::fromLatin1(readFile(folder + QStringLiteral("Fonts.txt"))));
    QCOMPARE(written.size(), 30);
    QCOMPARE(written.at(2), answer ? QStringLiteral("11") : QStringLiteral("18"));
    QCOMPARE(written.at(25), answer ? QStringLiteral("clGray") : QStringLiteral("$004F4F4F"));
}

void TestThemeEditor::restoreColours_data()
{
    // One row per answer to the restore-colours question.
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestThemeEditor::restoreColours()
{
    // Test-data driver for restoreColours.
    QFETCH(bool, answer);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    const QString folder = themePath(f, QStringLiteral("default"));
    writeFile(folder + QStringLiteral("Colors.clr"), colour::schemeText(kMare).toLatin1());
    // The theme is re-applied so the form holds kMare before restoring, making the change back
    // observable.
    form.reapplyTheme();
    QCOMPARE(form.sectionColours(), kMare);
    f.prompter.clear();
    f.prompter.answers = { answer };
    QColor shotButton;
    f.onModal = [&](QDialog &d) {
        click(d, "SpeedButtonRestoreColor");
        // The ShotColor button's painted colour must follow the restored first section colour at
        // once.
        shotButton = windowColour(child<QToolButton>(d, "SpeedButton_ShotColor"));
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButton25");
    QCOMPARE(f.prompter.texts(QStringLiteral("question")),
        QStringList { QStringLiteral("Vuoi ripristinare il set di colori originali di questo tema?") });
    // Yes restores the built-in colours everywhere: file, form, ShotColor setting and button; no
    // leaves kMare.
    const colour::SectionColours expected = answer ? colour::kBuiltinSections : kMare;
    QCOMPARE(readFile(folder + QStringLiteral("Colors.clr")), colour::schemeText(expected).toLatin1());
    QCOMPARE(form.sectionColours(), expected);
    QCOMPARE(stored(form, "ShotColor"), colour::toText(expected[0]));
    QCOMPARE(shotButton, colour::toQColor(expected[0]));
}

void TestThemeEditor::restoreNeedsDefFiles()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    const QString folder = themePath(f, QStringLiteral("default"));
    // Removing Fonts.def must disable font restoring while colour restoring stays available.
    QFile::remove(folder + QStringLiteral("Fonts.def"));
    // Both flags start at the opposite of the expected value so an unchecked control cannot pass
    // by chance.
    bool fontsEnabled = true, coloursEnabled = false;
    f.onModal = [&](QDialog &d) {
        fontsEnabled = child<QToolButton>(d, "SpeedButtonRestoreFont")->isEnabled();
        coloursEnabled = child<QToolButton>(d, "SpeedButtonRestoreColor")->isEnabled();
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButton25");
    QVERIFY(!fontsEnabled);
    QVERIFY(coloursEnabled);
}

void TestThemeEditor::sectionColour()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    const QString clr = themePath(f, QStringLiteral("default")) + QStringLiteral("Colors.clr");
    const QByteArray before = readFile(clr);
    // The first colour pick is cancelled (nullopt), the second returns white.
    f.files.colours = { std::nullopt, QColor(Qt::white) };
    QColor todayButton;
    bool unchangedOnCancel = false;
    f.onModal = [&](QDialog &d) {
        click(d, "SpeedButton_TodayColor"); // cancelled: nothing changes
        // Checked inside the dialog, right after the cancelled pick, that the file was not
        // touched.
        unchangedOnCancel = readFile(clr) == before;
        click(d, "SpeedButton_TodayColor");
        todayButton = windowColour(child<QToolButton>(d, "SpeedButton_TodayColor"));
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButton25");
    QVERIFY(unchangedOnCancel);
    colour::SectionColours expected = colour::kBuiltinSections;
    // Entry 4 is the colour the Today button edits; only it changes in the expected scheme.
    expected[4] = colour::kWhite;
    QCOMPARE(readFile(clr), colour::schemeText(expected).toLatin1());
    // The database keeps the named form clWhite for white.
    QCOMPARE(stored(form, "TodayColor"), QStringLiteral("clWhite"));
    QCOMPARE(todayButton, QColor(Qt::white));
    // The theme applied again keeps the new colour: it is the theme's file now.
    form.reapplyTheme();
    QCOMPARE(form.sectionColours(), expected);
}

void TestThemeEditor::unwritableTheme_data()
{
    // Two ways the save can fail: a read-only folder, or a folder deleted while the editor is
    // open.
    QTest::addColumn<bool>("removed"); // the folder is gone, or it is read-only
    QTest::newRow("read-only theme folder") << false;
    QTest::newRow("theme folder removed meanwhile") << true;
}

void TestThemeEditor::unwritableTheme()
{
    // Test-data driver for unwritableTheme.
    QFETCH(bool, removed);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    const QString folder = themePath(f, QStringLiteral("default"));
    const QByteArray before = readFile(folder + QStringLiteral("Fonts.txt"));
    // Saved so the folder's permissions can be restored afterwards.
    const QFileDevice::Permissions permissions = QFile::permissions(folder);
    if (!removed) {
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // A user who can still write into a read-only folder would save successfully, so the test
        // writes a probe and skips when it succeeds.
        QFile probe(folder + QStringLiteral("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(folder, permissions);
            QSKIP("this user writes into read-only folders");
        }
    }
    f.prompter.clear();
    f.onModal = [&](QDialog &d) {
        if (removed)
            QDir(folder).removeRecursively();
        child<QSpinBox>(d, "SpinEditSizeBarra")->setValue(15);
        click(d, "SpeedButtonClose");
        return d.result();
    };
    click(form, "SpeedButton25");
    // Permissions are restored before any check so a failing comparison does not leave the folder
    // read-only.
    QFile::setPermissions(folder, permissions);
    const QStringList errors = f.prompter.texts(QStringLiteral("error"));
    QVERIFY(!errors.isEmpty());
    QVERIFY(errors.first().contains(QDir::toNativeSeparators(folder + QStringLiteral("Fonts.txt"))));
    // The first error names Fonts.txt with native separators and says the changes were not saved.
    QVERIFY(errors.first().contains(QStringLiteral("non sono state salvate")));
    // Nothing half-written: the old file as it was, no temporary file beside it.
    if (!removed) {
        QCOMPARE(readFile(folder + QStringLiteral("Fonts.txt")), before);
        // Fonts.txt must be unchanged and no file named Fonts.txt plus a suffix may remain beside
        // it.
        QCOMPARE(QDir(folder).entryList({ QStringLiteral("Fonts.txt?*") }, QDir::Files), QStringList());
    }
}

void TestThemeEditor::gridStyleSizeRule()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    QList<int> seen;
    f.onModal = [&](QDialog &d) {
        auto *style = child<QComboBox>(d, "ComboBoxGrigliaToday");
        auto *size = child<QSpinBox>(d, "SpinEditSizeGriglie");
        // Both calls are needed: activated is what the editor reacts to, and setCurrentIndex does
        // not emit it.
        auto choose = [style](int index) {
            style->setCurrentIndex(index);
            Q_EMIT style->activated(index);
        };
        // From size 10, style 2 raises the value and minimum to 12; style 0 lowers the minimum to
        // 8 but keeps 12; then 8 is accepted, giving 12, 12, 12, 8, 8.
        size->setValue(10);
        choose(2);
        seen << size->value() << size->minimum();
        choose(0);
        seen << size->value() << size->minimum();
        size->setValue(8);
        seen << size->value();
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButton25");
    QCOMPARE(seen, QList<int>({ 12, 12, 12, 8, 8 }));
}

void TestThemeEditor::graphicElements()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    const QString folder = themePath(f, QStringLiteral("default"));
    QStringList listed;
    QString caption;
    QSize picture;
    QStringList refreshed;
    QString keptSelection;
    // The shell double refuses to open key.bmp, so opening it is recorded but reported as a
    // failure.
    f.shell.accepts = [](const QString &target) { return !target.endsWith(QStringLiteral("key.bmp")); };
    f.onModal = [&](QDialog &d) {
        auto *list = child<QListWidget>(d, "FileListGraficaTema");
        listed = entries(list);
        // The edit button is captioned with the selected file name, which at opening is the first
        // entry.
        caption = child<QToolButton>(d, "SpeedButton_Modifica")->text();
        picture = child<PictureBox>(d, "Image_ElementoGrafico")->picture().size();
        // The first click opens the first file, the second opens key.bmp, then the folder itself
        // is opened.
        click(d, "SpeedButton_Modifica");
        select(list, QStringLiteral("key.bmp"));
        click(d, "SpeedButton_Modifica");
        click(d, "SpeedButtonApricartella");
        // A picture added meanwhile shows after "Aggiorna la lista dei file", the selection kept.
        QImage(8, 8, QImage::Format_RGB32).save(folder + QStringLiteral("zz_nuovo.bmp"), "BMP");
        click(d, "SpeedButtonRinfrescaNote");
        refreshed = entries(list);
        keptSelection = list->currentItem()->text();
        return int(QDialog::Rejected);
    };
    click(form, "SpeedButton25");
    // The list holds each built-in glyph and the preview picture.
    QCOMPARE(listed.size(), theme::builtinGlyphNames().size() + 1); // the glyphs and the preview
    QStringList sorted = listed;
    sorted.sort(Qt::CaseInsensitive);
    // Entries must already be in case-insensitive order.
    QCOMPARE(listed, sorted);
    QCOMPARE(caption, listed.first());
    QCOMPARE(refreshed, listed + QStringList { QStringLiteral("zz_nuovo.bmp") });
    QCOMPARE(keptSelection, QStringLiteral("key.bmp"));
    // The shown picture is the first file at its own size.
    QCOMPARE(picture, QImage(folder + listed.first()).size());
    QCOMPARE(f.shell.opened,
        QStringList({ folder + listed.first(), folder + QStringLiteral("key.bmp"), QDir(folder).path() }));
    // The only warning is for key.bmp, the file the shell refused.
    QCOMPARE(f.prompter.texts(QStringLiteral("warning")),
        QStringList { QStringLiteral("Non riesco ad aprire il file \"")
            + QDir::toNativeSeparators(folder + QStringLiteral("key.bmp")) + QLatin1Char('"') });
}

// ---------------------------------------------------------------- time calculator

void TestTimeCalculator::calculate_data()
{
    // Each row gives two dates and the expected day count and full years.
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("years");
    QTest::newRow("same date") << QDate(2026, 12, 11) << QDate(2026, 12, 11) << "0"
                               << "0";
    // Swapping the dates makes the day count negative while the year count stays positive.
    QTest::newRow("later date first") << QDate(2024, 3, 1) << QDate(2023, 3, 1) << "-366"
                                      << "1";
    QTest::newRow("a full year") << QDate(2023, 1, 10) << QDate(2024, 1, 10) << "365"
                                 << "1";
    QTest::newRow("across 29 February") << QDate(2023, 3, 1) << QDate(2024, 3, 1) << "366"
                                        << "1";
    // One day short of a full year gives 364 days and 0 years.
    QTest::newRow("a day short") << QDate(2023, 1, 10) << QDate(2024, 1, 9) << "364"
                                 << "0";
}

void TestTimeCalculator::calculate()
{
    // Test-data driver for calculate.
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(QString, days);
    QFETCH(QString, years);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    QStringList before, results;
    f.onModal = [&](QDialog &d) {
        // All result labels read 0 before any calculation.
        before << child<QLabel>(d, "lblDays")->text() << child<QLabel>(d, "Label_AnniTrascorsi")->text()
               << child<QLabel>(d, "lblHours")->text() << child<QLabel>(d, "lblMilliseconds")->text();
        child<QDateEdit>(d, "DateTimePicker1")->setDate(first);
        child<QDateEdit>(d, "DateTimePicker2")->setDate(second);
        // SpeedButton1 calculates from the two dates; SpeedButton3 then calculates from the two
        // times.
        click(d, "SpeedButton1");
        // 10:15:30 minus 8:30 is 1:45:30: 1 hour, 105 minutes, 6330 seconds, 6330000 milliseconds,
        // the same in every row.
        child<QTimeEdit>(d, "DateTimePicker3")->setTime(QTime(10, 15, 30));
        child<QTimeEdit>(d, "DateTimePicker4")->setTime(QTime(8, 30));
        click(d, "SpeedButton3");
        for (const char *name :
            { "lblDays", "Label_AnniTrascorsi", "lblHours", "lblMinutes", "lblSeconds", "lblMilliseconds" })
            results << child<QLabel>(d, name)->text();
        // Return closes the calculator after reading the results; one opening is counted.
        QTest::keyClick(&d, Qt::Key_Return);
        return d.result();
    };
    click(form, "SpeedButton_CalcTempo");
    QCOMPARE(f.modalShown, 1);
    QCOMPARE(before, QStringList({ "0", "0", "0", "0" }));
    QCOMPARE(results, QStringList({ days, years, "1", "105", "6330", "6330000" }));
}

void TestTimeCalculator::openingAndFocus()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    // The fixture clock is fixed so the pickers' starting values can be compared exactly.
    f.clock.set(QDateTime(QDate(2026, 12, 11), QTime(9, 41, 7)));
    QList<QVariant> seen;
    f.onModal = [&](QDialog &d) {
        auto *picker = child<QDateEdit>(d, "DateTimePicker1");
        seen << picker->date() << child<QDateEdit>(d, "DateTimePicker2")->date()
             << child<QTimeEdit>(d, "DateTimePicker3")->time() << d.windowTitle()
             << child<QLabel>(d, "LabelTitle")->text();
        // Focus events are sent directly so the test does not depend on window focus being
        // granted.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(picker, &in);
        // With focus the date picker's field takes the current page colour, and it returns to
        // white on losing focus.
        seen << picker->palette().color(QPalette::Base);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(picker, &out);
        seen << picker->palette().color(QPalette::Base);
        // The explanation button shows one plain message, then SpeedButton2 closes the dialog.
        click(d, "SpeedButtonSpiegazioneImpegno");
        click(d, "SpeedButton2");
        return d.result();
    };
    click(form, "SpeedButton_CalcTempo");
    // Both date pickers start at the clock's date and the time picker at its time, seconds
    // included.
    QCOMPARE(seen.at(0).toDate(), QDate(2026, 12, 11));
    QCOMPARE(seen.at(1).toDate(), QDate(2026, 12, 11));
    QCOMPARE(seen.at(2).toTime(), QTime(9, 41, 7));
    QCOMPARE(seen.at(3).toString(), QStringLiteral("Calcoli"));
    QCOMPARE(seen.at(4).toString(), QStringLiteral("Calcolo tempo trascorso"));
    QCOMPARE(seen.at(5).value<QColor>(), form.currentPageColour());
    QCOMPARE(seen.at(6).value<QColor>(), QColor(Qt::white));
    QCOMPARE(f.prompter.texts(QStringLiteral("plain")),
        QStringList { QStringLiteral(
            "In questo modulo si può ottenere il calcolo del tempo trascorso tra 2 date o tra 2 orari.") });
}
