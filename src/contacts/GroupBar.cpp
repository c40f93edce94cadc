/*
 * An editable combo box lists one section's groups and filters the page by them, with add, remove,
 * clear and an optional "empty group" button. Every change of the filter text goes through
 * boxChanged, which runs the page's filterChanged hook and updates the buttons. A user's pick or
 * an emptied box is then stored through remember() and announced through the remembered hook. Add,
 * remove, clear and empty first ask beforeChange through mayChange. Add and remove also ask the
 * Prompter before writing through the groups functions and reloading the box. Edits made in code
 * block the box's signals and then call boxChanged directly, so the filter runs once per change.
 */
#include "contacts/GroupBar.h"

#include "common/NamedControl.h"
#include "contacts/Groups.h"
#include "platform/Prompter.h"

#include <QtCore/QCollator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace vellamora::groups {

namespace {

// kGroupLength caps what the box's line edit accepts. kNarrowBar is the bar width in pixels below
// which a filled box hides the label.
constexpr int kGroupLength = 50;
constexpr int kNarrowBar = 220;

QToolButton *barButton(QWidget *parent, const char *name, const QString &hint, const QString &text)
{
    auto *b = namedControl<QToolButton>(parent, name);
    b->setToolTip(hint);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

// The collator compares without letter case. stable_sort keeps names that compare equal, such as
// "Casa" and "casa", in the order the database returned them.
QStringList sorted(QStringList names)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), collator);
    return names;
}

} // namespace

void fillGroupBox(QComboBox &box, const QStringList &names, const QString &text)
{
    // Signals stay blocked during the refill, so clear() and addItems do not fire editTextChanged
    // and rerun the page's filter.
    const QSignalBlocker block(&box);
    box.setEditable(true);
    // With NoInsert, pressing Enter does not add the typed text as an item; the list comes only
    // from the names passed in.
    box.setInsertPolicy(QComboBox::NoInsert);
    box.lineEdit()->setMaxLength(kGroupLength);
    box.clear();
    box.addItems(sorted(names));
    // The text is set last because clear() also empties the edit text.
    box.setEditText(text);
}

GroupBar::GroupBar(const GroupBarNames &names, Database &db, Prompter &prompter, QWidget *parent)
    : QFrame(parent), m_names(names), m_db(db), m_prompter(prompter)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The label and the empty button exist only when the names supply object names for them; the
    // other members stay null and every use checks for that.
    if (names.label) {
        label = namedControl<QLabel>(this, names.label);
        label->setText(QStringLiteral("Gruppo"));
        row->addWidget(label);
    }
    box = namedControl<QComboBox>(this, names.box);
    box->setToolTip(QStringLiteral("Filtra per gruppo"));
    fillGroupBox(*box, {}, {});
    box->setMinimumWidth(90);
    row->addWidget(box, 1);
    addButton = barButton(this, names.add, QStringLiteral("Aggiungi gruppo"), QStringLiteral("+"));
    removeButton = barButton(this, names.remove, QStringLiteral("Rimuovi gruppo"), QStringLiteral("-"));
    clearButton = barButton(this, names.clear, QString::fromUtf8(names.clearHint), QStringLiteral("x"));
    // The box starts empty, so there is nothing to clear yet.
    clearButton->setEnabled(false);
    for (QToolButton *b : { addButton, removeButton, clearButton })
        row->addWidget(b);
    if (names.empty) {
        emptyButton = barButton(
            this, names.empty, QStringLiteral("Cerca chi ha il campo gruppo vuoto"), QStringLiteral("Ø"));
        row->addWidget(emptyButton);
        connect(emptyButton, &QToolButton::clicked, this, &GroupBar::emptyClick);
    }
    connect(addButton, &QToolButton::clicked, this, &GroupBar::addClick);
    connect(removeButton, &QToolButton::clicked, this, &GroupBar::removeClick);
    connect(clearButton, &QToolButton::clicked, this, &GroupBar::clearClick);
    // editTextChanged fires on every keystroke and runs the filter each time. activated fires only
    // when the user picks a list entry, and that pick is also remembered.
    connect(box, &QComboBox::editTextChanged, this, &GroupBar::boxChanged);
    connect(box, &QComboBox::activated, this, &GroupBar::boxSelected);
}

