// The agenda page's iCalendar menu.
#include "agenda/ICalendarActions.h"
#include "agenda/TodayPage.h"
#include "common/DatePicture.h"
#include "common/NamedControl.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QMenu>

namespace vellamora::agenda {

// Builds the iCalendar menu with named entries; it is built once, and the enabling of its write
// entries is worked out again each time the menu opens.
void TodayPage::buildIcsMenu()
{
    NAMED(PopupMenuIcsToday, QMenu, this);
    // Adds an entry with its text and object name and connects it with the page as context, so the
    // connection ends with the page; the action is returned so the caller can keep the entries it
    // enables later.
    const auto entry = [this](const char *name, const char *text, auto slot) {
        QAction *a = PopupMenuIcsToday->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    entry("EsportaIcsGiorno", "Esporta iCalendar (giorno mostrato)", [this] {
        // Exports the rows the agenda model holds; the file name joins "Impegni di", the date
        // formatted by a picture that starts with a space, and ".ics".
        exportIcsRows(m_host.ics, m_model->rows(),
            QStringLiteral("Impegni di")
                + formatDatePicture(shownDate(), QStringLiteral(" dddd d mmmm yyyy"), *m_host.regional)
                + QStringLiteral(".ics"));
    });
    entry("EsportaIcsPeriodo", "Esporta iCalendar (periodo)…",
        [this] { exportIcsSpan(m_host.ics, shownDate()); });
    PopupMenuIcsToday->addSeparator();
    QAction *import = entry("ImportaIcs", "Importa iCalendar", [this] { importIcs(m_host.ics); });
    QAction *undo
        = entry("AnnullaImportazioneIcs", "Annulla importazione", [this] { undoLastIcsImport(m_host.ics); });
    PopupMenuIcsToday->addSeparator();
    // The plain "Annulla" entry has no slot: choosing it only closes the menu.
    PopupMenuIcsToday->addAction(QStringLiteral("Annulla"));
    // Nothing is written in read-only mode; the export stays.
    connect(PopupMenuIcsToday, &QMenu::aboutToShow, this, [this, import, undo] {
        // An unset read-only callback counts as writable; import and its undo also need the
        // iCalendar database.
        const bool writable = !(m_host.readOnly && m_host.readOnly());
        import->setEnabled(writable && m_host.ics.db);
        undo->setEnabled(writable && m_host.ics.db);
    });
}

void TodayPage::SpeedButtonIcsTodayClick()
{
    // Without an iCalendar database the button does nothing and the menu never opens.
    if (!m_host.ics.db)
        return;
    popUnder(PopupMenuIcsToday, SpeedButtonIcsToday);
}

} // namespace vellamora::agenda
