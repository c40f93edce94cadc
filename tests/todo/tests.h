#pragma once
#include <QtCore/QObject>

// The to-do list of the core: the list statement, the changes, the export.
class TestToDoList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listRows_data();
    void listRows();
    void changes();
    void numbers_data();
    void numbers();
    void exportReadByCsvReader();
};

// The "Lista" page driven by its controls, over a real database.
class TestToDoPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsAndHints_data();
    void controlsAndHints();
    void enablingFollowsTheList();
    void searchFiltersAndOrder();
    void checkTogglesDoneAndPercent();
    void deleteSelectsTheRightRow_data();
    void deleteSelectsTheRightRow();
    void duplicateHasNoGroup();
    void attachmentMenu();
    void readOnlyOpensNoDialog();
    void noteOpensEnlarged();
    void gridDrawing_data();
    void gridDrawing();
    void exportFile();
};

// The add and modify dialogs TAggToDoForm and TModToDoForm.
class TestToDoEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addStaysOpenAndClears();
    void percentageAndDone_data();
    void percentageAndDone();
    void limits();
    void enterAndEscape();
    void newGroupIsEnsured();
    void enlargedNotesMirror();
};

// The page inside the real main window.
class TestToDoInWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countPanelAndReadOnly();
    void addThroughTheWindow();
    void contactSearchFallsBackToGroup();
};
