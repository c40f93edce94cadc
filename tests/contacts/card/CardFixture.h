#pragma once
// The contact card and the contact actions over a real database in a temporary program
// folder, with the page's tool bar buttons and recording doubles of the desktop.
#include "contacts/ContactActions.h"
#include "contacts/ContactCard.h"
#include "store/Database.h"
#include "support/TestDoubles.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>
#include <memory>

namespace vellamora::test {

// A contact as the editor stores it, with a name and a few fields.
Contact sampleContact(const QString &name);

// A database with every table of the program, in a temporary program folder.
class ContactDatabase
{
public:
    ContactDatabase();
    QTemporaryDir dir;
    QString program; // with a trailing separator
    Database db;
    // Inserts the contact and returns it with its key.
    Contact add(Contact c);
    // A yearly appointment linked to `codcon` (its birthday); returns its key.
    qint64 addBirthday(qint64 codcon, const QString &id, const QDate &date);
    bool centralino();
};

class CardFixture
{
public:
    explicit CardFixture(bool readOnly = false);
    ~CardFixture();

    ContactDatabase data;
    ScriptedPrompter prompter;
    RecordingShell shell;
    QWidget page; // the page: the buttons' bar and the card
    contacts::ContactActionButtons buttons;
    contacts::ContactActions *actions = nullptr;
    contacts::ContactCard *card = nullptr;

    bool readOnly = false;
    int modifies = 0;
    int closes = 0;
    std::vector<qint64> linked;
    std::vector<std::pair<AppointmentKind, QString>> appointments;
    bool centralinoSetting = false;
    int settingsChanges = 0;
    // What runs inside the phone dialog when it is shown (the test fills and confirms it).
    std::function<int(QDialog &)> onModal;
    QStringList modalNames;
};

} // namespace vellamora::test
