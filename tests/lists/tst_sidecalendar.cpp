// The agenda page's side panel driven by its controls inside the real main window: the
// highlight pass after each refresh, the highlight lists, month navigation, the clicks on
// the calendar, zodiac, season and moon, the shown/hidden setting and "Inserimenti".
#include "tests.h"

#include "TodayFixture.h"
#include "agenda/AppointmentEditor.h"
#include "agenda/SideCalendar.h"
#include "themes/Colour.h"
#include "themes/ThemeFiles.h"

#include <QtCore/QDir>

#include <QtCore/QTimer>
#include <QtGui/QTextCharFormat>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

using namespace vellamora;
using namespace vellamora::agenda;
using test::italian;
using test::kToday;
using test::TodayFixture;

Q_DECLARE_METATYPE(vellamora::colour::ColourValue)

namespace {

// December 2026 (today is Friday the 11th): a one-shot on the 3rd, a yearly on the 24th, a
// monthly on the 15th, a weekly on Tuesdays (1, 8, 15, 22, 29), a suspended one-shot alone
// on the 20th.
std::vector<Appointment> december()
{
    Appointment suspended = test::oneShot(QStringLiteral("Sospeso"), QDate(2026, 12, 20));
    suspended.sospeso = QStringLiteral("Y");
    return { test::oneShot(QStringLiteral("Dentista"), QDate(2026, 12, 3)),
        test::yearly(QStringLiteral("Vigilia"), QDate(2000, 12, 24), italian()),
        test::monthly(QStringLiteral("Affitto"), QDate(2026, 1, 15)),
        test::weekly(QStringLiteral("Nuoto"), QDate(2026, 11, 3), italian()), suspended };
}

// The lit days of the shown month as "day:kinds".
QStringList lights(const TodayFixture &t)
{
    const MonthHighlights &h = t.page->Calendario_Lato->highlights();
    QStringList out;
    for (const QDate &d : h.lit)
        out << QString::number(d.day()) + QLatin1Char(':') + h.kindsOf(d);
    return out;
}

// Lets the deferred pass run.
void settle()
{
    QTest::qWait(20);
}

// A user's choice in a list: the item becomes current and the list's close-up runs.
void choose(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

// The centre of a day's cell in the shown month, in the days view's viewport.
QPoint cellCentre(SideCalendar *calendar, const QDate &date)
{
    QAbstractItemView *view = calendar->daysView();
    QAbstractItemModel *model = view->model();
    QModelIndex found;
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toInt() != date.day())
                continue;
            // Small numbers in the last rows and large ones in the first rows are the
            // neighbouring months'.
            if ((date.day() < 15 && row > 3) || (date.day() > 15 && row < 3))
                continue;
            found = index;
        }
    }
    return view->visualRect(found).center();
}

} // namespace

void TestSideCalendar::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::newRow("<<") << "SpeedButton_Mese_Precedente"
                        << "<<"
                        << "Mese precedente";
    QTest::newRow(">>") << "SpeedButton_Mese_Successivo"
                        << ">>"
                        << "Mese successivo";
    QTest::newRow("hint") << "SpeedButton9"
                          << "?"
                          << "Suggerimento";
    QTest::newRow("panel button") << "SpeedButtonClendarioLato"
                                  << "Calendario"
                                  << "Mostra calendario ed informazioni";
}

void TestSideCalendar::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    TodayFixture t;
    auto *button = t.page->findChild<QToolButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->toolTip(), hint);

    SideCalendar *calendar = t.page->Calendario_Lato;
    QCOMPARE(calendar->size(), QSize(201, 193));
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    QCOMPARE(calendar->font().pointSize(), 10);
    QCOMPARE(calendar->font().family(), t.page->DateTimePickerTODAY->font().family());
    QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(Qt::black));
    QCOMPARE(t.page->Moon->size(), QSize(32, 32));
    const auto items = [](QComboBox *list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    };
    QCOMPARE(items(t.page->ComboBoxNero),
        QStringList({ "Tutti", "Giornalieri", "Annuali", "Mensili", "Settimanali" }));
    QCOMPARE(items(t.page->ComboBoxEscludiNero),
        QStringList({ "Nessuno", "Giornalieri", "Annuali", "Mensili", "Settimanali" }));
    QCOMPARE(t.page->ComboBoxNero->toolTip(),
        QStringLiteral("Puoi decidere di evidenziare sul calendario soltanto una tipologia di impegni"));
    QCOMPARE(t.page->ComboBoxEscludiNero->toolTip(),
        QStringLiteral(
            "Puoi decidere di escludere una tipologia di impegni dalla visualizzazione sul calendario"));
    QCOMPARE(t.page->PageControl_TodayCalendarTab->tabText(0), QStringLiteral("Calendario"));
    QCOMPARE(t.page->PageControl_TodayCalendarTab->tabText(1), QStringLiteral("Inserimenti"));
    QCOMPARE(t.page->PageControl_TodayCalendarTab->currentIndex(), 0);
}

