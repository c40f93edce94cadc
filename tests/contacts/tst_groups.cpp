/*
 * Tests the per-section group store and the GroupBar widget against a ContactsDatabase fixture,
 * running most cases once for each of the section letters C, N and L. The store test calls
 * groups::load, ensure, remove and remember directly and checks the VNcat80 rows and the
 * remembered column in VNset63 through raw SQL helpers. The bar tests build a GroupBar whose
 * ScriptedPrompter answers each confirmation from a queue, then click its buttons and count calls
 * to the filterChanged and remembered callbacks. The last test checks what differs between the
 * contact, note and list bars.
 */
#include "tests.h"

#include "ContactsFixture.h"
#include "contacts/GroupBar.h"
#include "contacts/Groups.h"
#include "store/Schema.h"
#include "support/TestDoubles.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::test;

namespace {

// Any letter other than N or L falls to the default branch, so 'C' and any unexpected value both
// get the contact bar's names.
const groups::GroupBarNames &barOf(QChar section)
{
    switch (section.unicode()) {
    case 'N':
        return groups::kNoteGroupBar;
    case 'L':
        return groups::kListGroupBar;
    default:
        return groups::kContactGroupBar;
    }
}

// Matches section and name exactly through bound parameters, so a name with quotes needs no
// escaping and a duplicated name counts as more than 1.
int groupRows(Database &db, QChar section, const QString &name)
{
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM VNcat80 WHERE sezione = :s AND id = :id"),
            { { QStringLiteral("s"), QString(section) }, { QStringLiteral("id"), name } })
        .toInt();
}

// The column comes from groups::rememberColumn and is joined into the SQL text, not bound; the
// value is whatever scalar returns for the first row of VNset63.
QString remembered(Database &db, QChar section)
{
    return db
        .scalar(QStringLiteral("SELECT ") + groups::rememberColumn(section) + QStringLiteral(" FROM VNset63"))
        .toString();
}

// Each _data function calls this, so its test runs three times, once per section letter.
void sections()
{
    QTest::addColumn<QChar>("section");
    QTest::newRow("contatti") << QChar(u'C');
    QTest::newRow("note") << QChar(u'N');
    QTest::newRow("lista") << QChar(u'L');
}

} // namespace

void TestGroups::loadEnsureRemove_data()
{
    sections();
}

void TestGroups::loadEnsureRemove()
{
    QFETCH(QChar, section);
    // Each data row builds its own ContactsDatabase, so groups added in one section's row do not
    // carry into the next row.
    ContactsDatabase f;
    // The defaults in table order, the empty name first; only this section's.
    QCOMPARE(groups::load(f.db, section), schema::defaultGroups(section));

    // The second ensure of the same name must not insert again; the count of 1 that follows
    // depends on it, and load returns the new name last, in table order.
    groups::ensure(f.db, section, QStringLiteral("Calcetto"));
    groups::ensure(f.db, section, QStringLiteral("Calcetto"));
    QCOMPARE(groupRows(f.db, section, QStringLiteral("Calcetto")), 1);
    QCOMPARE(groups::load(f.db, section).last(), QStringLiteral("Calcetto"));
    // A name differing only in case is another group; a quote is a plain character.
    groups::ensure(f.db, section, QStringLiteral("calcetto"));
    // Both a case variant and a name with single and double quotes are stored as given, each as
    // its own row.
    groups::ensure(f.db, section, QStringLiteral("L'\"altro\""));
    QCOMPARE(groupRows(f.db, section, QStringLiteral("calcetto")), 1);
    QCOMPARE(groupRows(f.db, section, QStringLiteral("L'\"altro\"")), 1);
    // The same name in the other sections is untouched by a removal here.
    for (QChar other : { QChar(u'C'), QChar(u'N'), QChar(u'L') })
        groups::ensure(f.db, other, QStringLiteral("Calcetto"));

    // Only the byte-for-byte name goes.
    QCOMPARE(groups::remove(f.db, section, QStringLiteral("CALCETTO")), 0);
    // A trailing space also misses, so remove neither trims nor folds case; its result is the
    // number of rows deleted.
    QCOMPARE(groups::remove(f.db, section, QStringLiteral("Calcetto ")), 0);
    QCOMPARE(groups::remove(f.db, section, QStringLiteral("Calcetto")), 1);
    QCOMPARE(groupRows(f.db, section, QStringLiteral("Calcetto")), 0);
    QCOMPARE(groupRows(f.db, section, QStringLiteral("calcetto")), 1);
    for (QChar other : { QChar(u'C'), QChar(u'N'), QChar(u'L') }) {
        if (other != section)
            QCOMPARE(groupRows(f.db, other, QStringLiteral("Calcetto")), 1);
    }
    // Two rows of one name (the table has no uniqueness) both go; an empty box removes nothing.
    f.db.insert(QStringLiteral("VNcat80"),
        { { QStringLiteral("id"), QStringLiteral("Doppio") },
            { QStringLiteral("sezione"), QString(section) } });
    // Inserted twice directly, bypassing ensure, so remove must return 2 for the one name.
    f.db.insert(QStringLiteral("VNcat80"),
        { { QStringLiteral("id"), QStringLiteral("Doppio") },
            { QStringLiteral("sezione"), QString(section) } });
    QCOMPARE(groups::remove(f.db, section, QStringLiteral("Doppio")), 2);
    // The defaults begin with the empty name, yet removing an empty QString leaves load's size
    // unchanged.
    const int before = groups::load(f.db, section).size();
    QCOMPARE(groups::remove(f.db, section, QString()), 0);
    QCOMPARE(groups::load(f.db, section).size(), before);

    // A non-ASCII name goes into the remembered column and reads back unchanged.
    groups::remember(f.db, section, QStringLiteral("Società"));
    QCOMPARE(remembered(f.db, section), QStringLiteral("Società"));
}

