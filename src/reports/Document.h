#pragma once
// A generated document: its paragraphs with their styles, written as rich text (RTF) or
// as plain text. The document builders fill it line by line; the writers turn it into
// the bytes of a file.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace vellamora::reports {

// How a paragraph looks: the title is centred and bold, a heading (day, weekday,
// initial letter) bold, a note line italic, every other line plain.
enum class LineStyle { Title, Heading, Plain, Note };

struct DocumentLine
{
    LineStyle style = LineStyle::Plain;
    QString text;
    bool operator==(const DocumentLine &) const = default;
};

class Document
{
public:
    void clear() { m_lines.clear(); }
    void addTitle(const QString &text) { m_lines.push_back({ LineStyle::Title, text }); }
    void addHeading(const QString &text) { m_lines.push_back({ LineStyle::Heading, text }); }
    void addLine(const QString &text = {}) { m_lines.push_back({ LineStyle::Plain, text }); }
    // A note: one italic paragraph per line of the text, which is cut at its first NUL.
    void addNote(const QString &text);

    const std::vector<DocumentLine> &lines() const { return m_lines; }
    // The texts of the paragraphs, in order.
    QStringList texts() const;

private:
    std::vector<DocumentLine> m_lines;
};

// The lines of a text, split at CR LF, CR or LF.
QStringList textLines(const QString &text);
// The lines of a memo, each followed by one blank, run together ("via Roma 1 Milano ").
QString joinedMemoText(const QString &text);

enum class DocumentType { Rtf, Text };

// Every paragraph followed by CR LF, in UTF-8.
QByteArray plainText(const Document &document);
// The document as rich text (see RtfWriter.h).
QByteArray rtfText(const Document &document);
QByteArray documentBytes(const Document &document, DocumentType type);

// Writes the document to `path`; an existing file is replaced only once the new one is
// complete. On failure, returns the message that names the file and the cause.
QString writeDocument(const QString &path, const Document &document, DocumentType type);

} // namespace vellamora::reports
