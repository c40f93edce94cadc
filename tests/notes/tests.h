#pragma once
#include <QtCore/QObject>

// The rules of the note editor and its tools, without widgets.
class TestNoteTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titleRules_data();
    void titleRules();
    void findRule_data();
    void findRule();
    void statistics_data();
    void statistics();
    void links_data();
    void links();
    void textFileCheck_data();
    void textFileCheck();
    void unreadableFile();
    void importDecoding_data();
    void importDecoding();
    void exportReadBack();
    void drafts();
};

// The note list query and the note writes.
class TestNoteQuery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchFields_data();
    void searchFields();
    void groupClause_data();
    void groupClause();
    void orders();
    void indexMatchesScan();
    void searchCopyUpgrade();
    void writesAreBound();
    void badInput();
};

// The notes page: the editing model with its pending save and its prompts, the dialogs.
class TestNotesPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changeDetectionAndUndo();
    void selectionMovedSavesEditedNote_data();
    void selectionMovedSavesEditedNote();
    void everyReloadAsks_data();
    void everyReloadAsks();
    void searchFieldListQuestion_data();
    void searchFieldListQuestion();
    void failedSaveKeepsChange();
    void addDialog();
    void modifyDialogTakesPendingText();
    void deleteAndDuplicate();
    void countAndTitleBar();
    void readOnly();
    void drafts();
};

// The editor tools on the page.
class TestNoteToolsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findOnPage();
    void dateStamp();
    void statisticsOnPage();
    void desktopPrograms_data();
    void desktopPrograms();
    void switchesAndFormatBar();
    void exportAndImport();
    void importRefusals_data();
    void importRefusals();
    void linkButton_data();
    void linkButton();
};

// The notes page in the main window: exit, session end, refresh all.
class TestNotesWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exitQuestion_data();
    void exitQuestion();
    void sessionEndSavesUnasked();
    void refreshAllAsks();
    void draftOfferedAtStart();
    void listMenuNewEntries_data();
    void listMenuNewEntries();
};