// Every refresh ends by starting the pass of its mode's timer; the calendar changes only
// once the event loop has run it, and then shows the lit days with their kinds in the
// mode's colour.
void TestSideCalendar::passAfterEveryRefresh_data()
{
    QTest::addColumn<int>("evidenzia");
    QTest::addColumn<int>("escludi");
    QTest::addColumn<bool>("exclusionTimer");
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("lit");
    const QStringList weekly { "1:XXXW", "8:XXXW", "15:XXMW", "22:XXXW", "29:XXXW" };
    QTest::newRow("Tutti") << 0 << 0 << false << 4
                           << QStringList { "1:XXXW", "3:OXXX", "8:XXXW", "15:XXMW", "22:XXXW", "24:XYXX",
                                  "29:XXXW" };
    QTest::newRow("Giornalieri") << 1 << 0 << false << 0 << QStringList { "3:OXXX" };
    QTest::newRow("Annuali") << 2 << 0 << false << 1 << QStringList { "24:XYXX" };
    QTest::newRow("Mensili") << 3 << 0 << false << 2 << QStringList { "15:XXMX" };
    QTest::newRow("Settimanali") << 4 << 0 << false << 3
                                 << QStringList { "1:XXXW", "8:XXXW", "15:XXXW", "22:XXXW", "29:XXXW" };
    QTest::newRow("Escludi Giornalieri")
        << 0 << 1 << true << 4
        << QStringList { "1:XXXW", "8:XXXW", "15:XXMW", "22:XXXW", "24:XYXX", "29:XXXW" };
    QTest::newRow("Escludi Annuali") << 0 << 2 << true << 4
                                     << QStringList { "1:XXXW", "3:OXXX", "8:XXXW", "15:XXMW", "22:XXXW",
                                            "29:XXXW" };
    QTest::newRow("Escludi Mensili") << 0 << 3 << true << 4
                                     << QStringList { "1:XXXW", "3:OXXX", "8:XXXW", "15:XXXW", "22:XXXW",
                                            "24:XYXX", "29:XXXW" };
    QTest::newRow("Escludi Settimanali")
        << 0 << 4 << true << 4 << QStringList { "3:OXXX", "15:XXMX", "24:XYXX" };
}

void TestSideCalendar::passAfterEveryRefresh()
{
    QFETCH(int, evidenzia);
    QFETCH(int, escludi);
    QFETCH(bool, exclusionTimer);
    QFETCH(int, section);
    QFETCH(QStringList, lit);
    TodayFixture t(december());
    settle();
    // Another month first, so that the pass of this one is seen to arrive.
    t.show(QDate(2026, 11, 5));
    settle();
    t.page->ComboBoxNero->setCurrentIndex(evidenzia);
    t.page->ComboBoxEscludiNero->setCurrentIndex(escludi);
    t.show(QDate(2026, 12, 9));
    QTimer *nero = t.form->TimerNero;
    QTimer *escludiNero = t.form->TimerEscludiNero;
    QCOMPARE(escludiNero->isActive(), exclusionTimer);
    QCOMPARE(nero->isActive(), !exclusionTimer);
    QCOMPARE(t.page->Calendario_Lato->highlights().first, QDate(2026, 11, 1));
    settle();
    QVERIFY(!nero->isActive() && !escludiNero->isActive());
    QCOMPARE(lights(t), lit);
    const colour::ColourValue expected = t.form->sectionColours().at(size_t(section));
    QCOMPARE(t.page->Calendario_Lato->lightColour(), colour::toQColor(colour::calendarHighlight(expected)));
}

