#pragma once
// The group bar of the contacts, notes and to-do pages: an editable, sorted box of the
// section's groups that filters the page, with add, remove and clear buttons and, on the
// contacts page, the "empty group" button. What differs between the pages is a parameter.
#include <QtWidgets/QFrame>
#include <functional>

class QComboBox;
class QLabel;
class QToolButton;

namespace vellamora {

class Database;
class Prompter;

namespace groups {

struct GroupBarNames
{
    QChar section; // 'C', 'N' or 'L'
    const char *box;
    const char *add;
    const char *remove;
    const char *clear;
    const char *empty = nullptr; // the "empty group" button; none on the notes and to-do pages
    const char *label = nullptr; // a caption that gives way to the box on a narrow bar
    const char *clearHint = "Cancella il testo da cercare";
};

inline const GroupBarNames kContactGroupBar { QLatin1Char('C'), "ComboBox_Contact_Group",
    "SpeedButton_AddGroup", "SpeedButtonDelGroup", "SpeedButtonClearGroup", "SpeedButtonGruppoVuoto", nullptr,
    "Cancella il testo da cercare nel campo gruppo" };
inline const GroupBarNames kNoteGroupBar { QLatin1Char('N'), "ComboBox_Note_Group",
    "SpeedButtonAddGroup_Note", "SpeedButtonDelGroup_Note", "SpeedButtonClearGroupNote", nullptr,
    "LabelGruppoNote" };
inline const GroupBarNames kListGroupBar { QLatin1Char('L'), "ComboBox_List_Group", "SpeedButton11",
    "SpeedButtonDelGroup_Lista", "SpeedButtonClearGroupList" };

class GroupBar : public QFrame
{
    Q_OBJECT
public:
    GroupBar(const GroupBarNames &names, Database &db, Prompter &prompter, QWidget *parent);

    // Run before every group operation; false stops it (the notes page's save prompt).
    std::function<bool()> beforeChange;
    // The page's list query, run after every change of the filter.
    std::function<void()> filterChanged;
    // After the remembered group was stored: the window re-reads its settings row.
    std::function<void()> remembered;

    QChar section() const { return m_names.section; }
    QString text() const;
    // The section's groups into the box (its text kept); the remove button follows them.
    void load();
    // The box text at start (the remembered group), without running anything.
    void setText(const QString &text);
    // The group names the box lists, for the editors' group boxes.
    QStringList names() const;

    // Handlers.
    void addClick();
    void removeClick();
    void clearClick();
    void emptyClick();
    void boxChanged();
    void boxSelected();

    QComboBox *box = nullptr;
    QToolButton *addButton = nullptr;
    QToolButton *removeButton = nullptr;
    QToolButton *clearButton = nullptr;
    QToolButton *emptyButton = nullptr;
    QLabel *label = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool mayChange() const { return !beforeChange || beforeChange(); }
    void rememberText();
    void runFilter();
    void placeLabel();

    GroupBarNames m_names;
    Database &m_db;
    Prompter &m_prompter;
};

// Fills an editor's group box: the names sorted, then `text`; at most 50 characters.
void fillGroupBox(QComboBox &box, const QStringList &names, const QString &text);

} // namespace groups
} // namespace vellamora
