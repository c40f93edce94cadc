#pragma once
#include <QtCore/QObject>

// The rules of the card and the actions without widgets: e-mail check, comma-text rule,
// phone numbers, addresses handed to the shell, title, enabling, note links, pictures,
// the linked birthday.
class TestContactRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emailCheck_data();
    void emailCheck();
    void commaText_data();
    void commaText();
    void phoneEntries_data();
    void phoneEntries();
    void shellTexts();
    void mapSearchKeepsTheAddressWhole_data();
    void mapSearchKeepsTheAddressWhole();
    void webSearchKeepsTheNameWhole_data();
    void webSearchKeepsTheNameWhole();
    void dialAddress_data();
    void dialAddress();
    void cardTitle_data();
    void cardTitle();
    void attachmentCaption_data();
    void attachmentCaption();
    void cardEnabling_data();
    void cardEnabling();
    void noteLinks_data();
    void noteLinks();
    void picturePath();
    void pictureLoading_data();
    void pictureLoading();
    void linkedBirthday();
};

// The card driven by its controls, over a real database.
class TestContactCard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsAndHints_data();
    void controlsAndHints();
    void emptyList();
    void fieldsAndTitle();
    void pictureAndFieldWidths_data();
    void pictureAndFieldWidths();
    void birthdayBadge();
    void badInputStillDraws();
    void doubleClickOpensModify();
    void noteLinks_data();
    void noteLinks();
    void automaticOpening();
    void gridMouseUpClearsTheLink();
    void enlargedNote();
    void titleButtons();
};

// The page's action buttons: phone, e-mail, web, map, attachments.
class TestContactActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buttonEnabling_data();
    void buttonEnabling();
    void oneOrSeveral_data();
    void oneOrSeveral();
    void mapOpensTheSearch();
    void attachmentMenu();
    void phoneOpensTheDialog();
};

// The phone dialog TTeleForm.
class TestTeleForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void switchboardZeroIsStored();
    void chosenEntrySurvivesTheZero();
    void dialling_data();
    void dialling();
    void escapeClosesWithoutDialling();
    void skypeMenu();
    void helpAndLook();
};
