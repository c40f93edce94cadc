/*
 * Builds documents as lists of styled paragraphs and turns them into file bytes. Notes are split
 * into one paragraph per line. Plain text ends each paragraph with CR LF, and rich text goes
 * through RtfWriter one paragraph at a time. writeDocument saves the chosen form through QSaveFile
 * and returns an empty string on success or a message naming the file.
 */
#include "reports/Document.h"

#include "reports/RtfWriter.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>

namespace vellamora::reports {

QStringList textLines(const QString &text)
{
    // CR LF is tried before a lone CR, so "a\r\nb" gives two lines rather than three with an empty
    // one between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

QString joinedMemoText(const QString &text)
{
    QString joined;
    for (const QString &line : textLines(text))
        joined += line + QLatin1Char(' ');
    return joined;
}

void Document::addNote(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    for (const QString &line : textLines(nul < 0 ? text : text.left(nul)))
        m_lines.push_back({ LineStyle::Note, line });
}

QStringList Document::texts() const
{
    QStringList texts;
    texts.reserve(qsizetype(m_lines.size()));
    for (const DocumentLine &line : m_lines)
        texts << line.text;
    return texts;
}

QByteArray plainText(const Document &document)
{
    QString text;
    for (const DocumentLine &line : document.lines())
        text += line.text + QStringLiteral("\r\n");
    return text.toUtf8();
}

QByteArray rtfText(const Document &document)
{
    RtfWriter writer;
    for (const DocumentLine &line : document.lines())
        writer.paragraph(line.text, line.style);
    return writer.finish();
}

QByteArray documentBytes(const Document &document, DocumentType type)
{
    return type == DocumentType::Rtf ? rtfText(document) : plainText(document);
}

QString writeDocument(const QString &path, const Document &document, DocumentType type)
{
    QSaveFile file(path);
    const QByteArray bytes = documentBytes(document, type);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    // The cause follows a lone CR, the line break the texts use for message boxes.
    return QStringLiteral("Impossibile creare il file \"") + QDir::toNativeSeparators(path)
        + QStringLiteral("\".\r") + file.errorString();
}

} // namespace vellamora::reports
