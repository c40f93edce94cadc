/*
 * Declares the seven test classes that main.cpp hands to runTests, each a QObject whose private
 * slots Qt Test runs as test functions in declaration order. A slot ending in _data builds the
 * table of rows for the slot of the same name without the suffix. Qt Test then runs that slot once
 * per row, and QFETCH reads the row's columns. Qt Test pairs the two slots only by name, so both
 * must be renamed together.
 */
#pragma once
#include <QtCore/QObject>

// The four list pages driven by their controls, over a real database.
class TestListPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // TestTodayPage declares a slot with the same name; the two belong to different classes and
    // are run separately.
    void controlsAndHints_data();
    void controlsAndHints();
    void typingSearches_data();
    void typingSearches();
    void oneShotAutomaticSearchOff();
    void filters();
    void deleteSelectsTheRightRow_data();
    void deleteSelectsTheRightRow();
    void deleteOfARowGoneMeanwhile();
    void duplicate();
    void panels();
    void readOnlyRefusesEditors();
    void gridColours();
    void tableMenu_data();
    void tableMenu();
    void notesOpenTheEnlargedEditor();
    void lookAndSectionColour();
    void fitColumns();
    void attachmentsButton();
    void widestText_data();
    void widestText();
};

// The add and modify dialogs of the four kinds, filled and confirmed by their controls.
class TestEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Seven rows, one option box each across the four kinds, with the date on which the saved
    // appointment must show in the day agenda.
    void addEachKind_data();
    void addEachKind();
    void timesAreChecked_data();
    // Rows pair an invalid time with the exact warning naming the field at fault.
    void timesAreChecked();
    void oneDigitHour_data();
    // Rows pair the digits typed into both time fields with the text stored for both.
    void oneDigitHour();
    void clickIntoBlankTime();
    // Rows give the dialog scale in percent: 100, 130 and 150.
    void scaledDialogOnScreen_data();
    void scaledDialogOnScreen();
    void stayOpenInsertsTwice();
    // Rows move the start date by 0 or 7 days before the modify is saved.
    void modifyKeepsOrResetsDone_data();
    void modifyKeepsOrResetsDone();
    // Rows script the answer to the question asked when the row being modified has gone.
    void modifyOfARowDeletedMeanwhile_data();
    void modifyOfARowDeletedMeanwhile();
    void oneShotOptionRules();
    void birthdayMode();
    // Rows give each kind's calendar title, mode letter, opening date, keep-button text and drawn
    // date.
    void calendarPicksStartDate_data();
    void calendarPicksStartDate();
    void calendarDoubleClickRule();
    // Rows give the chooser button, the attachment before, the path chosen, the folder offered and
    // the attachment after.
    void attachments_data();
    void attachments();
    void enlargedNotes();
    // Rows choose add or modify, the line edit holding focus and the key pressed in it.
    void enterAndEscape_data();
    void enterAndEscape();
    void helpAndColours();
    // No body for this slot appears with the others, so its rows and checks are not described
    // here.
    void notesTab_data();
    void notesTab();
    void toolButtonFocusVisible();
    // No body for this slot appears with the others, so its rows and checks are not described
    // here.
    void calendarYearTyped_data();
    void calendarYearTyped();
    // No body for this slot appears with the others, so its rows and checks are not described
    // here.
    void blankDescription_data();
    void blankDescription();
    void optionBoxesShowEnabling();
    // No body for this slot appears with the others, so its rows and checks are not described
    // here.
    void advanceNoticeDays_data();
    void advanceNoticeDays();
};

// The list pages and their dialogs inside the real main window.
class TestListsInWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addThroughTheWindow();
    void modifyReturnsToTheRow();
    void editorScaledAndColoured();
    void calendarKeptForTheProgram();
    void dateFormatChangeShows();
    void listOpeningRefreshesAlarms();
    // Its data slot is paired with countPanels by name, as in the other classes.
    void countPanels_data();
    void countPanels();
    void readOnlyWritesNothing_data();
    void readOnlyWritesNothing();
    void refreshAllReadsTheLists();
    void searchFieldsTakeTheirPagesColour_data();
    void searchFieldsTakeTheirPagesColour();
    void columnsFillAfterComingUpFromTheTray();
};

// The agenda page "Impegni" inside the real main window, and its grid painter.
class TestTodayPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsAndHints_data();
    void controlsAndHints();
    void enablingFollowsTheDay();
    void longestDateFits();
    void doneStrikesOutEarlierDays();
    void doneToggles();
    void exportWritesTheDay();
    void deleteAnsweringNoRefreshesTheList();
    // Its data slot is paired with deleteSelectsTheRightRow by name; TestListPages has a slot of
    // the same name.
    void deleteSelectsTheRightRow_data();
    void deleteSelectsTheRightRow();
    void originLandsOnTheRow_data();
    void originLandsOnTheRow();
    void modifyOpensTheKindsEditor();
    void databaseErrorEndsOnlyTheAction_data();
    void databaseErrorEndsOnlyTheAction();
    void noteOpensEnlarged_data();
    void noteOpensEnlarged();
    void attachmentMenu();
    void attachmentsFromAListPage();
    void addMenu();
    void suspendedOnRequest();
    void advanceNoticeButton();
    void gridDrawing_data();
    void gridDrawing();
    void kindIndicator_data();
    void kindIndicator();
};

// The agenda page's side panel: calendar highlights, lists, navigation, clicks, date
// information and the section totals.
class TestSideCalendar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controls_data();
    void controls();
    void passAfterEveryRefresh_data();
    void passAfterEveryRefresh();
    void listsResetEachOther();
    void lightColour_data();
    void lightColour();
    void monthNavigation_data();
    void monthNavigation();
    void clicks();
    void shownOrHidden();
    void signSeasonAndMoon_data();
    void signSeasonAndMoon();
    void moonPicture();
    void cellPainting();
    void countLabels();
};

// The context menu PopupMenuTabelle of the agenda, contacts, notes and to-do pages.
class TestTableMenus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The enabling test runs once per row of enabling_data, and commands once per row of
    // commands_data.
    void enabling_data();
    void enabling();
    void commands_data();
    void commands();
};

// The iCalendar commands inside the real main window.
class TestIcsInWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportOfTheShownDay();
    void spanInEitherOrder_data();
    void spanInEitherOrder();
    void importAfterTheReport_data();
    void importAfterTheReport();
    void undoAsksAndUndoes();
    void readOnlyRefusesImport();
    void listPageExportsTheShownRows();
};
