#pragma once
// A small writer of rich text (RTF 1.x) for the generated documents: paragraphs in the
// document font (MS Sans Serif, 10 points), the title centred, styles per paragraph.
// Characters: ASCII as they are, with \ { } escaped; a character of Windows-1252 as its
// \'hh escape (the file declares \ansicpg1252); any other as \uN? (N the signed 16-bit
// UTF-16 unit, "?" the fallback a reader without Unicode shows, \uc1), a character beyond
// the BMP as its two surrogate units.
#include "reports/Document.h"

namespace vellamora::reports {

class RtfWriter
{
public:
    RtfWriter();
    void paragraph(const QString &text, LineStyle style);
    // The closing brace; the writer is done.
    QByteArray finish();

    // The text of one paragraph, escaped (exposed for tests).
    static QByteArray escaped(const QString &text);
    // The Windows-1252 byte of a character, or 0 when the code page has none (below 0x80
    // every character is its own byte and is not asked for).
    static unsigned char windows1252(char32_t c);

private:
    QByteArray m_text;
};

} // namespace vellamora::reports
