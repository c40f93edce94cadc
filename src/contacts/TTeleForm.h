#pragma once
// The phone dialog "Telefona al contatto": the contact's numbers, the switchboard zero,
// dialling through the desktop's dialler (a tel: address), and the internet-telephony
// call and chat.
#include "common/ScaledDialog.h"
#include "contacts/Contact.h"

#include <QtGui/QColor>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace vellamora {

class Database;
class Prompter;
class Shell;

namespace contacts {

// The look of the contacts dialogs: the dialog scale, the contacts colour of the frame and
// title, the tab font colour of the title text.
struct DialogLook
{
    int scalePercent = 100;
    QColor sectionColour = Qt::white;
    QColor titleText = Qt::black;
};

struct TTeleFormHost
{
    Database *db = nullptr;
    Shell *shell = nullptr;
    Prompter *prompter = nullptr;
    // The switchboard-zero setting (VNset63.centralino) as the window holds it.
    std::function<bool()> centralino;
    // Run after the setting was written: the window re-reads its settings.
    std::function<void()> settingsChanged;
    DialogLook look;
};

class TTeleForm : public ScaledDialog
{
    Q_OBJECT
public:
    TTeleForm(TTeleFormHost host, const Contact &contact, QWidget *parent = nullptr);

    static QString helpText();

    // Handlers.
    void SpeedButton_ComponiClick();
    void CheckBoxAgZeroClick();
    void SpeedButtonSKYPEClick();
    void TelefonaClick(); // PopupMenu_Skype "Telefona"
    void ChattaClick(); // PopupMenu_Skype "Chatta"
    void SpeedButtonHelpClick();

    QLabel *Panel_TitoloForm = nullptr;
    QLabel *LabelContact = nullptr;
    QComboBox *ComboBox_telefoni = nullptr;
    QCheckBox *CheckBoxAgZero = nullptr;
    QFrame *Panel_Bottoni = nullptr;
    QToolButton *SpeedButtonHelp = nullptr; // "Suggerimento"
    QToolButton *SpeedButtonSKYPE = nullptr;
    QToolButton *SpeedButton_Componi = nullptr;
    QToolButton *SpeedButton2 = nullptr; // "Chiudi"
    QMenu *PopupMenu_Skype = nullptr;
    QAction *Telefona = nullptr;
    QAction *Chatta = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fills the number box from the contact, with the zero when the box is ticked, and
    // selects the entry last chosen (none after a number typed by hand).
    void fillNumbers();
    void updateEnabling();

    TTeleFormHost m_host;
    Contact m_contact;
    int m_chosen = 0; // the entry chosen by the user; -1 after typing
};

} // namespace contacts
} // namespace vellamora
