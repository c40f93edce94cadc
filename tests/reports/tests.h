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
