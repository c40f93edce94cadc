/*
 * Qt Test cases that drive a real TMainForm through MainFormFixture: the password lock panel,
 * read-only mode, relocking on minimise to tray, the window's size limits and stored default size,
 * wheel and Escape handling, the count panel, page colours and resizing by dragging the edges.
 * Each test builds its own fixture, may seed the settings row with prepareDatabase before start(),
 * and most call comeUp() before touching the window. The local helpers find controls by object
 * name and read columns of the VNset63 settings table, so the assertions check both the widgets
 * and what the form stored.
 */
#include "tests.h"

#include "MainFormFixture.h"
#include "store/Database.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using vellamora::test::MainFormFixture;

namespace {

// Finds a descendant by object name and stops the whole run with qFatal when it is missing, so
// callers never dereference null; a control of another class also counts as missing, because
// findChild filters by T.
template<typename T> T *child(TMainForm &form, const char *name)
{
    T *w = form.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// The column name is pasted into the SQL text as it is, so it must be a plain column of VNset63;
// the value comes back through the form's own database connection.
QVariant stored(TMainForm &form, const char *column)
{
    return form.database().scalar(
        QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM VNset63"));
}

// A shown window whose settings row holds a password and the given start lock.
TMainForm &startWithPassword(MainFormFixture &f, const QString &password, bool startLock, bool readOnlyOffer)
{
    // The row is written before start() so the form finds the password and flags when it loads;
    // the start lock is stored as the text Y or N, the read-only offer as the bool itself.
    f.prepareDatabase([&](Database &db) {
        db.update(QStringLiteral("VNset63"),
            { { QStringLiteral("psw"), password },
                { QStringLiteral("blocco"), startLock ? QStringLiteral("Y") : QStringLiteral("N") },
                { QStringLiteral("solalettura"), readOnlyOffer } });
    });
    TMainForm &form = f.start();
    f.comeUp();
    return form;
}

} // namespace

// Only the exact stored text unlocks: the rows cover a change of case, a missing last letter and a
// leading blank, each of which must leave the window locked.
void TestWindowShell::unlockNeedsExactPassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("unlocks");
    QTest::newRow("exact") << "Segreto" << true;
    QTest::newRow("differs in case") << "segreto" << false;
    QTest::newRow("prefix") << "Segret" << false;
    QTest::newRow("blank first") << " Segreto" << false;
}

// keyClicks types one character at a time and no Enter is sent, so the unlock happens as soon as
// the text equals the password; the prefix row shows that a partial match never unlocks early.
void TestWindowShell::unlockNeedsExactPassword()
{
    QFETCH(QString, typed);
    QFETCH(bool, unlocks);
    MainFormFixture f;
    TMainForm &form = startWithPassword(f, QStringLiteral("Segreto"), true, false);
    QVERIFY(form.locked());
    QVERIFY(child<QFrame>(form, "Panel_PSW")->isVisible());
    QVERIFY(!child<QTabWidget>(form, "PageControlMenu")->isVisible());
    // The read-only button stays hidden because this settings row does not offer read-only mode.
    QVERIFY(child<QToolButton>(form, "SpeedButton_SolaLettura")->isHidden());
    auto *edit = child<QLineEdit>(form, "Edit_PSW");
    QCOMPARE(edit->maxLength(), 30);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QTest::keyClicks(edit, typed);
    QCOMPARE(form.locked(), !unlocks);
    QCOMPARE(child<QTabWidget>(form, "PageControlMenu")->isVisible(), unlocks);
    // A successful unlock clears the field, so the next lock starts with an empty entry.
    if (unlocks)
        QVERIFY(edit->text().isEmpty());
}

// With no stored password lockNow() leaves the window open; the second fixture stores one and
// checks that the lock button locks.
void TestWindowShell::lockNowNeedsPassword()
{
    MainFormFixture f;
    TMainForm &form = startWithPassword(f, QString(), false, false);
    form.lockNow();
    QVERIFY(!form.locked());

    MainFormFixture g;
    TMainForm &locked = startWithPassword(g, QStringLiteral("x"), false, true);
    QVERIFY(!locked.locked());
    child<QToolButton>(locked, "SpeedButton_VaiSpeciale")->click();
    child<QCheckBox>(locked, "CheckBox_SolaLettura")->setChecked(true);
    child<QToolButton>(locked, "SpeedButton_PSW")->click();
    // Locking also closes the special options panel opened above, and with read-only both offered
    // in the row and ticked, the lock panel shows the read-only button.
    QVERIFY(locked.locked());
    QVERIFY(!locked.options().specialPanelOpen());
    QVERIFY(!child<QToolButton>(locked, "SpeedButton_SolaLettura")->isHidden());
}

// The read-only button opens a locked window without the password, but hides the setup tab and the
// today label.
void TestWindowShell::readOnlyMode()
{
    MainFormFixture f;
    TMainForm &form = startWithPassword(f, QStringLiteral("pw"), true, true);
    auto *pages = child<QTabWidget>(form, "PageControlMenu");
    QVERIFY(form.locked());
    child<QToolButton>(form, "SpeedButton_SolaLettura")->click();
    QVERIFY(!form.locked());
    QVERIFY(form.readOnly());
    QVERIFY(!pages->isTabVisible(pages->indexOf(form.TabSheetSetup)));
    QVERIFY(child<QLabel>(form, "panel_today")->isHidden());
    QVERIFY(pages->isVisible());

    // The next showing locks again; the right password ends read-only mode.
    child<QToolButton>(form, "SpeedButton_MINIMIZE")->click();
    // Called directly, as the tray icon's click would call it, to bring the hidden window back;
    // the stored start lock Y makes it come back locked.
    form.TrayIconClick();
    f.comeUp();
    QVERIFY(form.locked());
    QTest::keyClicks(child<QLineEdit>(form, "Edit_PSW"), QStringLiteral("pw"));
    // The right password entered while in read-only mode ends that mode and shows the hidden parts
    // again.
    QVERIFY(!form.readOnly());
    QVERIFY(pages->isTabVisible(pages->indexOf(form.TabSheetSetup)));
    QVERIFY(!child<QLabel>(form, "panel_today")->isHidden());
}

// Each row pairs the hand-set state of the start-lock box with the lock expected after hiding to
// the tray.
void TestWindowShell::minimiseToTrayLocks_data()
{
    QTest::addColumn<bool>("startLock");
    QTest::addColumn<bool>("comesBackLocked");
    QTest::newRow("start lock ticked") << true << true;
    QTest::newRow("start lock clear") << false << false;
}

void TestWindowShell::minimiseToTrayLocks()
{
    QFETCH(bool, startLock);
    QFETCH(bool, comesBackLocked);
    MainFormFixture f;
    // Stored without the start lock, so the window comes up open; the box is ticked by hand.
    TMainForm &form = startWithPassword(f, QStringLiteral("pw"), false, false);
    QVERIFY(!form.locked());
    child<QCheckBox>(form, "CheckBox_Blocco")->setChecked(startLock);
    child<QToolButton>(form, "SpeedButton_MINIMIZE")->click();
    QVERIFY(form.hiddenInTray());
    // The lock is already applied when the window hides, not only when it is shown again.
    QCOMPARE(form.locked(), comesBackLocked);
    form.TrayIconClick();
    f.comeUp();
    QVERIFY(form.isVisible());
    // Showing the window again does not change the lock state set when it was hidden.
    QCOMPARE(form.locked(), comesBackLocked);
}

// The minimum is 670 x 592: a request one pixel narrower is raised, and at exactly that size the
// default-size button is disabled because the window already has it; SpeedButtonFix's caption
// follows the current size, and the default-size button returns the window to 670 x 592.
void TestWindowShell::sizeLimits()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    auto *defaultSize = child<QToolButton>(form, "SpeedButtonDimConsigliate");
    form.resize(669, 600);
    QVERIFY(form.width() >= 670);
    form.resize(670, 592);
    QCOMPARE(form.size(), QSize(670, 592));
    QVERIFY(!defaultSize->isEnabled());
    QCOMPARE(child<QToolButton>(form, "SpeedButtonFix")->text(), QStringLiteral("Fissa 670 x 592"));
    form.resize(800, 650);
    QVERIFY(defaultSize->isEnabled());
    QCOMPARE(child<QToolButton>(form, "SpeedButtonFix")->text(), QStringLiteral("Fissa 800 x 650"));
    defaultSize->click();
    QCOMPARE(form.size(), QSize(670, 592));
}

