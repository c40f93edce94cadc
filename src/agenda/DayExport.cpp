/*
 * Builds the comma-separated export of a day's appointments and the path it is saved to.
 * chooseExportPath runs the save dialog, adds the suffix and asks before replacing a file.
 * dayExportText turns the rows into a header plus one line per row through csvLine and csvField.
 * writeDayExport hands that text to writeCsvFile, whose QSaveFile changes the target only when
 * commit succeeds.
 */
#include "agenda/DayExport.h"

#include "common/DatePicture.h"

#include "platform/FileChooser.h"
#include "platform/Prompter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace vellamora::agenda {

QString dayExportFileName(const QDate &shownDate, const Regional &regional)
{
    return QStringLiteral("Programma di")
        + formatDatePicture(shownDate, QStringLiteral(" dddd d mmmm yyyy"), regional)
        + QStringLiteral(".csv");
}

std::optional<QString> chooseExportPath(FileChooser &files, Prompter &prompter, const QString &caption,
    const QString &suggested, const QString &filter, const QString &suffix)
{
    const auto chosen = files.saveFile(caption, suggested, filter);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    QString path = *chosen;
    // The suffix is added before the existence test, so "piano" becomes "piano.csv" and the
    // overwrite question concerns the file actually written; "piano.txt" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    if (QFileInfo::exists(path)
        && !prompter.question(
            QStringLiteral("Sovrascrivere \"") + QFileInfo(path).fileName() + QStringLiteral("\"?")))
        return std::nullopt;
    return path;
}

QString csvField(const QString &text, QChar separator)
{
    const auto special = [separator](QChar c) {
        return c == separator || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    // With a comma separator, a,b comes out as "a,b" and ab"c as "ab""c"; a text without any of
    // these characters is returned untouched.
    if (std::none_of(text.begin(), text.end(), special))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList &fields, QChar separator)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &f : fields)
        quoted << csvField(f, separator);
    return quoted.join(separator) + QStringLiteral("\r\n");
}

QString lineBreaksAsBlanks(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool writeCsvFile(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

QByteArray dayExportText(const std::vector<Appointment> &rows)
{
    QString text = csvLine({ QStringLiteral("DALLE"), QStringLiteral("ALLE"), QStringLiteral("DESCRIZIONE"),
        QStringLiteral("NOTE") });
    for (const Appointment &a : rows)
        text += csvLine({ a.orario, a.orario2, a.id, lineBreaksAsBlanks(a.note) });
    return text.toUtf8();
}

bool writeDayExport(const QString &path, const std::vector<Appointment> &rows)
{
    // The UTF-8 bytes of dayExportText are decoded here and encoded again by writeCsvFile, so the
    // file holds those same bytes.
    return writeCsvFile(path, QString::fromUtf8(dayExportText(rows)));
}

} // namespace vellamora::agenda
