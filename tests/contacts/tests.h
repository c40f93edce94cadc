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

// The two export layouts, reading delimited text: quoting, line breaks, encodings.
class TestContactCsv : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileNames_data();
    void fileNames();
    void layouts_data();
    void layouts();
    void headerAloneAndUtf8();
    void pythonReadsOurFile();
    void parse_data();
    void parse();
    void encodings_data();
    void encodings();
};

// The import run: modes, joining, the report before the run, batches, stop, undo.
class TestContactImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ownExportRoundTrip_data();
    void ownExportRoundTrip();
    void commaHeaderNotRecognised();
    void modes_data();
    void modes();
    void joinedFields();
    void shortRowStopsTheRun();
    void stopKeepsCommittedBatches();
    void errorKeepsCommittedBatches();
    void undo();
    void birthdayLink();
};

// vCard files: samples in the style of phones and address books, round trip, folding.
class TestVCard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void samples_data();
    void samples();
    void roundTrip();
    void folding();
};

// Export menu and the wizard TImportContactForm through the contacts page.
class TestImportWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportMenuAndFiles();
    void vcardExportWithPicture();
    void stepsAndOwnExport();
    void spreadsheetFiles_data();
    void spreadsheetFiles();
    void escKeepsRowsWritten();
    void messagesAndGroup();
    void vcardThroughTheWizard();
};