// Choosing in one list puts the other back on its first item and refreshes; the
// suspended box and a settings reload refresh the lights too.
void TestSideCalendar::listsResetEachOther()
{
    TodayFixture t(december());
    settle();
    choose(t.page->ComboBoxNero, 2);
    settle();
    QCOMPARE(lights(t), QStringList { "24:XYXX" });
    choose(t.page->ComboBoxEscludiNero, 1);
    QCOMPARE(t.page->ComboBoxNero->currentIndex(), 0);
    settle();
    QCOMPARE(lights(t).size(), 6);
    choose(t.page->ComboBoxNero, 3);
    QCOMPARE(t.page->ComboBoxEscludiNero->currentIndex(), 0);
    settle();
    QCOMPARE(lights(t), QStringList { "15:XXMX" });

    // A day whose only appointment is suspended lights up only while they are shown.
    choose(t.page->ComboBoxNero, 0);
    settle();
    QVERIFY(!t.page->Calendario_Lato->highlights().isLit(QDate(2026, 12, 20)));
    t.page->CheckBox_Visualizza_Sospesi->click();
    settle();
    QCOMPARE(t.page->Calendario_Lato->highlights().kindsOf(QDate(2026, 12, 20)), QStringLiteral("OXXX"));

    // Reapplying the settings puts both lists back on their first item.
    choose(t.page->ComboBoxEscludiNero, 4);
    t.form->reloadSettings();
    QCOMPARE(t.page->ComboBoxNero->currentIndex(), 0);
    QCOMPARE(t.page->ComboBoxEscludiNero->currentIndex(), 0);

    t.page->SpeedButton9->click();
    QCOMPARE(t.f.prompter.shown.back().text,
        QStringLiteral(
            "Queste impostazioni non vengono memorizzate. Se l'opzione \"Visualizza impegni sospesi\" è "
            "attiva, gli impegni sospesi vengono inclusi nella stampa del piano del giorno."));
}

void TestSideCalendar::lightColour_data()
{
    QTest::addColumn<colour::ColourValue>("agenda");
    QTest::addColumn<QColor>("light");
    QTest::newRow("white lights in yellow") << colour::kWhite << QColor(Qt::yellow);
    QTest::newRow("black lights in grey") << colour::kBlack << QColor(0x80, 0x80, 0x80);
    QTest::newRow("$FFFFFFFF lights in grey") << colour::ColourValue(0xFFFFFFFFu) << QColor(0x80, 0x80, 0x80);
    QTest::newRow("any other is itself") << colour::ColourValue(0x00CE9D9Du) << QColor(0x9D, 0x9D, 0xCE);
}

void TestSideCalendar::lightColour()
{
    QFETCH(colour::ColourValue, agenda);
    QFETCH(QColor, light);
    TodayFixture t(december());
    colour::SectionColours colours = t.form->sectionColours();
    colours[4] = agenda;
    t.form->storeSectionColours(colours);
    settle();
    QCOMPARE(t.page->Calendario_Lato->lightColour(), light);
}

// ">>" goes to the 1st of the next month, "<<" to the last day of the previous one; the
// calendar, the moon and the agenda follow.
void TestSideCalendar::monthNavigation_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("to");
    QTest::newRow("31 January >>") << QDate(2027, 1, 31) << "SpeedButton_Mese_Successivo"
                                   << QDate(2027, 2, 1);
    QTest::newRow("31 January <<") << QDate(2027, 1, 31) << "SpeedButton_Mese_Precedente"
                                   << QDate(2026, 12, 31);
    QTest::newRow("1 March <<, leap year")
        << QDate(2028, 3, 1) << "SpeedButton_Mese_Precedente" << QDate(2028, 2, 29);
    QTest::newRow("15 December >>") << QDate(2026, 12, 15) << "SpeedButton_Mese_Successivo"
                                    << QDate(2027, 1, 1);
}

