#pragma once
#include <QtCore/QObject>

// The group mechanism of the three sections, core and bar.
class TestGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadEnsureRemove_data();
    void loadEnsureRemove();
    void barAddAndRemove_data();
    void barAddAndRemove();
    void barRemembersPickedGroup_data();
    void barRemembersPickedGroup();
    void perSectionDifferences();
};

// The contact list: statements, order, the saved record, the layout files, the lazy model.
class TestContactList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void search_data();
    void search();
    void orders();
    void savedNames_data();
    void savedNames();
    void writeKeepsTexts();
    void columnLayoutFiles();
    void modelReadsOnlyWhatIsShown();
    void searchTableFindsTheSameRows_data();
    void searchTableFindsTheSameRows();
    void searchTableFollowsChanges();
    void searchTableBuiltForEarlierFiles();
};

// The "Contatti" page inside the real main window.
class TestContactsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsAndHints_data();
    void controlsAndHints();
    void searchAndCount();
    void automaticSearchOff();
    void orderMenu();
    void deleteContact_data();
    void deleteContact();
    void deleteAsksForTheLinkedBirthday();
    void duplicate();
    void readOnlyRefusesEditors();
    void wideAndNarrow();
    void columnLayoutFiles();
    void cardShownOrHidden();
    void actionButtons_data();
    void actionButtons();
    void groupRememberedAtStart();
    void appointmentStartsWithTheContact();
    void contactSearchFromOtherPages();
};

// The contact dialogs TAggConForm and TModConForm, through the page in the real window.
class TestContactEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addStaysOpen();
    void newGroupIsCreatedOnce();
    void modifyAndPicture();
    void attachments_data();
    void attachments();
    void enlargedNoteAndKeys();
    void birthdayEndToEnd();
    void birthdaySearchAndUnlink();
    void addDialogBirthdayAndHelp();
    void printsAsShown();
};
