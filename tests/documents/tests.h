#pragma once
#include <QtCore/QObject>

// The RTF and text writers, read back by a real RTF reader.
class TestDocumentWriters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void escaping_data();
    void escaping();
    void readBackByUnrtf();
    void plainText();
    void unwritableFile_data();
    void unwritableFile();
};

// The five documents assembled from a small database.
class TestDocuments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void agenda_data();
    void agenda();
    void kindList_data();
    void kindList();
    void week_data();
    void week();
    void contacts_data();
    void contacts();
    void toDo_data();
    void toDo();
};

// The "Documenti" sub-pages driven by their controls, over a stand-in for the window.
class TestDocumentsPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startValues_data();
    void startValues();
    void hintMessages_data();
    void hintMessages();
    void pickerRule_data();
    void pickerRule();
    void agendaRestoredAndSaveDialog_data();
    void agendaRestoredAndSaveDialog();
    void typeSwitch();
    void realSaveDialogSwitchesExtension_data();
    void realSaveDialogSwitchesExtension();
    void unwritableFileIsReported();
    void storeFailures_data();
    void storeFailures();
    void listsBackToFirstRow_data();
    void listsBackToFirstRow();
    void inTheWindow();
};
