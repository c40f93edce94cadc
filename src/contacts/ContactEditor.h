#pragma once
// The contact dialogs: TAggConForm ("Nuovo contatto") inserts contacts and may stay open
// for the next one; TModConForm ("Modifica contatto") changes the selected contact and
// links it to its birthday, a yearly appointment. One class, chosen by mode.
#include "agenda/Appointment.h"
#include "common/ScaledDialog.h"
#include "contacts/Contact.h"

#include <QtGui/QColor>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

namespace vellamora {

class Database;
class FileChooser;
class Prompter;
struct Regional;

namespace contacts {

struct ContactEditorContext
{
    Database *db = nullptr;
    Prompter *prompter = nullptr;
    FileChooser *files = nullptr;
    const Regional *regional = nullptr;
    QString programFolder; // with a trailing '/'
    QString desktopFolder;
    QString rootFolder = QStringLiteral("/");
    int scalePercent = 100;
    QColor sectionColour = Qt::white;
    QColor titleText = Qt::black;
    // The page's contact groups and its group filter (a new contact starts in it).
    QStringList groupNames;
    QString groupText;
    // After a save: the page's list query; after a new group: the page's group list.
    std::function<void()> saved;
    std::function<void()> groupsChanged;
    // "Inserisci": the main window's layout.
    std::function<void()> layoutChanged;
    bool enlargedNote = false;
    // The yearly date picture (DataYear) of the birthday button.
    QString yearDatePicture = QStringLiteral("d mmmm");
    // Birthday operations, through the yearly list and its editors: add or modify the
    // contact's yearly appointment; the yearly list searched by name (its rows); the
    // yearly search emptied; the yearly list's delete action on an appointment.
    std::function<void(const Contact &, std::optional<Appointment>)> editBirthday;
    std::function<std::vector<Appointment>(const QString &)> searchYearly;
    std::function<void()> clearYearlySearch;
    std::function<void(const Appointment &)> deleteYearly;
    // Prints the dialog as it looks ("Stampa"); unset: disabled.
    std::function<void(QWidget &)> printWindow;
    std::function<int(QDialog &)> runModal;
};

class ContactEditor : public ScaledDialog
{
    Q_OBJECT
public:
    // `row` empty: the add dialog; otherwise the modify dialog of that contact.
    ContactEditor(ContactEditorContext context, std::optional<Contact> row, QWidget *parent = nullptr);

    bool adding() const { return !m_row; }
    // The picture path that goes into `foto`.
    QString picturePath() const { return m_picture; }
    // What the fields hold, as a contact (the name as typed).
    Contact fieldsContact() const;
    // The yearly appointment linked to the contact (modify dialog).
    std::optional<Appointment> linkedBirthday() const;
    int savedCount() const { return m_saved; }

    // Handlers.
    void SpeedButtonAddClick();
    void SpeedButtonAddCloseClick();
    void SpeedButtonModClick();
    void SpeedButtonZoomNoteClick();
    void SpeedButtonSpiegazioneImpegnoClick();
    void SpeedButtonCompleannoClick();
    void birthdayInsertOrModify();
    void birthdaySearch();
    void birthdayUnlink();
    void birthdayDelete();
    void pictureOpen();
    void pictureDelete();
    void attachFile(int n);
    void attachFolder(int n);
    // Prepares PopupMenuCompleanno's items for the current link.
    void prepareBirthdayMenu();

    QFrame *PanelTitle = nullptr;
    QLabel *LabelTitle = nullptr;
    QStackedWidget *m_body = nullptr;
    QFrame *PanelFields = nullptr;
    QLineEdit *Edit_ragsoc = nullptr;
    QLineEdit *Edit_soc = nullptr;
    QLineEdit *Edit_tel = nullptr;
    QLineEdit *Edit_mobile = nullptr;
    QLineEdit *EDIT_skype = nullptr;
    QLineEdit *Edit_Fax = nullptr;
    QLineEdit *Edit_email = nullptr;
    QLineEdit *Edit_Site = nullptr;
    QPlainTextEdit *EDIT_indirizzo = nullptr;
    QPlainTextEdit *Edit_note = nullptr;
    QPlainTextEdit *Memo_note_fullscreen = nullptr;
    QComboBox *ComboBox_Contact_Group = nullptr;
    QLineEdit *Edit_Allegato[3] = {};
    QToolButton *SpeedButtonAllegaFile[3] = {};
    QToolButton *SpeedButtonAllegaCartella[3] = {};
    QToolButton *SpeedButtonClearAllegato[3] = {};
    QLabel *ImageContact = nullptr;
    QToolButton *SpeedButtonImgContact = nullptr;
    QMenu *PopupMenuContactImage = nullptr;
    QToolButton *SpeedButtonCompleanno = nullptr;
    QMenu *PopupMenuCompleanno = nullptr;
    QToolButton *SpeedButtonZoomNote = nullptr;
    QToolButton *SpeedButtonSpiegazioneImpegno = nullptr;
    QToolButton *SpeedButtonAdd = nullptr;
    QToolButton *SpeedButtonAddClose = nullptr;
    QToolButton *SpeedButtonMod = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButtonPrintContact = nullptr;

private:
    void buildFields(QWidget *panel);
    void buildButtons(QWidget *bar);
    void connectHandlers();
    void clearFields();
    void fillFields(const Contact &c);
    bool save();
    void enableSave();
    void attachmentChanged(int n);
    void showPicture(const QString &path);
    void refreshBirthdayCaption();
    void enterPressed();

    ContactEditorContext m_context;
    std::optional<Contact> m_row;
    QString m_picture;
    int m_saved = 0;
    bool m_mirroring = false;
};

} // namespace contacts
} // namespace vellamora
