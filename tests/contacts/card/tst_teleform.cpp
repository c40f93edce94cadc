/*
 * Drives the phone dialog TTeleForm over a real settings row. TeleFixture stores the switchboard
 * setting, wires the host to the database, a recording shell and a scripted prompter, and fills a
 * contact with three phone fields. Each test builds the dialog from that host and contact and acts
 * on its widgets with simulated clicks and keys. It then checks what the shell dialled or opened,
 * what was stored and how often settingsChanged ran.
 */
#include "CardFixture.h"
#include "tests.h"

#include "contacts/TTeleForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

using namespace vellamora;
using namespace vellamora::contacts;
using vellamora::test::ContactDatabase;

namespace {

// The phone dialog over a real settings row, with recording doubles.
struct TeleFixture
{
    explicit TeleFixture(bool centralino = false)
    {
        // Written before any dialog is built; the numbers test expects the checkbox and the list
        // to reflect it as soon as the dialog exists.
        data.db.update(QStringLiteral("VNset63"), { { QStringLiteral("centralino"), centralino } });
        host.db = &data.db;
        host.shell = &shell;
        host.prompter = &prompter;
        host.centralino = [this] { return data.centralino(); };
        // Counts each notification, so tests can tell how many times the dialog wrote the setting.
        host.settingsChanged = [this] { ++settingsChanges; };
        host.look = DialogLook { 100, QColor(0x96, 0xC8, 0xE6), QColor(Qt::darkBlue) };
        contact.ragsoc = QStringLiteral("Mario Rossi");
        contact.tel = QStringLiteral("06 1234, 06 5678");
        contact.mobile = QStringLiteral("333 111");
        contact.skype = QStringLiteral("mario.r");
    }
    QStringList items(const TTeleForm &form) const
    {
        QStringList list;
        for (int i = 0; i < form.ComboBox_telefoni->count(); ++i)
            list << form.ComboBox_telefoni->itemText(i);
        return list;
    }

    ContactDatabase data;
    test::ScriptedPrompter prompter;
    test::RecordingShell shell;
    TTeleFormHost host;
    Contact contact;
    int settingsChanges = 0;
};

} // namespace

// The list holds the contact's phoneEntries, with the zero only when the stored setting asks for
// it.
void TestTeleForm::numbers_data()
{
    QTest::addColumn<bool>("centralino");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("as written") << false
                                << QStringList { "06", "1234", "06", "5678", "333", "111", "mario.r" };
    QTest::newRow("with the switchboard zero")
        << true << QStringList { "006", "01234", "006", "05678", "0333", "0111", "mario.r" };
}

void TestTeleForm::numbers()
{
    QFETCH(bool, centralino);
    QFETCH(QStringList, items);
    TeleFixture f(centralino);
    TTeleForm form(f.host, f.contact);
    QCOMPARE(form.objectName(), QStringLiteral("TTeleForm"));
    QCOMPARE(form.LabelContact->text(), QStringLiteral("Mario Rossi"));
    QCOMPARE(form.CheckBoxAgZero->isChecked(), centralino);
    QCOMPARE(f.items(form), items);
    QCOMPARE(form.ComboBox_telefoni->currentText(), items.first());
    QVERIFY(form.ComboBox_telefoni->isEditable());
    QCOMPARE(form.ComboBox_telefoni->lineEdit()->maxLength(), 30);
    QCOMPARE(form.ComboBox_telefoni->toolTip(), QStringLiteral("Numeri del contatto"));
    QCOMPARE(form.CheckBoxAgZero->text(), QStringLiteral("Aggiungi uno zero per il centralino"));
    QCOMPARE(form.CheckBoxAgZero->toolTip(),
        QStringLiteral("Aggiunge uno zero in fase di composizione senza modificare il numero in rubrica"));
    QVERIFY(form.SpeedButton_Componi->isEnabled());
    // Opening the dialog writes nothing.
    QCOMPARE(f.settingsChanges, 0);
}

// Each click stores the new setting at once and notifies once. The current entry follows, 06
// becoming 006 and back, while the contact itself is untouched.
void TestTeleForm::switchboardZeroIsStored()
{
    TeleFixture f;
    TTeleForm form(f.host, f.contact);
    form.show();
    QTest::mouseClick(form.CheckBoxAgZero, Qt::LeftButton);
    QVERIFY(form.CheckBoxAgZero->isChecked());
    QVERIFY(f.data.centralino());
    QCOMPARE(f.settingsChanges, 1);
    QCOMPARE(form.ComboBox_telefoni->currentText(), QStringLiteral("006"));
    QTest::mouseClick(form.CheckBoxAgZero, Qt::LeftButton);
    QVERIFY(!f.data.centralino());
    QCOMPARE(f.settingsChanges, 2);
    QCOMPARE(form.ComboBox_telefoni->currentText(), QStringLiteral("06"));
    // The contact's numbers are never changed by the zero.
    QCOMPARE(f.contact.tel, QStringLiteral("06 1234, 06 5678"));
}