void TestWindowShell::rememberedSize()
{
    MainFormFixture f;
    TMainForm *form = &f.start();
    f.comeUp();
    form->resize(800, 650);
    // The prompter's answers list supplies the reply to the question asked by SpeedButtonFix;
    // false means no.
    f.prompter.answers = { false };
    child<QToolButton>(*form, "SpeedButtonFix")->click();
    // Answering no leaves the width stored before the click, 670, although the window is 800 wide.
    QCOMPARE(stored(*form, "WinWidth").toInt(), 670);
    f.prompter.answers = { true };
    child<QToolButton>(*form, "SpeedButtonFix")->click();
    QCOMPARE(f.prompter.texts(QStringLiteral("question")).last(),
        QStringLiteral("Vuoi memorizzare le mie dimensioni correnti come dimensioni di default?"));
    QCOMPARE(stored(*form, "WinWidth").toInt(), 800);
    QCOMPARE(stored(*form, "WinHeight").toInt(), 650);

    // Maximised: only the state is stored.
    child<QToolButton>(*form, "SpeedButtonWinSize")->click();
    QVERIFY(form->isMaximized());
    QVERIFY(!child<QToolButton>(*form, "SpeedButtonDimConsigliate")->isEnabled());
    f.prompter.answers = { true };
    child<QToolButton>(*form, "SpeedButtonFix")->click();
    QCOMPARE(stored(*form, "WinStato").toString(), QStringLiteral("wsMaximized"));
    QCOMPARE(stored(*form, "WinWidth").toInt(), 800);
    QCOMPARE(stored(*form, "WinHeight").toInt(), 650);

    // Destroying and restarting the form on the same fixture, and so the same database, shows that
    // the stored WinStato is applied at start; the pointer is reassigned because reset() destroys
    // the window it pointed to.
    f.form.reset();
    form = &f.start();
    f.comeUp();
    QVERIFY(form->isMaximized());
}

