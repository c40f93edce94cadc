/*
 * Declares the QtTest classes of the application tests. Each private slot is one test. A slot
 * ending in _data builds a table of rows, and QtTest runs the slot of the same name without the
 * suffix once per row. init and cleanup, where present, are called by QtTest around every test of
 * their class.
 */
#pragma once
#include <QtCore/QObject>

// Start-up of the main window: first and later starts, day change, command-line control, colour
// depth, the exit question, damaged or read-only databases, folder depth, redirection, the title
// clock and the about box.
class TestMainForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartInEmptyFolder();
    void secondStartShowsNoReport();
    void dayChange_data();
    void dayChange();
    void controlArgument_data();
    void controlArgument();
    void colourDepth_data();
    void colourDepth();
    void exitQuestion_data();
    void exitQuestion();
    void startMinimized();
    void holdFlagAndAlwaysOnTop();
    void notADatabaseKeepsWindow();
    void readOnlyDatabaseStillShows_data();
    void readOnlyDatabaseStillShows();
    void unreadableDatabaseReportedOnce();
    void programFolderTooDeep();
    void migrationNotice();
    void restoreStoresNoMigrationNotice();
    void redirectedFolder();
    void titleClock();
    void aboutBox();
};

// The second start either hands over to the running instance and ends, or starts a further
// instance when the hand-over is refused.
class TestTwoInstances : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each of the two tests of the class, and cleanup after each one.
    void init();
    void cleanup();
    void secondStartHandsOverAndEnds();
    void refusedHandOverStartsFurtherInstance();
};

// Options that must survive a restart, password length and confirmation, sound codes, the
// autostart entry, capped advance days, start page, tab visibility and help buttons.
class TestOptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyOptionSurvivesRestart();
    void passwordOfThirtyCharacters();
    void confirmationMismatch_data();
    void confirmationMismatch();
    void clearingStoresAtOnce();
    void soundCodeAfterLoad_data();
    void soundCodeAfterLoad();
    void missingSoundFallsBack();
    void autostartEntryDeletedOutside();
    void advanceDaysCapped();
    void startPage_data();
    void startPage();
    void tabVisibilityAtNextStart();
    void helpButtons();
    void passwordBoxMasks();
};

// Window behaviour: unlocking only with the exact password, locking, read-only mode, locking on
// minimise to tray, size limits and remembered size, Esc and wheel, the count panel and resizing
// by edges.
class TestWindowShell : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unlockNeedsExactPassword_data();
    void unlockNeedsExactPassword();
    void lockNowNeedsPassword();
    void readOnlyMode();
    void minimiseToTrayLocks_data();
    void minimiseToTrayLocks();
    void sizeLimits();
    void rememberedSize();
    void escapeAndWheel();
    void countPanel();
    void pageColourAndFocus();
    void resizeByEdges_data();
    void resizeByEdges();
};

// Theme appearance: title-bar pictures, page and square colours, colour schemes saved and reopened
// or rejected when bad, focus colours, dialog scale and grids.
class TestThemes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titleBarPictures_data();
    void titleBarPictures();
    void titleBarResetByNextTheme();
    void pageColours_data();
    void pageColours();
    void colourSquares_data();
    void colourSquares();
    void colourPanelChoice_data();
    void colourPanelChoice();
    void restoreBuiltinColours_data();
    void restoreBuiltinColours();
    void schemeSaveAndOpen_data();
    void schemeSaveAndOpen();
    void schemeBadFile_data();
    void schemeBadFile();
    void focusColours();
    void dialogScale_data();
    void dialogScale();
    void contactMapAddedToOldDefault();
    void listGridsFollowTheTheme();
    void agendaDatePickerColours();
    void badColoursFile();
};

// Alarms and notices, including ringing across midnight, alarms under lock or with the window
// hidden, the daily summary and advance notices shown once per start and day.
class TestAlarmCenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void alarmRings_data();
    void alarmRings();
    void alarmsAcrossMidnight_data();
    void alarmsAcrossMidnight();
    void messagePanel();
    void alarmWithWindowOrLock_data();
    void alarmWithWindowOrLock();
    void dailySummary_data();
    void dailySummary();
    void advanceNotice_data();
    void advanceNotice();
    void advanceNoticeOncePerStartAndDay();
    void advanceNoticeUnderLock_data();
    void advanceNoticeUnderLock();
    void movedSoundStillPlays();
    void slideNotice();
};

// Choosing, importing and rebuilding themes, alarm sounds, and the themes folder.
class TestThemeChooser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void applyTheme_data();
    void applyTheme();
    void escapeChangesNothing();
    void alarmSound_data();
    void alarmSound();
    void previewAndSoundButton();
    void importTheme_data();
    void importTheme();
    void rebuildDefault_data();
    void rebuildDefault();
    void folderAndHintButtons();
    void themesFolderCreated();
};

// Writing and restoring theme fonts and colours, unwritable themes, grid style size and graphic
// elements.
class TestThemeEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesFontsLineByLine_data();
    void writesFontsLineByLine();
    void badFontsLine_data();
    void badFontsLine();
    void restoreFonts_data();
    void restoreFonts();
    void restoreColours_data();
    void restoreColours();
    void restoreNeedsDefFiles();
    void sectionColour();
    void unwritableTheme_data();
    void unwritableTheme();
    void gridStyleSizeRule();
    void graphicElements();
};

// Time calculations driven by a data table, plus opening and focus.
class TestTimeCalculator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void calculate_data();
    void calculate();
    void openingAndFocus();
};

// Messages must come up above whichever dialog is open, for each row of its data.
class TestMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void raisedAboveTheOpenDialog_data();
    void raisedAboveTheOpenDialog();
};

// The "Archivi" box of the Opzioni page (working folder, backup, restore) and the archive
// dialog of one-shot appointments.
class TestArchives : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // changeFolder runs once for each row that changeFolder_data adds; the other _data slots below
    // feed their tests the same way.
    void changeFolder_data();
    void changeFolder();
    void backToDefaultFolder_data();
    void backToDefaultFolder();
    void missingFolderComesBackLater();
    void backup_data();
    void backup();
    void restore_data();
    void restore();
    void archiveDialog();
    void archiveDialogTakesThePeriodFilter();
    void archiveMoveFailureKeepsTheDialogOpen();
};