void TestTeleForm::chosenEntrySurvivesTheZero()
{
    TeleFixture f;
    TTeleForm form(f.host, f.contact);
    form.show();
    // The user picks the mobile's first part from the list.
    form.ComboBox_telefoni->setCurrentIndex(4);
    Q_EMIT form.ComboBox_telefoni->activated(4);
    QTest::mouseClick(form.CheckBoxAgZero, Qt::LeftButton);
    QCOMPARE(form.ComboBox_telefoni->currentText(), QStringLiteral("0333"));
    // A number typed by hand is not one of the list: the box is emptied and "Componi" waits.
    form.ComboBox_telefoni->lineEdit()->selectAll();
    QTest::keyClicks(form.ComboBox_telefoni->lineEdit(), QStringLiteral("0612"));
    QCOMPARE(form.ComboBox_telefoni->currentText(), QStringLiteral("0612"));
    // Toggling the zero with hand-typed text empties the box and disables Componi, while the seven
    // entries stay in the list.
    QTest::mouseClick(form.CheckBoxAgZero, Qt::LeftButton);
    QCOMPARE(form.ComboBox_telefoni->currentText(), QString());
    QVERIFY(!form.SpeedButton_Componi->isEnabled());
    QCOMPARE(f.items(form).size(), 7);
}

void TestTeleForm::dialling_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Componi") << "button";
    QTest::newRow("Enter in the number box") << "box";
    QTest::newRow("Enter in the dialog") << "dialog";
}

// All three ways to dial send the typed text as written, # included and with no zero, then accept
// and hide the dialog.
void TestTeleForm::dialling()
{
    QFETCH(QString, how);
    TeleFixture f;
    TTeleForm form(f.host, f.contact);
    form.show();
    form.ComboBox_telefoni->lineEdit()->selectAll();
    QTest::keyClicks(form.ComboBox_telefoni->lineEdit(), QStringLiteral("+39 06 1234#5"));
    if (how == QLatin1String("button"))
        form.SpeedButton_Componi->click();
    else if (how == QLatin1String("box"))
        QTest::keyClick(form.ComboBox_telefoni->lineEdit(), Qt::Key_Return);
    else
        QTest::keyClick(form.CheckBoxAgZero, Qt::Key_Enter);
    QCOMPARE(f.shell.dialled, QStringList { "+39 06 1234#5" });
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
    // An empty box dials nothing, whatever the key.
    TTeleForm empty(f.host, Contact {});
    empty.show();
    QVERIFY(!empty.SpeedButton_Componi->isEnabled());
    QTest::keyClick(empty.ComboBox_telefoni->lineEdit(), Qt::Key_Return);
    // Still one call: the empty dialog dialled nothing and stays open.
    QCOMPARE(f.shell.dialled.size(), 1);
    QVERIFY(empty.isVisible());
}

// Both Escape and the Chiudi button reject the dialog without dialling or writing the setting.
void TestTeleForm::escapeClosesWithoutDialling()
{
    TeleFixture f;
    for (const bool useButton : { false, true }) {
        TTeleForm form(f.host, f.contact);
        form.show();
        if (useButton)
            form.SpeedButton2->click();
        else
            QTest::keyClick(form.ComboBox_telefoni->lineEdit(), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
    QVERIFY(f.shell.dialled.isEmpty());
    QCOMPARE(f.settingsChanges, 0);
}

void TestTeleForm::skypeMenu()
{
    TeleFixture f;
    TTeleForm form(f.host, f.contact);
    form.show();
    // Index 6 selects "mario.r", the skype entry.
    form.ComboBox_telefoni->setCurrentIndex(6);
    form.SpeedButtonSKYPE->click();
    QVERIFY(form.PopupMenu_Skype->isVisible());
    QStringList captions;
    for (QAction *a : form.PopupMenu_Skype->actions())
        captions << a->text();
    // The empty caption is the separator.
    QCOMPARE(captions, (QStringList { "Telefona", "Chatta", "", "Annulla" }));
    form.Telefona->trigger();
    form.Chatta->trigger();
    form.PopupMenu_Skype->actions().last()->trigger();
    form.PopupMenu_Skype->close();
    // Telefona opens a callto: address and Chatta a skype chat address through the shell. Annulla
    // opens nothing, and nothing goes to the dialler.
    QCOMPARE(f.shell.opened, (QStringList { "callto:mario.r", "skype:mario.r?chat" }));
    QVERIFY(f.shell.dialled.isEmpty());
    QVERIFY(form.isVisible()); // the dialog stays open
}

// The help button shows its text through the prompter's information call, and the title panel
// takes its colours from host.look.
void TestTeleForm::helpAndLook()
{
    TeleFixture f;
    TTeleForm form(f.host, f.contact);
    form.SpeedButtonHelp->click();
    QCOMPARE(f.prompter.texts(QStringLiteral("information")),
        QStringList {
            "Per usufruire di questa funzione bisogna collegare un modem analogico al computer ed un "
            "telefono al modem.\r\nInoltre nel sistema devono essere installate le funzioni di "
            "telefonia." });
    QCOMPARE(form.Panel_TitoloForm->text(), QStringLiteral("Telefona al contatto"));
    QCOMPARE(form.Panel_TitoloForm->palette().color(QPalette::Window), QColor(0x96, 0xC8, 0xE6));
    QCOMPARE(form.Panel_TitoloForm->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
    QCOMPARE(form.SpeedButton2->text(), QStringLiteral("Chiudi"));
    QCOMPARE(form.SpeedButton_Componi->text(), QStringLiteral("Componi"));
}