QString GroupBar::text() const
{
    return box->currentText();
}

// The list is read from the box's items, not from the database, so it reflects the last load().
QStringList GroupBar::names() const
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

void GroupBar::load()
{
    // The current text survives the refill, so reloading after an add or remove keeps the filter.
    // The remove button is enabled only while the section has groups.
    const QStringList names = groups::load(m_db, m_names.section);
    fillGroupBox(*box, names, box->currentText());
    removeButton->setEnabled(!names.isEmpty());
}

void GroupBar::setText(const QString &text)
{
    // Signals are blocked, so setting the starting text neither runs the filter nor stores it
    // again; the buttons and label are updated as boxChanged would update them.
    const QSignalBlocker block(box);
    box->setEditText(text);
    clearButton->setEnabled(!text.isEmpty());
    if (emptyButton)
        emptyButton->setEnabled(!isEmptyMarker(text));
    placeLabel();
}

void GroupBar::runFilter()
{
    if (filterChanged)
        filterChanged();
}

void GroupBar::rememberText()
{
    remember(m_db, m_names.section, text());
    if (remembered)
        remembered();
}

void GroupBar::addClick()
{
    if (!mayChange())
        return;
    const QString name = text();
    if (!m_prompter.question(addQuestion(name)))
        return;
    // ensure() does nothing for an empty name or an existing group. The following boxChanged
    // reruns the filter with the same text against the reloaded list.
    ensure(m_db, m_names.section, name);
    load();
    boxChanged();
}

void GroupBar::removeClick()
{
    if (!mayChange())
        return;
    const QString name = text();
    if (!m_prompter.question(removeQuestion(name)))
        return;
    remove(m_db, m_names.section, name);
    load();
    {
        // The removed name is cleared with signals blocked; boxChanged then runs the filter once
        // and, seeing an empty text, stores that as the remembered group.
        const QSignalBlocker block(box);
        box->setEditText(QString());
    }
    boxChanged();
}

void GroupBar::clearClick()
{
    if (!mayChange())
        return;
    {
        const QSignalBlocker block(box);
        box->setEditText(QString());
    }
    // The filter runs with the empty text before the clear button is disabled and the choice is
    // stored.
    boxChanged();
    clearButton->setEnabled(false);
    rememberText();
}

void GroupBar::emptyClick()
{
    if (!mayChange())
        return;
    {
        const QSignalBlocker block(box);
        // kEmptyMarker is set as the filter text; boxChanged then disables the empty button,
        // because isEmptyMarker holds for that text.
        box->setEditText(kEmptyMarker);
    }
    boxChanged();
}

void GroupBar::boxChanged()
{
    // The filter runs first, before the buttons and label are brought up to date with the text.
    runFilter();
    const QString g = text();
    clearButton->setEnabled(!g.isEmpty());
    if (emptyButton)
        emptyButton->setEnabled(!isEmptyMarker(g));
    placeLabel();
    // An emptied box is a choice too: it is remembered (the filter already ran).
    if (g.isEmpty())
        rememberText();
}

void GroupBar::boxSelected()
{
    // A picked entry is stored before the filter runs; unlike typed text, every pick is
    // remembered.
    rememberText();
    runFilter();
    clearButton->setEnabled(!text().isEmpty());
}

void GroupBar::placeLabel()
{
    if (label)
        label->setVisible(text().isEmpty() || width() >= kNarrowBar);
}

void GroupBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The width can cross kNarrowBar on any resize, so the label's visibility is checked again.
    placeLabel();
}

} // namespace vellamora::groups
