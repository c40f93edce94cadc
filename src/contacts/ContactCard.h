#pragma once
// The card of the selected contact beside the contact grid of the "Contatti" page
// (Panel_Border): the name and the title buttons, the contact's fields, its picture, the
// badge of its birthday and its note, with links in the note that open on a click.
#include "contacts/Contact.h"

#include <QtCore/QDateTime>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace vellamora {

class Database;
class Prompter;
class Shell;
struct Regional;

namespace contacts {

class ContactActions;

// What the card needs from the page and the window.
struct ContactCardHost
{
    Database *db = nullptr;
    const Regional *regional = nullptr;
    Shell *shell = nullptr;
    Prompter *prompter = nullptr; // the general error report
    QString programFolder; // with a trailing separator: pictures are also looked for in pics/
    // The date picture of yearly dates (settings DataYear).
    std::function<QString()> yearDatePicture;
    // The contacts colour (the card's border and title) and the tab font colour (title text).
    std::function<QColor()> sectionColour;
    std::function<QColor()> titleText;
    // A double click on a field, or on the empty note: the modify dialog of the contact.
    std::function<void()> modify;
    // SpeedButton_close_card: the page hides the card.
    std::function<void()> closeCard;
    // Each refresh sets the window's linked contact key to the contact's codcon.
    std::function<void(qint64)> linkContact;
    // The page's contact actions: the card's web search and appointment buttons use them,
    // and each refresh hands them the contact (enabling the page's buttons).
    ContactActions *actions = nullptr;
};

class ContactCard : public QFrame
{
    Q_OBJECT
public:
    // The card's width as it is shown; the page gives it back when the card is shown again.
    static constexpr int kWidth = 366;
    // Field widths: beside the picture or the birthday badge, and alone.
    static constexpr int kNarrowField = 209;
    static constexpr int kNarrowFrame = 274;
    static constexpr int kFullFrame = 352;
    static constexpr int kFullField = kFullFrame - (kNarrowFrame - kNarrowField);
    // The note area's height: the body's less this, normal and enlarged.
    static constexpr int kNoteTopNormal = 248;
    static constexpr int kNoteTopEnlarged = 8;

    ContactCard(ContactCardHost host, QWidget *parent);

    // The card refresh (the page's TimerDrawContact): the contact selected, or nothing when
    // the list is empty.
    void refresh(std::optional<Contact> contact);
    const std::optional<Contact> &contact() const { return m_contact; }
    // Border and title in the contacts colour; again after a theme or colour change.
    void applyColours();
    // A mouse-up in the grid: the note's selection goes, the link button is reset.
    void clearNoteLink();
    bool noteEnlarged() const { return m_noteEnlarged; }

    // Handlers.
    void SpeedButton_spyClick();
    void SpeedButton_AppRapidoClick();
    void SpeedButton_close_cardClick();
    void SpeedButtonZoomNoteClick();
    void SpeedButtonRocket_ContactClick();
    void SpeedButtonStop_ContactClick();
    void DBMemoContactMouseUp();

    // Controls (object names are the system names).
    QLabel *Panel_TitoloForm = nullptr;
    QToolButton *SpeedButton_spy = nullptr;
    QToolButton *SpeedButton_AppRapido = nullptr;
    QToolButton *SpeedButton_close_card = nullptr;
    QLineEdit *DBEdit_company = nullptr;
    QLineEdit *DBEdit_group = nullptr;
    QLineEdit *DBEdit_telefono = nullptr;
    QLineEdit *DBEdit_cellulare = nullptr;
    QLineEdit *DBEdit_Skype = nullptr;
    QLineEdit *DBEdit_fax = nullptr;
    QLineEdit *DBEdit_email = nullptr;
    QLineEdit *DBEdit_web = nullptr;
    QPlainTextEdit *DBMemo_Indirizzo = nullptr;
    QLabel *ImageContact = nullptr;
    QFrame *ShapeCompleanno = nullptr;
    QLabel *ImageCompleanno = nullptr;
    QLabel *Label_compleanno = nullptr;
    QFrame *Panel_BigContactNote = nullptr;
    QPlainTextEdit *DBMemoContact = nullptr;
    QToolButton *SpeedButtonRocket_Contact = nullptr;
    QToolButton *SpeedButtonStop_Contact = nullptr;
    QToolButton *SpeedButtonZoomNote = nullptr;

    // The frame of a field (its caption and its box), for its width.
    QFrame *frameOf(const QLineEdit *field) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        QLineEdit *edit;
        QFrame *frame;
    };
    void buildTitle();
    void buildFields(QWidget *body);
    void buildNote(QWidget *body);
    void placeFields();
    void placeNote();
    void showPicture(const Contact &c);
    void showBirthday(const Contact &c);
    void resetLinkButton();

    ContactCardHost m_host;
    std::optional<Contact> m_contact;
    QWidget *m_body = nullptr;
    std::array<Field, 8> m_fields = {}; // company, group, tel, mobile, skype, fax, email, web
    QLabel *m_addressCaption = nullptr;
    bool m_hasPicture = false;
    bool m_hasBirthday = false;
    bool m_noteEnlarged = false;
    // The picture last read, kept while its file is unchanged (the refresh runs at every
    // change of the selection).
    QString m_pictureFile;
    QDateTime m_pictureTime;
    QPixmap m_picture;
};

} // namespace contacts
} // namespace vellamora
