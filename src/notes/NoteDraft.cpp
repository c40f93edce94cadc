/*
 * Keeps one draft of unsaved note text as a compact JSON object in a fixed file of the working
 * folder. writeDraft replaces the whole file in one step, readDraft gives the draft back only when
 * its key and text can be read, and removeDraft deletes the file.
 */
#include "notes/NoteDraft.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

namespace vellamora::notes {

QString draftPath(const QString &workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("nota-non-salvata.json"));
}

bool writeDraft(const QString &workingFolder, const Draft &draft)
{
    QSaveFile file(draftPath(workingFolder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The key is written as a decimal string, so a 64-bit value does not pass through JSON's
    // double-precision numbers.
    const QJsonObject o { { QStringLiteral("codnot"), QString::number(draft.codnot) },
        { QStringLiteral("title"), draft.title }, { QStringLiteral("text"), draft.text } };
    file.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return file.commit();
}

std::optional<Draft> readDraft(const QString &workingFolder)
{
    QFile file(draftPath(workingFolder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    bool ok = false;
    Draft d;
    d.codnot = o.value(QStringLiteral("codnot")).toString().toLongLong(&ok);
    // A key that is missing or does not parse rejects the draft, and so does a text that is
    // missing or not a string. A missing title is accepted and reads as empty.
    if (!ok || !o.value(QStringLiteral("text")).isString())
        return std::nullopt;
    d.title = o.value(QStringLiteral("title")).toString();
    d.text = o.value(QStringLiteral("text")).toString();
    return d;
}

void removeDraft(const QString &workingFolder)
{
    QFile::remove(draftPath(workingFolder));
}

} // namespace vellamora::notes
