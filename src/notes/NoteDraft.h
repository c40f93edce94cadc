#pragma once
// The draft of a note with unsaved changes, kept in the working folder so that a crash or
// a power cut loses no edit: written whole into a temporary file and renamed over the old
// draft, removed when the change is saved or dropped, offered back at the next start.
#include <QtCore/QString>
#include <optional>

namespace vellamora::notes {

struct Draft
{
    qint64 codnot = 0;
    QString title;
    QString text; // the editor's text
};

QString draftPath(const QString &workingFolder);
// False when the file could not be written (the previous draft is then left as it was).
bool writeDraft(const QString &workingFolder, const Draft &draft);
// Nothing when there is no draft or it cannot be read.
std::optional<Draft> readDraft(const QString &workingFolder);
void removeDraft(const QString &workingFolder);

} // namespace vellamora::notes