void TestSideCalendar::monthNavigation()
{
    QFETCH(QDate, from);
    QFETCH(QString, button);
    QFETCH(QDate, to);
    TodayFixture t(december());
    t.show(from);
    t.page->findChild<QToolButton *>(button)->click();
    QCOMPARE(t.page->shownDate(), to);
    QCOMPARE(t.page->Calendario_Lato->selectedDate(), to);
    QCOMPARE(t.page->Calendario_Lato->monthShown(), to.month());
    QCOMPARE(t.page->Moon->date(), to);
    settle();
    QCOMPARE(t.page->Calendario_Lato->highlights().first, QDate(to.year(), to.month(), 1));
}

// A click moves the agenda to the day; a right click selects the day, moves the agenda and
// opens the add menu; a double click adds a one-shot appointment on the day; the arrow keys
// move the agenda with the selection.
void TestSideCalendar::clicks()
{
    TodayFixture t(december());
    t.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.form));
    SideCalendar *calendar = t.page->Calendario_Lato;
    QWidget *days = calendar->daysView()->viewport();

    QTest::mouseClick(days, Qt::LeftButton, {}, cellCentre(calendar, QDate(2026, 12, 3)));
    QCOMPARE(t.page->shownDate(), QDate(2026, 12, 3));
    QCOMPARE(t.shownIds(), QStringList { QStringLiteral("Dentista") });
    QCOMPARE(t.page->Moon->date(), QDate(2026, 12, 3));

    QTest::mousePress(days, Qt::RightButton, {}, cellCentre(calendar, QDate(2026, 12, 15)));
    QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 15));
    QCOMPARE(t.page->shownDate(), QDate(2026, 12, 15));
    QTRY_VERIFY(t.page->PopupMenuToday->isVisible());
    t.page->PopupMenuToday->close();

    QTest::keyClick(calendar->daysView(), Qt::Key_Right);
    QCOMPARE(t.page->shownDate(), QDate(2026, 12, 16));
    QTest::keyClick(calendar->daysView(), Qt::Key_Down);
    QCOMPARE(t.page->shownDate(), QDate(2026, 12, 23));

    QString opened;
    QDate startDate;
    t.f.onModal = [&](QDialog &dialog) {
        opened = dialog.objectName();
        startDate = t.form->editorContext(AppointmentKind::OneShot).shownDate;
        return int(QDialog::Rejected);
    };
    QTest::mouseDClick(days, Qt::LeftButton, {}, cellCentre(calendar, QDate(2026, 12, 28)));
    QCOMPARE(opened, QStringLiteral("TAggShotForm"));
    QCOMPARE(startDate, QDate(2026, 12, 28));
    QCOMPARE(t.page->shownDate(), QDate(2026, 12, 28));
}

// The button shows and hides the panel and stores the choice; a start with the choice
// stored as "N" keeps the panel out of view with the button up.
void TestSideCalendar::shownOrHidden()
{
    {
        TodayFixture t;
        QVERIFY(t.page->Panel_LATO->isVisible());
        QVERIFY(t.page->SpeedButtonClendarioLato->isChecked());
        t.click("SpeedButtonClendarioLato");
        QVERIFY(t.page->Panel_LATO->isHidden());
        QVERIFY(!t.page->SpeedButtonClendarioLato->isChecked());
        QCOMPARE(t.form->database().scalar(QStringLiteral("SELECT showcale FROM VNset63")).toString(),
            QStringLiteral("N"));
        t.click("SpeedButtonClendarioLato");
        QVERIFY(t.page->Panel_LATO->isVisible());
        QCOMPARE(t.form->database().scalar(QStringLiteral("SELECT showcale FROM VNset63")).toString(),
            QStringLiteral("Y"));
    }
    TodayFixture hidden(
        {}, [](Database &db) { db.exec(QStringLiteral("UPDATE VNset63 SET showcale = 'N'")); });
    QVERIFY(hidden.page->Panel_LATO->isHidden());
    QVERIFY(!hidden.page->SpeedButtonClendarioLato->isChecked());
}