void TestGroups::barAddAndRemove_data()
{
    sections();
}

void TestGroups::barAddAndRemove()
{
    QFETCH(QChar, section);
    ContactsDatabase f;
    ScriptedPrompter prompter;
    // The bar gets its object names from the same struct that barOf returns, so findChild can
    // locate its box and buttons by those names.
    groups::GroupBar bar(barOf(section), f.db, prompter, nullptr);
    int runs = 0;
    bar.filterChanged = [&runs] { ++runs; };
    bar.load();
    const auto *box = bar.findChild<QComboBox *>(QString::fromLatin1(barOf(section).box));
    QVERIFY(box);
    QVERIFY(box->isEditable());
    QCOMPARE(box->lineEdit()->maxLength(), 50);
    QCOMPARE(box->toolTip(), QStringLiteral("Filtra per gruppo"));
    // Sorted for display, whatever the table order.
    QStringList shown = bar.names();
    // Sorted with localeAwareCompare, the order the bar must show, while load returns the table
    // order.
    QStringList expected = schema::defaultGroups(section);
    std::sort(expected.begin(), expected.end(),
        [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
    QCOMPARE(shown, expected);

    auto *add = bar.findChild<QToolButton *>(QString::fromLatin1(barOf(section).add));
    auto *del = bar.findChild<QToolButton *>(QString::fromLatin1(barOf(section).remove));
    QCOMPARE(add->toolTip(), QStringLiteral("Aggiungi gruppo"));
    QCOMPARE(del->toolTip(), QStringLiteral("Rimuovi gruppo"));
    // Enabled because the section's default groups are present; later it is disabled once every
    // row of the section is gone.
    QVERIFY(del->isEnabled());

    // Typing into the box runs the filter at once; runs counts each call.
    bar.box->setEditText(QStringLiteral("Vela"));
    QVERIFY(runs > 0);
    // No: nothing is added.
    prompter.answers = { false };
    // The queued false answers the add question, so no row is written.
    add->click();
    QCOMPARE(
        prompter.texts(QStringLiteral("question")).last(), QStringLiteral("Aggiungere il gruppo \"Vela\"?"));
    QCOMPARE(groupRows(f.db, section, QStringLiteral("Vela")), 0);
    prompter.answers = { true };
    // Reset so the check that follows proves a confirmed add runs the filter again.
    runs = 0;
    add->click();
    QCOMPARE(groupRows(f.db, section, QStringLiteral("Vela")), 1);
    QVERIFY(bar.names().contains(QStringLiteral("Vela")));
    // After a confirmed add the new group is in the list and is the box's text.
    QCOMPARE(bar.text(), QStringLiteral("Vela"));
    QVERIFY(runs > 0);

    prompter.answers = { false };
    del->click();
    QCOMPARE(
        prompter.texts(QStringLiteral("question")).last(), QStringLiteral("Eliminare il gruppo \"Vela\"?"));
    QCOMPARE(groupRows(f.db, section, QStringLiteral("Vela")), 1);
    prompter.answers = { true };
    del->click();
    QCOMPARE(groupRows(f.db, section, QStringLiteral("Vela")), 0);
    QVERIFY(!bar.names().contains(QStringLiteral("Vela")));
    // A confirmed removal clears the box, and the cleared box writes an empty remembered group.
    QCOMPARE(bar.text(), QString());
    // Emptying the box remembers the empty group.
    QCOMPARE(remembered(f.db, section), QString());

    // With no group left the remove button is disabled.
    f.db.exec(QStringLiteral("DELETE FROM VNcat80 WHERE sezione = :s"),
        { { QStringLiteral("s"), QString(section) } });
    // Rows were deleted behind the bar's back, so load must be called again before the remove
    // button reflects the empty list.
    bar.load();
    QVERIFY(!del->isEnabled());
}

void TestGroups::barRemembersPickedGroup_data()
{
    sections();
}

void TestGroups::barRemembersPickedGroup()
{
    QFETCH(QChar, section);
    ContactsDatabase f;
    ScriptedPrompter prompter;
    groups::GroupBar bar(barOf(section), f.db, prompter, nullptr);
    int remembers = 0;
    bar.remembered = [&remembers] { ++remembers; };
    bar.load();
    auto *clear = bar.findChild<QToolButton *>(QString::fromLatin1(barOf(section).clear));
    QVERIFY(!clear->isEnabled());

    // Typed, not picked: filters but is not remembered.
    bar.box->setEditText(QStringLiteral("Lav"));
    // Any text in the box enables the clear button, even text that matches no group.
    QVERIFY(clear->isEnabled());
    QCOMPARE(remembered(f.db, section), QString());
    QCOMPARE(remembers, 0);

    // Picked from the list: remembered.
    const int index = bar.box->findText(schema::defaultGroups(section).at(2));
    // setCurrentIndex does not emit activated in Qt, so the test emits it by hand to act as a
    // user's pick; only that pick is remembered.
    bar.box->setCurrentIndex(index);
    Q_EMIT bar.box->activated(index);
    QCOMPARE(remembered(f.db, section), schema::defaultGroups(section).at(2));
    QCOMPARE(remembers, 1);

    // Clearing empties the text, disables the button and writes an empty remembered value.
    clear->click();
    QCOMPARE(bar.text(), QString());
    QVERIFY(!clear->isEnabled());
    QCOMPARE(remembered(f.db, section), QString());

    // The start text comes from the settings without running anything.
    int runs = 0;
    // setText changes the box without calling filterChanged but still updates the clear button.
    bar.filterChanged = [&runs] { ++runs; };
    bar.setText(QStringLiteral("Casa"));
    QCOMPARE(runs, 0);
    QVERIFY(clear->isEnabled());
}

void TestGroups::perSectionDifferences()
{
    ContactsDatabase f;
    ScriptedPrompter prompter;
    // Contacts: the empty-group button, which sets the marker and disables itself.
    groups::GroupBar contacts(groups::kContactGroupBar, f.db, prompter, nullptr);
    // Only the contact bar has this button.
    auto *empty = contacts.findChild<QToolButton *>(QStringLiteral("SpeedButtonGruppoVuoto"));
    QVERIFY(empty);
    QCOMPARE(empty->toolTip(), QStringLiteral("Cerca chi ha il campo gruppo vuoto"));
    QCOMPARE(contacts.findChild<QToolButton *>(QStringLiteral("SpeedButtonClearGroup"))->toolTip(),
        QStringLiteral("Cancella il testo da cercare nel campo gruppo"));
    empty->click();
    // The button writes the marker text and disables itself; the marker "[ IS NULL ]" keeps it
    // disabled too, and any other text enables it.
    QCOMPARE(contacts.text(), QStringLiteral("[ VUOTO ]"));
    QVERIFY(!empty->isEnabled());
    contacts.box->setEditText(QStringLiteral("[ IS NULL ]"));
    QVERIFY(!empty->isEnabled());
    contacts.box->setEditText(QStringLiteral("x"));
    QVERIFY(empty->isEnabled());

    // Notes: no empty-group button; the label gives way on a narrow bar; the save prompt
    // can stop a group operation.
    groups::GroupBar notes(groups::kNoteGroupBar, f.db, prompter, nullptr);
    QVERIFY(!notes.findChild<QToolButton *>(QStringLiteral("SpeedButtonGruppoVuoto")));
    auto *label = notes.findChild<QLabel *>(QStringLiteral("LabelGruppoNote"));
    QVERIFY(label);
    // At 200 wide the label hides only while the box has text; with an empty box it stays visible
    // at the same width.
    notes.resize(200, 24);
    notes.show();
    notes.box->setEditText(QStringLiteral("Casa"));
    QVERIFY(!label->isVisible());
    notes.resize(400, 24);
    QVERIFY(label->isVisible());
    notes.box->setEditText(QString());
    notes.resize(200, 24);
    QVERIFY(label->isVisible());
    notes.beforeChange = [] { return false; };
    notes.box->setEditText(QStringLiteral("Nuovo"));
    // Cleared so the emptiness check covers only this click: beforeChange returning false stops
    // the add before any question and before any row is written.
    prompter.clear();
    notes.addButton->click();
    QVERIFY(prompter.texts().isEmpty());
    QCOMPARE(groupRows(f.db, QLatin1Char('N'), QStringLiteral("Nuovo")), 0);

    // To-do: its own button names, no empty-group button.
    groups::GroupBar list(groups::kListGroupBar, f.db, prompter, nullptr);
    // The list bar uses its own object names for the add and delete buttons.
    QVERIFY(list.findChild<QToolButton *>(QStringLiteral("SpeedButton11")));
    QVERIFY(list.findChild<QToolButton *>(QStringLiteral("SpeedButtonDelGroup_Lista")));
    QVERIFY(!list.findChild<QToolButton *>(QStringLiteral("SpeedButtonGruppoVuoto")));
}
