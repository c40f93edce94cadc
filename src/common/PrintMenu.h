#pragma once
// The print menu of the list pages and the "Stampa" entry of their context menus.
#include <functional>

class QMenu;
class QWidget;

namespace vellamora {

// What a page's print entries do: preview (true) or print (false) the page's report.
using PrintAction = std::function<void(bool preview)>;

// PopupMenu_STAMPA: "Anteprima" (Anteprima1), "Stampa" (Stampa1), a separator and
// "Annulla" (Annulla2, no action). Without `print` the two entries are disabled.
QMenu *buildPrintMenu(QWidget *parent, const PrintAction &print);

// The submenu "Stampa" (Stampa2) of a context menu, with "Anteprima" (Anteprima2) and
// "Stampa" (Stampa3) bound like the print menu's.
QMenu *addPrintSubmenu(QMenu *menu, const PrintAction &print);

// Pops `menu` up with its top-left corner at the bottom-left corner of `button`.
void popUnderButton(QMenu *menu, QWidget *button);

} // namespace vellamora
