/*
 * Builds the print menus of the list pages. Both the standalone menu and the context submenu get
 * their "Anteprima" and "Stampa" entries from addEntries, bound to one PrintAction.
 */
#include "common/PrintMenu.h"

#include <QtWidgets/QMenu>

namespace vellamora {

namespace {

void addEntries(QMenu *menu, const char *previewName, const char *printName, const PrintAction &print)
{
    // Preview comes first, so each menu lists "Anteprima" above "Stampa".
    for (const bool preview : { true, false }) {
        QAction *entry = menu->addAction(preview ? QStringLiteral("Anteprima") : QStringLiteral("Stampa"));
        entry->setObjectName(QString::fromLatin1(preview ? previewName : printName));
        entry->setEnabled(bool(print));
        if (print)
            QObject::connect(entry, &QAction::triggered, menu, [print, preview] { print(preview); });
    }
}

} // namespace

QMenu *buildPrintMenu(QWidget *parent, const PrintAction &print)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu_STAMPA"));
    addEntries(menu, "Anteprima1", "Stampa1", print);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Annulla"))->setObjectName(QStringLiteral("Annulla2"));
    return menu;
}

QMenu *addPrintSubmenu(QMenu *menu, const PrintAction &print)
{
    QMenu *sub = menu->addMenu(QStringLiteral("Stampa"));
    sub->setObjectName(QStringLiteral("Stampa2"));
    sub->menuAction()->setObjectName(QStringLiteral("Stampa2"));
    addEntries(sub, "Anteprima2", "Stampa3", print);
    return sub;
}

void popUnderButton(QMenu *menu, QWidget *button)
{
    // The point is the button's bottom-left corner in screen coordinates.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace vellamora
