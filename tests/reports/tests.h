#pragma once
#include <QtCore/QObject>

// The banded renderer and the seven layouts, read back from the PDF files they print.
class TestReportPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layouts_data();
    void layouts();
    void emptyList_data();
    void emptyList();
    void rowTallerThanAPage();
    void runColours();
    void captionsSetAtPrinting();
};

// The print buttons, menus and editors of the window, with reports sent to PDF files.
class TestReportWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printMenus_data();
    void printMenus();
    void searchAndGroupRestrictTheReport_data();
    void searchAndGroupRestrictTheReport();
    void titleColours();
    void agendaDateBox();
    void contextSubmenu_data();
    void contextSubmenu();
    void notePrinting_data();
    void notePrinting();
    void pagesWithoutReport();
    void editorPrintButtons_data();
    void editorPrintButtons();
    void previewWindow();
};
