#pragma once
// The day agenda written as comma-separated text ("Esporta impegni (visibili)").
#include "agenda/Appointment.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

namespace vellamora {
class FileChooser;
class Prompter;
} // namespace vellamora

namespace vellamora::agenda {

inline const QString kDayExportCaption = QStringLiteral("Esporta il piano del giorno");
inline const QString kDayExportFilter = QStringLiteral("Testo delimitato dal separatore di elenco (*.csv)");

// The save dialog of an export: the chosen path, with "." + `suffix` added when it has no
// suffix, once an existing file may be replaced (the overwrite question); nothing when
// cancelled.
std::optional<QString> chooseExportPath(FileChooser &files, Prompter &prompter, const QString &caption,
    const QString &suggested, const QString &filter, const QString &suffix = QStringLiteral("csv"));

// "Programma di lunedì 5 maggio 2025.csv"
QString dayExportFileName(const QDate &shownDate, const Regional &regional);

// One field: a text holding the separator, a double quote or a line break is written
// between double quotes with its quotes doubled, so that a spreadsheet reads exactly the
// columns written; any other text is written as it is.
QString csvField(const QString &text, QChar separator = QLatin1Char(','));
// The fields quoted where needed, joined by the separator, ended by CR LF.
QString csvLine(const QStringList &fields, QChar separator = QLatin1Char(','));
// A note as one field: every carriage return and line feed becomes a blank.
QString lineBreaksAsBlanks(QString text);
// Writes the text in UTF-8 to `path`, replacing the file only once it is complete; false
// when it cannot be written.
bool writeCsvFile(const QString &path, const QString &text);

// The header "DALLE,ALLE,DESCRIZIONE,NOTE" and one line per row (start, end, description,
// note with its line breaks as spaces), every line ending in CR LF, UTF-8. Times are written
// as stored, blank times included.
QByteArray dayExportText(const std::vector<Appointment> &rows);

// Writes the text to `path`, replacing the file; false when it cannot be written.
bool writeDayExport(const QString &path, const std::vector<Appointment> &rows);

} // namespace vellamora::agenda
