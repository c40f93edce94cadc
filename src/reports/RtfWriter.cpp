#include "reports/RtfWriter.h"

#include <array>

namespace vellamora::reports {

namespace {

// The characters of Windows-1252 at 0x80..0x9F (0 where the code page has none).
constexpr std::array<char16_t, 32> kHighControls = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

const char kHex[] = "0123456789abcdef";

void appendUnicode(QByteArray &out, char16_t unit)
{
    out += "\\u";
    // The qint16 cast gives RTF's signed form: unit 0xD83D is written as -10179.
    out += QByteArray::number(int(qint16(unit)));
    out += '?';
}

} // namespace

unsigned char RtfWriter::windows1252(char32_t c)
{
    // Windows-1252 and Unicode agree from 0xA0 to 0xFF, so é (0xE9) is byte 0xE9 and is written as
    // \'e9.
    if (c >= 0xA0 && c <= 0xFF)
        return static_cast<unsigned char>(c);
    // Only 0x80..0x9F is searched in the table; zero entries are skipped, so they never match.
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

QByteArray RtfWriter::escaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u < 0x80) {
            continue; // other control characters have no place in a paragraph
        } else if (const unsigned char b = windows1252(u)) {
            out += "\\'";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            // Beyond the BMP the text already holds the surrogate pair: each unit on its own.
            appendUnicode(out, u);
        }
    }
    return out;
}

RtfWriter::RtfWriter()
{
    m_text = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
             "{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}\r\n"
             "\\viewkind4";
}

void RtfWriter::paragraph(const QString &text, LineStyle style)
{
    m_text += "\\pard";
    // \pard and \plain first reset the previous paragraph's formatting; titles are centred and
    // other paragraphs left-aligned.
    m_text += style == LineStyle::Title ? "\\qc" : "\\ql";
    // \fs counts half points, so 20 is 10 points.
    m_text += "\\plain\\f0\\fs20";
    if (style == LineStyle::Title || style == LineStyle::Heading)
        m_text += "\\b";
    else if (style == LineStyle::Note)
        m_text += "\\i";
    // The space ends the last control word, so the text's first letter is not read as part of it.
    m_text += ' ';
    m_text += escaped(text);
    m_text += "\\par\r\n";
}

QByteArray RtfWriter::finish()
{
    m_text += "}\r\n";
    // The buffer is moved out, so the writer no longer holds the document.
    return std::move(m_text);
}

} // namespace vellamora::reports
