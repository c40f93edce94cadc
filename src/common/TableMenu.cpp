/*
 * Builds the context menu of the table pages and keeps it current. The constructor creates the
 * entries once and binds each to a callback in m_window (window-wide actions) or m_page (the
 * page's own actions). Every callback is checked before use, so an empty one does nothing.
 * prepare, run by popupAt before each popup, enables entries by their object names, and attachTo
 * routes the context-menu requests of given widgets to popupAt.
 */
#include "common/TableMenu.h"

#include <QtGui/QIcon>

#include <utility>

namespace vellamora {

namespace {

QAction *addEntry(QMenu *menu, const char *name, const char *text)
{
    QAction *a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu *addSubmenu(QMenu *menu, const char *name, const char *text)
{
    QMenu *m = menu->addMenu(QString::fromUtf8(text));
    m->setObjectName(QString::fromLatin1(name));
    // The menu action gets the submenu's name so that enable, which looks for actions, finds it.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

struct NewEntry
{
    const char *name, *text;
    int section; // the colour square shown beside the entry
};

const NewEntry kAppointments[] = { { "Giornaliero1", "Giornaliero", 0 }, { "Annuale1", "Annuale", 1 },
    { "Mensile1", "Mensile", 2 }, { "Settimanale1", "Settimanale", 3 } };
const NewEntry kOthers[]
    = { { "Contatto1", "Contatto", 5 }, { "Nota1", "Nota", 6 }, { "Compito1", "Compito", 7 } };
// Parallel to kOthers: "Contatto" passes 'C', "Nota" passes 'N', and "Compito" passes 'L'.
const char kPageLetters[] = { 'C', 'N', 'L' };

} // namespace

TableMenu::TableMenu(QWidget *parent, TableMenuWindow window, TableMenuPage page)
    : QMenu(parent), m_window(std::move(window)), m_page(std::move(page))
{
    setObjectName(QStringLiteral("PopupMenuTabelle"));
    QMenu *newMenu = addSubmenu(this, "Nuovo1", "Nuovo");
    QMenu *appointment = addSubmenu(newMenu, "Impegno1", "Impegno");
    // The kind passed on is the index into kAppointments, from 0 to 3.
    for (int kind = 0; kind < 4; ++kind) {
        connect(addEntry(appointment, kAppointments[kind].name, kAppointments[kind].text),
            &QAction::triggered, this, [this, kind] {
                if (m_window.addAppointment)
                    m_window.addAppointment(kind);
            });
    }
    for (int i = 0; i < 3; ++i) {
        connect(addEntry(newMenu, kOthers[i].name, kOthers[i].text), &QAction::triggered, this,
            [this, page = QLatin1Char(kPageLetters[i])] {
                if (m_window.newEntry)
                    m_window.newEntry(page);
            });
    }
    connect(addEntry(this, "Elimina1", "Elimina"), &QAction::triggered, this, [this] {
        if (m_page.remove)
            m_page.remove();
    });
    connect(addEntry(this, "Modifica1", "Modifica"), &QAction::triggered, this, [this] {
        if (m_page.modify)
            m_page.modify();
    });
    // The extra entry exists only when the page names one, and its caption comes from the page
    // too.
    if (m_page.extraName) {
        connect(addEntry(this, m_page.extraName, m_page.extraText), &QAction::triggered, this, [this] {
            if (m_page.extra)
                m_page.extra();
        });
    }
    addPrintSubmenu(this, m_page.print);
    addEntry(this, "Annulla1", "Annulla");
}

void TableMenu::enable(const char *name, bool on)
{
    // `name` must be that of an action created in the constructor.
    findChild<QAction *>(QString::fromLatin1(name))->setEnabled(on);
}

bool TableMenu::prepare()
{
    // A read-only page shows no menu at all.
    if (m_page.readOnly && m_page.readOnly())
        return false;
    const bool locked = m_window.locked && m_window.locked();
    const bool rows = m_page.rows && m_page.rows();
    // Without its own test, a page is printable exactly when it has rows.
    const bool printable = m_page.printable ? m_page.printable() : rows;
    enable("Nuovo1", !locked);
    enable("Elimina1", rows && !locked && bool(m_page.remove));
    enable("Modifica1", rows && !locked && bool(m_page.modify));
    enable("Stampa2", printable && !locked);
    if (m_page.extraName)
        enable(m_page.extraName,
            rows && !locked && bool(m_page.extra) && (!m_page.extraEnabled || m_page.extraEnabled()));
    // "Anteprima2" needs both the page's preview flag and a print action. "Stampa3" keeps the
    // state it was given when the menu was built.
    enable("Anteprima2", m_page.preview && bool(m_page.print));
    // What the window does not offer stays visible but disabled.
    for (const NewEntry &e : kAppointments)
        enable(e.name, bool(m_window.addAppointment));
    for (const NewEntry &e : kOthers)
        enable(e.name, bool(m_window.newEntry));
    auto paint = [this](const auto &entries) {
        for (const NewEntry &e : entries)
            findChild<QAction *>(QString::fromLatin1(e.name))->setIcon(m_window.sectionSquare(e.section));
    };
    // Icons are set on each prepare, but only when the window provides the squares.
    if (m_window.sectionSquare) {
        paint(kAppointments);
        paint(kOthers);
    }
    return true;
}

void TableMenu::popupAt(const QPoint &globalPos)
{
    if (prepare())
        popup(globalPos);
}

void TableMenu::attachTo(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets) {
        // The position from the signal is in widget coordinates and is mapped to the screen before
        // the popup.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint &at) { popupAt(w->mapToGlobal(at)); });
    }
}

} // namespace vellamora