void TestWindowShell::escapeAndWheel()
{
    MainFormFixture f;
    f.prepareDatabase([](Database &db) {
        db.update(QStringLiteral("VNset63"), { { QStringLiteral("timecheck"), QStringLiteral("N") } });
    });
    TMainForm &form = f.start();
    f.comeUp();
    // The wheel is an arrow key for the control with the focus.
    child<QCheckBox>(form, "CheckBoxFuturo")->click();
    auto *spin = child<QSpinBox>(form, "SpinEditFuturo");
    child<QToolButton>(form, "SpeedButton_VaiSpeciale")->click();
    form.options().SpinEditFuturo->setFocus();
    // Keyboard focus needs an active window; where the platform cannot give focus the test skips
    // instead of failing.
    QApplication::setActiveWindow(&form);
    spin->setFocus();
    if (QApplication::focusWidget() != spin)
        QSKIP("the platform gives no focus");
    const int before = spin->value();
    // A vertical angle delta of 120 is one standard wheel notch; sent to a label, not to the spin
    // box, it must still step the focused spin box up by one.
    QWheelEvent away(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(child<QLabel>(form, "Label_SoundName"), &away);
    QCOMPARE(spin->value(), before + 1);
    // The opposite notch steps the value back down by one to where it started.
    QWheelEvent towards(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(child<QLabel>(form, "Label_SoundName"), &towards);
    QCOMPARE(spin->value(), before);

    // Esc anywhere in the window is the exit.
    QTest::keyClick(spin, Qt::Key_Escape);
    QVERIFY(form.isTerminated());
}

void TestWindowShell::countPanel()
{
    MainFormFixture f;
    // Ten appointments flagged O are the total that countPanel shows next to the given count.
    f.prepareDatabase([](Database &db) {
        for (int i = 0; i < 10; ++i)
            db.insert(QStringLiteral("VNarc66"),
                { { QStringLiteral("id"), QString::number(i) },
                    { QStringLiteral("flag"), QStringLiteral("O") } });
    });
    TMainForm &form = f.start();
    // The one-shot page's command panel; the agenda's label as its side tab will add it.
    auto *panel = child<QLabel>(form, "Panel_Shot");
    // The label is created by hand under TabSheetTODAY with the name the form looks for.
    auto *label = new QLabel(form.TabSheetTODAY);
    label->setObjectName(QStringLiteral("Label_Conteggio_Giornalieri"));
    form.countPanel(QLatin1Char('O'), 3);
    // With 3 of 10 the panel shows both numbers and three trailing blanks; the agenda label shows
    // the total.
    QCOMPARE(panel->text(), QStringLiteral("3 / 10   "));
    QCOMPARE(label->text(), QStringLiteral("Giornalieri: 10"));
    form.countPanel(QLatin1Char('O'), 10);
    // When the count equals the total, only the single number is shown.
    QCOMPARE(panel->text(), QStringLiteral("10   "));
}

void TestWindowShell::pageColourAndFocus()
{
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    auto *pages = child<QTabWidget>(form, "PageControlMenu");
    pages->setCurrentWidget(form.TabSheetShot);
    // The hex values in the trailing comments hold blue, green and red from the high byte down, so
    // QColor takes their bytes in reverse order.
    QCOMPARE(form.currentPageColour(), QColor(0xD2, 0xA6, 0xA6)); // one-shot colour $00A6A6D2
    pages->setCurrentWidget(form.TabSheetSetup);
    QCOMPARE(form.currentPageColour(), QColor(0xFF, 0xA9, 0x53)); // options colour $0053A9FF
}

void TestWindowShell::resizeByEdges_data()
{
    QTest::addColumn<QString>("edge");
    QTest::addColumn<QPoint>("drag");
    // A delta such as QRect(-50, 0, 50, 0) for the left edge moves x left by 50 and widens by 50,
    // so the right edge stays put.
    QTest::addColumn<QRect>("expected"); // relative to the starting geometry: dx, dy, dw, dh
    QTest::newRow("right edge wider") << "right" << QPoint(60, 10) << QRect(0, 0, 60, 0);
    QTest::newRow("bottom edge taller") << "bottom" << QPoint(10, 40) << QRect(0, 0, 0, 40);
    QTest::newRow("bottom-right corner") << "bottom-right" << QPoint(30, 20) << QRect(0, 0, 30, 20);
    QTest::newRow("left edge wider") << "left" << QPoint(-50, 0) << QRect(-50, 0, 50, 0);
    QTest::newRow("top-left corner") << "top-left" << QPoint(-20, -10) << QRect(-20, -10, 20, 10);
    // From 800 wide, a drag of -200 would give 600, below the 670 minimum, so the width stops at
    // 670, a delta of -130.
    QTest::newRow("right edge below the minimum") << "right" << QPoint(-200, 0) << QRect(0, 0, -130, 0);
    // A +300 left drag would leave 500 wide; the width stops at 670 and x moves only 130, from 100
    // to 230, keeping the right edge at 900.
    QTest::newRow("left edge below the minimum") << "left" << QPoint(300, 0) << QRect(130, 0, -130, 0);
    QTest::newRow("inside, no resize") << "inside" << QPoint(40, 40) << QRect(0, 0, 0, 0);
}

// The borderless window is resized by dragging its edges and corners, never below 670 x 592.
void TestWindowShell::resizeByEdges()
{
    QFETCH(QString, edge);
    QFETCH(QPoint, drag);
    QFETCH(QRect, expected);
    MainFormFixture f;
    TMainForm &form = f.start();
    f.comeUp();
    // showNormal first, so the fixed geometry is set on a window that is not maximised.
    form.showNormal();
    form.setGeometry(100, 100, 800, 650);
    const QRect start = form.geometry();
    const int w = form.width();
    const int h = form.height();
    // Edge points sit on the outermost pixel row or column (0, w - 1, h - 1); the inside case uses
    // the centre.
    const QPoint at = edge == "right" ? QPoint(w - 1, h / 2)
        : edge == "bottom"            ? QPoint(w / 2, h - 1)
        : edge == "bottom-right"      ? QPoint(w - 1, h - 1)
        : edge == "left"              ? QPoint(0, h / 2)
        : edge == "top-left"          ? QPoint(0, 0)
                                      : QPoint(w / 2, h / 2);
    // The events reach the control under the mouse, as they would from the desktop.
    QWidget *target = form.childAt(at);
    // Where no child control lies under the point, the form itself gets the events.
    if (!target)
        target = &form;
    // Positions on the desktop, fixed from the start (the window moves under the mouse).
    const QPoint origin = form.mapToGlobal(QPoint(0, 0));
    // The local position is recomputed for the target from a global point fixed at the original
    // origin; moves carry NoButton as the event's button, while buttons tells whether the left
    // button is held.
    auto send = [&](QEvent::Type type, const QPoint &windowPos, Qt::MouseButtons buttons) {
        const QPoint global = origin + windowPos;
        QMouseEvent event(type, target->mapFromGlobal(QPointF(global)), QPointF(global),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    // A hover without a button comes first; over an edge it must change the cursor from the arrow
    // to show a resize is possible.
    send(QEvent::MouseMove, at, Qt::NoButton);
    if (edge != "inside")
        QVERIFY(form.cursor().shape() != Qt::ArrowCursor);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    // The geometry at the start of the drag is what the moves are measured from.
    send(QEvent::MouseMove, at + drag / 2, Qt::LeftButton);
    send(QEvent::MouseMove, at + drag, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + drag, Qt::NoButton);
    // For the inside drag only the size is compared, so a move of the window there does not fail
    // the test.
    if (edge == "inside")
        QCOMPARE(form.size(), start.size());
    else
        QCOMPARE(form.geometry(),
            QRect(start.x() + expected.x(), start.y() + expected.y(), start.width() + expected.width(),
                start.height() + expected.height()));
    // The minimum must hold after every row, including the drags that would cross it.
    QVERIFY(form.width() >= 670 && form.height() >= 592);
}