void TestSideCalendar::signSeasonAndMoon_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("season");
    QTest::newRow("21 March") << QDate(2027, 3, 21) << " Ariete"
                              << " Primavera";
    QTest::newRow("21 December") << QDate(2026, 12, 21) << " Sagittario"
                                 << " Autunno";
    QTest::newRow("22 December") << QDate(2026, 12, 22) << " Capricorno"
                                 << " Inverno";
    QTest::newRow("21 June") << QDate(2027, 6, 21) << " Gemelli"
                             << " Estate";
}

void TestSideCalendar::signSeasonAndMoon()
{
    QFETCH(QDate, date);
    QFETCH(QString, sign);
    QFETCH(QString, season);
    TodayFixture t;
    t.show(date);
    QCOMPARE(t.page->Label_Segno->text(), sign);
    QCOMPARE(t.page->Label_Stagione->text(), season);
    // The hint's two lines.
    QCOMPARE(t.page->Label_Segno->toolTip().split(QLatin1Char('\n')).first(), sign.mid(1));
    QVERIFY(t.page->Label_Stagione->toolTip().contains(QLatin1Char('\n')));
    QCOMPARE(t.page->Moon->date(), date);
    QVERIFY(t.page->Moon->toolTip().contains(QStringLiteral("illuminata al ")));
}

// The full moon of 24 December 2026 as it is drawn: lit all over but for the edge.
void TestSideCalendar::moonPicture()
{
    const QTimeZone rome(QByteArrayLiteral("Europe/Rome"));
    const auto litShare = [](const QImage &image, bool leftHalf) {
        int lit = 0, disc = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = leftHalf ? 0 : image.width() / 2; x < (leftHalf ? image.width() / 2 : image.width());
                 ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() < 255)
                    continue;
                ++disc;
                lit += c.lightness() > 128 ? 1 : 0;
            }
        }
        return double(lit) / disc;
    };
    const QImage full = MoonPicture::picture(moonDay(QDate(2026, 12, 24), rome).noon, 32);
    QVERIFY(litShare(full, true) > 0.9 && litShare(full, false) > 0.9);
    const QImage newMoon = MoonPicture::picture(moonDay(QDate(2024, 1, 11), rome).noon, 32);
    QVERIFY(litShare(newMoon, true) < 0.1 && litShare(newMoon, false) < 0.1);
    // A waxing crescent is lit on the right, a waning one on the left.
    const QImage waxing = MoonPicture::picture(moonDay(QDate(2024, 1, 15), rome).noon, 32);
    QVERIFY(litShare(waxing, false) > 0.2 && litShare(waxing, true) < 0.05);
    const QImage waning = MoonPicture::picture(moonDay(QDate(2024, 2, 5), rome).noon, 32);
    QVERIFY(litShare(waning, true) > 0.2 && litShare(waning, false) < 0.05);
}

// How a day cell is painted: background by lit and selected state, the kind squares along
// the bottom of a 28-pixel cell, black outer squares with the frame switch.
void TestSideCalendar::cellPainting()
{
    TodayFixture t(december());
    t.show(QDate(2026, 12, 15));
    settle();
    SideCalendar *calendar = t.page->Calendario_Lato;
    const QRect cell(100, 50, 28, 26);
    const QColor light = calendar->lightColour();

    const SideCalendar::CellLook selectedLit = calendar->cellLook(cell, QDate(2026, 12, 15));
    QCOMPARE(selectedLit.background, QColor(0, 0, 0xFF));
    // Monthly and weekly: squares 3 and 4, 7 by 6 pixels at the bottom.
    QVERIFY(!selectedLit.outer[0] && !selectedLit.outer[1]);
    QCOMPARE(selectedLit.outer[2]->first, QRect(114, 70, 7, 6));
    QCOMPARE(selectedLit.outer[3]->first, QRect(121, 70, 7, 6));
    QCOMPARE(selectedLit.inner[3]->first, QRect(122, 71, 5, 4));
    // The built-in theme frames the squares in black around the kind colour.
    const QColor weekColour = colour::toQColor(t.form->sectionColours()[3]);
    QCOMPARE(selectedLit.outer[3]->second, QColor(Qt::black));
    QCOMPARE(selectedLit.inner[3]->second, weekColour);

    QCOMPARE(calendar->cellLook(cell, QDate(2026, 12, 3)).background, light);
    QCOMPARE(calendar->cellLook(cell, QDate(2026, 12, 4)).background, QColor(Qt::white));
    QVERIFY(!calendar->cellLook(cell, QDate(2026, 12, 4)).outer[0]);
    t.show(QDate(2026, 12, 4));
    settle();
    QVERIFY(!calendar->cellLook(cell, QDate(2026, 12, 4)).background.isValid());

    // A theme without the frame: outer and inner squares in the kind colour.
    QStringList fonts = theme::completeFontsLines(theme::builtinFontsLines());
    const QString folder = t.f.programFolder() + QStringLiteral("themes/senzabordo/");
    QDir().mkpath(folder);
    fonts[28] = QStringLiteral("noborder");
    theme::writeText(folder + QStringLiteral("Fonts.txt"), theme::linesText(fonts));
    t.form->applyTheme(QStringLiteral("senzabordo"));
    QVERIFY(!t.form->themeFonts().squareFrame);
    const SideCalendar::CellLook plain = calendar->cellLook(cell, QDate(2026, 12, 15));
    QCOMPARE(plain.outer[3]->second, colour::toQColor(t.form->sectionColours()[3]));
    QCOMPARE(plain.inner[3]->second, colour::toQColor(t.form->sectionColours()[3]));
}

