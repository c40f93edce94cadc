#pragma once
// The context menu PopupMenuTabelle of the table pages (toolbars, grids and notes boxes).
#include "common/PrintMenu.h"

#include <QtWidgets/QMenu>

#include <functional>
#include <initializer_list>

class QIcon;

namespace vellamora {

// What the window offers every page's menu.
struct TableMenuWindow
{
    // "Nuovo" > "Impegno" > 0 "Giornaliero", 1 "Annuale", 2 "Mensile", 3 "Settimanale".
    std::function<void(int kind)> addAppointment;
    // "Nuovo" > "Contatto" ('C'), "Nota" ('N'), "Compito" ('L'): that page's add command.
    std::function<void(QChar page)> newEntry;
    // The window is locked: nothing that changes data is offered.
    std::function<bool()> locked;
    // The colour square of a section (0..8): the pictures of the "Nuovo" entries.
    std::function<QIcon(int)> sectionSquare;
};

// What the page showing the menu does with it.
struct TableMenuPage
{
    std::function<bool()> readOnly;
    // The page's delete command is enabled (the page has a current row).
    std::function<bool()> rows;
    std::function<void()> remove;
    std::function<void()> modify;
    PrintAction print;
    // The "Stampa" submenu's enabling; without it the submenu follows `rows`.
    std::function<bool()> printable;
    // False where the page has no preview: "Anteprima" stays disabled.
    bool preview = true;
    // An entry of the page's own after "Modifica" (the lists' "Esporta iCalendar"): its
    // object name and text; enabled like "Modifica" when `extraEnabled` allows it.
    const char *extraName = nullptr;
    const char *extraText = nullptr;
    std::function<void()> extra;
    std::function<bool()> extraEnabled;
};

class TableMenu : public QMenu
{
    Q_OBJECT
public:
    TableMenu(QWidget *parent, TableMenuWindow window, TableMenuPage page);

    // Sets the entries' enabling for the page's current state; false (the menu must not
    // open) in read-only mode.
    bool prepare();
    void popupAt(const QPoint &globalPos);
    // The menu opens on a right click over each of `widgets`.
    void attachTo(std::initializer_list<QWidget *> widgets);

private:
    void enable(const char *name, bool on);

    TableMenuWindow m_window;
    TableMenuPage m_page;
};

} // namespace vellamora
