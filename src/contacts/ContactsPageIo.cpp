// The contacts page's export ("CSV completo", "CSV spezzettato [Beta]", "vCard") and its
// import wizard.
#include "contacts/ContactsPage.h"

#include "agenda/DayExport.h"
#include "contacts/ContactRules.h"
#include "contacts/GroupBar.h"
#include "contacts/Groups.h"
#include "contacts/TImportContactForm.h"
#include "contacts/VCard.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace vellamora::contacts {

namespace {

// File-dialog filter for the vCard export; the CSV export passes kExportFilter instead.
const QString kVCardFilter = QStringLiteral("vCard (*.vcf)");

// Adds a menu entry and gives it an object name, so the entry can be looked up by name while its
// visible text stays free to change.
QAction *exportItem(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed write
// leaves any earlier file at the path as it was. commit() also returns false after a failed
// write(), which is why the result of write() is not checked.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

} // namespace

// The two CSV entries both call exportContacts, differing only in the ExportLayout they pass; the
// vCard entry calls exportVCard. This must run before SpeedButtonCSVClick, which pops up this
// menu.
void ContactsPage::buildExportMenu()
{
    PopupMenuExpContact = new QMenu(this);
    PopupMenuExpContact->setObjectName(QStringLiteral("PopupMenuExpContact"));
    connect(exportItem(PopupMenuExpContact, "ExportContactCompleto", QStringLiteral("CSV completo")),
        &QAction::triggered, this, [this] { exportContacts(ExportLayout::Complete); });
    connect(
        exportItem(PopupMenuExpContact, "ExportContactSpezzatino", QStringLiteral("CSV spezzettato [Beta]")),
        &QAction::triggered, this, [this] { exportContacts(ExportLayout::Split); });
    connect(exportItem(PopupMenuExpContact, "ExportContactVCard", QStringLiteral("vCard")),
        &QAction::triggered, this, &ContactsPage::exportVCard);
}

void ContactsPage::SpeedButtonCSVClick()
{
    // The point (0, height) is the button's bottom-left corner; it is mapped to screen coordinates
    // because popup() takes a global position, so the menu opens just below the button.
    PopupMenuExpContact->popup(SpeedButtonCSV->mapToGlobal(QPoint(0, SpeedButtonCSV->height())));
}

// The model holds only each row's key; contactsByKey reads the full records from the database. An
// export therefore holds exactly the rows the current filters show, with keys taken in row order.
std::vector<Contact> ContactsPage::visibleContacts() const
{
    std::vector<qint64> keys;
    keys.reserve(size_t(m_model->rowCount()));
    for (int r = 0; r < m_model->rowCount(); ++r)
        keys.push_back(m_model->key(r));
    return contactsByKey(*m_host.db, keys);
}

void ContactsPage::exportContacts(ExportLayout layout)
{
    // Both host hooks are optional: without desktopFolder the file is proposed in the home folder,
    // and without now the system clock is used.
    const QString desktop = m_host.desktopFolder ? m_host.desktopFolder() : QDir::homePath();
    const QDateTime now = m_host.now ? m_host.now() : QDateTime::currentDateTime();
    const QString name = exportFileName(layout, m_groupBar->text(), now) + QStringLiteral(".csv");
    const auto path = agenda::chooseExportPath(
        *m_host.files, *m_host.prompter, kExportCaption, QDir(desktop).filePath(name), kExportFilter);
    // A cancelled dialog returns here, before anything is written and without moving the
    // selection.
    if (!path)
        return;
    // A failed write is only reported; in either case the list then goes back to its first row.
    if (!writeWhole(*path, contactsCsv(layout, visibleContacts())))
        m_host.prompter->errorReport(
            QStringLiteral("Impossibile scrivere il file \"") + *path + QLatin1Char('"'));
    selectRow(0);
}

void ContactsPage::exportVCard()
{
    const QString desktop = m_host.desktopFolder ? m_host.desktopFolder() : QDir::homePath();
    const QDateTime now = m_host.now ? m_host.now() : QDateTime::currentDateTime();
    const QString name
        = exportFileName(ExportLayout::Complete, m_groupBar->text(), now) + QStringLiteral(".vcf");
    // Unlike the CSV export, this passes "vcf" as an extra argument to chooseExportPath, next to
    // the vCard filter.
    const auto path = agenda::chooseExportPath(*m_host.files, *m_host.prompter, kExportCaption,
        QDir(desktop).filePath(name), kVCardFilter, QStringLiteral("vcf"));
    if (!path)
        return;
    std::vector<VCardEntry> cards;
    for (const Contact &c : visibleContacts()) {
        VCardEntry e;
        e.contact = c;
        // The picture path is resolved against the program folder. A picture that cannot be opened
        // leaves the card without a photo; the export does not stop.
        if (const auto picture = contactPicturePath(c.foto, m_host.programFolder)) {
            QFile file(*picture);
            if (file.open(QIODevice::ReadOnly)) {
                e.photo = file.readAll();
                // pictureSuffix receives both the picture bytes and the file's own extension.
                e.photoSuffix = pictureSuffix(e.photo, QFileInfo(*picture).suffix());
            }
        }
        // A birthday goes on the card only when the contact has a linked entry with a valid date.
        // birthdayYear is true only when that entry's dayofmonth holds
        // agenda::marker::yearCountOn.
        if (const auto birthday = linkedBirthday(*m_host.db, c.codcon);
            birthday && birthday->datefull.isValid()) {
            e.birthday = birthday->datefull;
            e.birthdayYear = birthday->dayofmonth == agenda::marker::yearCountOn;
        }
        cards.push_back(std::move(e));
    }
    if (!writeWhole(*path, writeVCards(cards)))
        m_host.prompter->errorReport(
            QStringLiteral("Impossibile scrivere il file \"") + *path + QLatin1Char('"'));
    selectRow(0);
}

void ContactsPage::SpeedButtonVMCClick()
{
    // The import writes the address book: nothing to do while the window is read-only.
    if (readOnly())
        return;
    // Each optional host hook falls back as in the exports: the home folder, the system clock, and
    // the default look when dialogLook is absent.
    ImportContactContext context;
    context.db = m_host.db;
    context.prompter = m_host.prompter;
    context.files = m_host.files;
    context.startFolder = m_host.desktopFolder ? m_host.desktopFolder() : QDir::homePath();
    context.today = (m_host.now ? m_host.now() : QDateTime::currentDateTime()).date();
    context.groupNames = m_groupBar->names();
    if (m_host.dialogLook)
        context.look = m_host.dialogLook();
    // No separator is added here, so programFolder must already end with one for the pictures to
    // land in its "pics" subfolder.
    context.pictureFolder = m_host.programFolder + QStringLiteral("pics");
    context.birthday = m_host.writeBirthday;
    // The form calls this after each run and after an undo, so the page refreshes while the modal
    // wizard is still open.
    context.afterRun = [this](const QString &addedGroup) { importFinished(addedGroup); };
    TImportContactForm form(std::move(context), this);
    // The host may run the dialog itself through runModal; otherwise it runs with exec().
    if (m_host.runModal)
        m_host.runModal(form);
    else
        form.exec();
}

void ContactsPage::importFinished(const QString &addedGroup)
{
    // A StoreError from the refresh or from creating the group is reported here and goes no
    // further into the wizard that called back.
    try {
        // The name search and the group filter are cleared first, so the refreshed list shows the
        // whole address book, including the new rows.
        SpeedButtonClearNameClick();
        m_groupBar->clearClick();
        refresh();
        // An empty name means no group was assigned. Otherwise the group is created in section 'C'
        // if it is missing, the bar reloads its names, and boxChanged reruns the filter.
        if (!addedGroup.isEmpty()) {
            groups::ensure(*m_host.db, QLatin1Char('C'), addedGroup);
            m_groupBar->load();
            m_groupBar->boxChanged();
        }
        if (m_host.reloadYearList)
            m_host.reloadYearList();
    } catch (const StoreError &e) {
        m_host.prompter->errorReport(e.text());
    }
}

} // namespace vellamora::contacts
