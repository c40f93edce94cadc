/*
 * Builds a ContactCard together with its ContactActions on a plain page, backed by a
 * ContactDatabase in a temporary program folder with the database under its work subfolder. The
 * host callbacks record requests instead of carrying them out: appointment requests, names of
 * modal dialogs, modify, close and link calls, and settings changes. The action buttons are
 * created before ContactActions receives the button set, and the card is built after the actions,
 * since its host points at them. sampleContact gives a contact with phone, mail, site and a
 * two-line address.
 */
#include "CardFixture.h"

#include "store/Schema.h"

#include <QtCore/QDir>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>

namespace vellamora::test {

Contact sampleContact(const QString &name)
{
    Contact c;
    c.ragsoc = name;
    c.company = QStringLiteral("Marmi Srl");
    c.gruppo = QStringLiteral("Cliente");
    c.tel = QStringLiteral("06 1234");
    c.email = QStringLiteral("mario@rossi.it");
    c.site = QStringLiteral("www.rossi.it");
    // The address uses CR LF between its two lines.
    c.indirizzo = QStringLiteral("Via Roma 1\r\n00100 Roma");
    return c;
}

ContactDatabase::ContactDatabase()
{
    // The program folder ends with a slash, so the work path and the folder given to the hosts
    // join without another separator.
    program = dir.path() + QStringLiteral("/");
    const QString work = program + QStringLiteral("work/");
    QDir().mkpath(work);
    db.open(work + QStringLiteral("vmarc.abs"));
    schema::ensureSchema(db, { work, program, true });
}

Contact ContactDatabase::add(Contact c)
{
    db.insert(QStringLiteral("VNcon63"), contacts::contactValues(c));
    // The contact is taken by value, so only the returned copy carries the codcon read back from
    // the table.
    c.codcon = db.scalar(QStringLiteral("SELECT max(codcon) FROM VNcon63")).toLongLong();
    return c;
}

qint64 ContactDatabase::addBirthday(qint64 codcon, const QString &id, const QDate &date)
{
    Appointment a;
    a.id = id;
    a.flag = QStringLiteral("Y");
    a.datefull = date;
    // The contact's codcon is stored in dayindex as a double, and both times are left as the blank
    // "  :  " pattern.
    a.dayindex = double(codcon);
    a.orario = QStringLiteral("  :  ");
    a.orario2 = QStringLiteral("  :  ");
    db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
    return db.scalar(QStringLiteral("SELECT max(codimp) FROM VNarc66")).toLongLong();
}

bool ContactDatabase::centralino()
{
    // Any non-zero value of the centralino column counts as true.
    return db.scalar(QStringLiteral("SELECT centralino FROM VNset63")).toInt() != 0;
}

CardFixture::CardFixture(bool readOnlyMode) : readOnly(readOnlyMode)
{
    auto *bar = new QHBoxLayout(&page);
    const std::pair<QToolButton **, const char *> made[] = {
        { &buttons.SpeedButtonTele, "SpeedButtonTele" },
        { &buttons.SpeedButtonMailContact, "SpeedButtonMailContact" },
        { &buttons.SpeedButtonWeb, "SpeedButtonWeb" },
        { &buttons.SpeedButtonGoMap, "SpeedButtonGoMap" },
        { &buttons.SpeedButton_ApriAllegato, "SpeedButton_ApriAllegato" },
    };
    for (const auto &[member, name] : made) {
        *member = new QToolButton(&page);
        (*member)->setObjectName(QString::fromLatin1(name));
        bar->addWidget(*member);
    }
    contacts::ContactActionsHost host;
    host.shell = &shell;
    host.programFolder = data.program;
    // These callbacks capture this, so the fixture must outlive the actions and the card; readOnly
    // is read on each call.
    host.readOnly = [this] { return readOnly; };
    host.addAppointment
        = [this](AppointmentKind kind, const Contact &c) { appointments.emplace_back(kind, c.ragsoc); };
    host.phone.db = &data.db;
    host.phone.shell = &shell;
    host.phone.prompter = &prompter;
    host.phone.centralino = [this] { return centralinoSetting; };
    // Each settings change is counted and centralinoSetting is re-read from the database, so the
    // centralino callback then reports what was stored.
    host.phone.settingsChanged = [this] {
        ++settingsChanges;
        centralinoSetting = data.centralino();
    };
    host.dialogLook = [] { return contacts::DialogLook { 100, QColor(0x96, 0xC8, 0xE6), Qt::darkBlue }; };
    host.runModal = [this](QDialog &dialog) {
        modalNames << dialog.objectName();
        // Each modal dialog is recorded by object name; without an onModal handler it is treated
        // as rejected and is never run.
        return onModal ? onModal(dialog) : int(QDialog::Rejected);
    };
    actions = new contacts::ContactActions(std::move(host), buttons, &page);

    contacts::ContactCardHost cardHost;
    cardHost.db = &data.db;
    cardHost.regional = &italian();
    cardHost.shell = &shell;
    cardHost.prompter = &prompter;
    cardHost.programFolder = data.program;
    cardHost.yearDatePicture = [] { return QStringLiteral("d mmmm"); };
    cardHost.sectionColour = [] { return QColor(0x96, 0xC8, 0xE6); };
    cardHost.titleText = [] { return QColor(Qt::darkBlue); };
    cardHost.modify = [this] { ++modifies; };
    cardHost.closeCard = [this] { ++closes; };
    cardHost.linkContact = [this](qint64 codcon) { linked.push_back(codcon); };
    cardHost.actions = actions;
    card = new contacts::ContactCard(std::move(cardHost), &page);
    bar->addWidget(card);
    page.resize(900, 600);
    // The card's width is fixed to ContactCard::kWidth after the page is sized to 900 x 600.
    card->setFixedWidth(contacts::ContactCard::kWidth);
}

CardFixture::~CardFixture() = default;

} // namespace vellamora::test