// "Inserimenti": each total as the window's count panel writes it; a label whose page
// gave it an action runs it on a click, the others do nothing.
void TestSideCalendar::countLabels()
{
    TodayFixture t(december());
    QCOMPARE(t.page->Label_Conteggio_Giornalieri->text(), QStringLiteral("Giornalieri: 2"));
    QCOMPARE(t.page->Label_Conteggio_Annuali->text(), QStringLiteral("Annuali: 1"));
    QCOMPARE(t.page->Label_Conteggio_Mensili->text(), QStringLiteral("Mensili: 1"));
    QCOMPARE(t.page->Label_Conteggio_Settimanali->text(), QStringLiteral("Settimanali: 1"));
    QCOMPARE(t.page->Label_Conteggio_Contatti->text(), QStringLiteral("Contatti: 0"));
    QCOMPARE(t.page->Label_Conteggio_Note->text(), QStringLiteral("Note: 0"));
    QCOMPARE(t.page->Label_Conteggio_Lista->text(), QStringLiteral("Lista: 0"));
    QCOMPARE(t.page->Label_Conteggio_Deposito->text(), QStringLiteral("Deposito: 0"));
    // A page to come updates its total through the count panel.
    t.form->database().exec(QStringLiteral("INSERT INTO VNnot80 (id) VALUES ('Spesa')"));
    t.form->countPanel(QLatin1Char('N'), 1);
    QCOMPARE(t.page->Label_Conteggio_Note->text(), QStringLiteral("Note: 1"));

    // Each total opens the new item of its section, the archive total the archive dialog.
    QStringList opened;
    t.f.onModal = [&opened](QDialog &dialog) {
        opened << dialog.metaObject()->className();
        return int(QDialog::Rejected);
    };
    for (QLabel *label : { t.page->Label_Conteggio_Contatti, t.page->Label_Conteggio_Note,
             t.page->Label_Conteggio_Lista, t.page->Label_Conteggio_Deposito })
        QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(opened.size(), 4);
    QVERIFY2(opened[0].contains(QLatin1String("Contact")), qPrintable(opened[0]));
    QVERIFY2(opened[1].contains(QLatin1String("Note")), qPrintable(opened[1]));
    QVERIFY2(opened[2].contains(QLatin1String("ToDo")), qPrintable(opened[2]));
    QCOMPARE(opened[3], QStringLiteral("vellamora::agenda::TArcShotForm"));

    int clicked = 0;
    t.page->setCountLabelAction(QLatin1Char('N'), [&clicked] { ++clicked; });
    QTest::mouseClick(t.page->Label_Conteggio_Note, Qt::LeftButton);
    QCOMPARE(clicked, 1);
    t.page->setCountLabelAction(QLatin1Char('C'), {});
    QTest::mouseClick(t.page->Label_Conteggio_Contatti, Qt::LeftButton);
    QCOMPARE(clicked, 1);
}
