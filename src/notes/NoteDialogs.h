#pragma once
// The note dialogs: TAggNoteForm ("Nuova nota", stays open after "Inserisci") and
// TModNoteForm ("Modifica nota"), each with title, text, group and the enlarged editor
// Memo_BIG that takes the fields' place while "+" is down.
#include "common/ScaledDialog.h"

#include <QtCore/QDateTime>
#include <QtGui/QColor>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class QHBoxLayout;

namespace vellamora {

class Database;
class Prompter;

namespace notes {

struct NoteDialogContext
{
    Database *db = nullptr;
    Prompter *prompter = nullptr;
    std::function<QDateTime()> now;
    QStringList groupNames;
    QString groupText;
    int charset = 0; // the page editor's; the editors are Unicode, so it changes no text
    int scalePercent = 100;
    QColor colour = Qt::white;
    // After a row was written: the page's list query, then the group ensured and loaded.
    std::function<void(const QString &group)> saved;
    std::function<void(QWidget &)> printWindow;
};

class NoteDialog : public ScaledDialog
{
    Q_OBJECT
public:
    QLineEdit *Edit_nomefile = nullptr;
    QPlainTextEdit *editor = nullptr;
    QComboBox *ComboBox_Note_Group = nullptr;
    QPlainTextEdit *Memo_BIG = nullptr;
    QToolButton *SpeedButtonZoomNote = nullptr;
    QToolButton *SpeedButtonHint = nullptr;
    QToolButton *SpeedButton3 = nullptr; // "Chiudi"

    bool enlarged() const;
    void setEnlarged(bool on);
    // The text of whichever editor is shown.
    QString text() const;
    void SpeedButtonZoomNoteClick();
    int charset() const { return m_context.charset; }

protected:
    NoteDialog(NoteDialogContext context, const QString &caption, const QString &hint, QWidget *parent);
    // Buttons of the dialog's own, between the zoom button and "Chiudi".
    void addButton(QToolButton *&member, const char *name, const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter in the title or group box.
    virtual void enterPressed() = 0;
    // The title rule, the statement, the list and the group; false after an engine error.
    bool write(const std::function<void(const QString &title)> &statement);

    NoteDialogContext m_context;

private:
    QStackedWidget *m_pages = nullptr;
    QWidget *m_fields = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QString m_hint;
};

class TAggNoteForm : public NoteDialog
{
    Q_OBJECT
public:
    TAggNoteForm(NoteDialogContext context, QWidget *parent);
    QToolButton *SpeedButton1 = nullptr;        // "Inserisci"
    QToolButton *SpeedButtonAddClose = nullptr; // "Inserisci e chiudi"
    void SpeedButton1Click();
    void SpeedButtonAddCloseClick();

protected:
    void enterPressed() override { SpeedButtonAddCloseClick(); }

private:
    bool insert();
};

class TModNoteForm : public NoteDialog
{
    Q_OBJECT
public:
    TModNoteForm(NoteDialogContext context, qint64 codnot, const QString &title, const QString &text,
        const QString &group, QWidget *parent);
    QToolButton *SpeedButtonMod = nullptr;   // "Modifica"
    QToolButton *SpeedButtonPrint = nullptr; // "Stampa"
    void SpeedButtonModClick();

protected:
    void enterPressed() override { SpeedButtonModClick(); }

private:
    qint64 m_codnot;
};

} // namespace notes
} // namespace vellamora
