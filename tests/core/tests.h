/*
 * Declares the QtTest classes of the core test binary, each a QObject whose private slots QtTest
 * discovers and calls as test functions. A slot whose name ends in "_data" fills the rows for the
 * slot of the same name without the suffix. QtTest then runs that test once per row. Only
 * TestStore keeps state of its own, reached through a pointer to a type defined elsewhere.
 */
#pragma once
#include <QtCore/QObject>

class TestDatePicture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Supplies the rows that format reads through QFETCH.
    void format_data();
    void format();
    void separatorsFollowTheLocale();
    void qtTextsAreItalian();
};

class TestStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before each test function, and before each data row of it, then calls
    // cleanup after it. Per-test state therefore never carries over between tests.
    void init();
    void cleanup();
    void emptyTextIsNull();
    void charColumnsAreCut_data();
    void charColumnsAreCut();
    void namesIgnoreCase();
    void upperFoldsEveryLetter_data();
    void upperFoldsEveryLetter();
    void monthOfADate();
    void alterAddsSeveralColumns();
    void insertSelectBetweenTwins();
    void severalStatementsInOneText();
    void booleansAndDates();
    void memoKeepsLeadingZeros();
    void notADatabaseRaises();
    void twoConnectionsShareTheFile();
    void compactCopy();
    void splitStatements_data();
    void splitStatements();

private:
    // Only declared here, so this header does not need to include what the fixture holds.
    struct Fixture;
    // Starts null, so the class is valid before any per-test state exists.
    Fixture *m = nullptr;
};

// The _data and test slot pairs here share names, so each test body runs once per row of its
// companion.
class TestSchema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newFolderGetsEverything();
    void secondStartOnlyReads();
    void onlyMissingStepRuns();
    void oldLayoutUpgradesGroups();
    void dropSetRebuildsSettings_data();
    void dropSetRebuildsSettings();
    void migrationInfo_data();
    void migrationInfo();
    void restoreSwap_data();
    void restoreSwap();
    void restoreSwapFailureKeepsDatabase();
    void settingsRowComesBack();
    void folderThatCannotBeCreated();
};

class TestWorkingFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultFolder_data();
    void defaultFolder();
    void tooLongMessage();
    void redirection_data();
    void redirection();
    void unreadableRedirection();
};

// survivesAnyBytes and its data slot form one row-driven test. The remaining slots run once each.
class TestHandOver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buffer_data();
    void buffer();
    void parseStopsAtEnd();
    void serverAcceptsAndRejects();
    void survivesAnyBytes_data();
    void survivesAnyBytes();
    void silentConnectionsAreClosed();
    void listensAgainAfterRunningOutOfDescriptors();
};

class TestSettingsStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void soundCode_data();
    void soundCode();
    void unknownSoundCodeLeavesBoxes();
    void startPage_data();
    void startPage();
    void generalWriteStoresAsTyped_data();
    void generalWriteStoresAsTyped();
    void emptyPasswordReadsEmpty();
    void ownStatements_data();
    void ownStatements();
    void ownStatementRefusesOtherColumns();
    void windowSize_data();
    void windowSize();
    void tabVisibility();
    void scaleAndClock();
};

class TestShellRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countPanelText_data();
    void countPanelText();
    void sectionTotals();
    void deletionPhrase_data();
    void deletionPhrase();
    void deletionPhraseDistribution();
    void sizeRules_data();
    void sizeRules();
    void desktopEntries();
    void soundLabel_data();
    void soundLabel();
    void soundDialogFolder();
    void colourText_data();
    void colourText();
};

class TestPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chimeIsAPlayableWav();
    void desktopEntry();
};

class TestElapsedTime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dates_data();
    void dates();
    void times_data();
    void times();
};

// Each _data slot feeds the slot named without the suffix, so check, refusedRestoreIsSetAside,
// readOnlyFileOrFolder and errorsLeadInItalian run per row.
class TestRestore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void check_data();
    void check();
    void refusedRestoreIsSetAside_data();
    void refusedRestoreIsSetAside();
    void hotJournalIsPlayedBackBeforeTheSwap();
    void journalThatCannotBePlayedBackStopsTheSwap();
    void readOnlyFileOrFolder_data();
    void readOnlyFileOrFolder();
    void errorsLeadInItalian_data();
    void errorsLeadInItalian();
};

// Backups through the engine's online copy, and queuing a restore.
class TestBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names();
    void copyIsWholeAndTheDatabaseStaysInUse();
    void anotherWriterDuringTheCopy();
    void failureKeepsTheOlderBackup_data();
    void failureKeepsTheOlderBackup();
    void queueRestore_data();
    void queueRestore();
    void restoreCopyFailureLeavesNoFile();
};
