/*
 * Decodes text bytes as UTF-8 when they validate and otherwise maps each byte as Windows-1252.
 * decodeUtf8OrWindows1252 ties the two together and drops a leading UTF-8 byte-order mark before
 * taking the UTF-8 path.
 */
#include "common/TextCodec.h"

#include <QtCore/QStringDecoder>

namespace vellamora::text {

namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr char16_t kHighControls[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D,
    0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

const QByteArray kBom("\xEF\xBB\xBF", 3);

} // namespace

// Decodes the whole buffer in one stateless pass and keeps only the error flag, so a sequence cut
// short at the end counts as invalid; an empty buffer is valid.
bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    // Byte 0x41 becomes 'A' and 0xE9 becomes U+00E9 unchanged; only 0x80..0x9F go through the
    // table, e.g. 0x85 to kHighControls[5].
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kHighControls[b - 0x80]) : QChar(b));
    }
    return out;
}

QString decodeUtf8OrWindows1252(const QByteArray &bytes)
{
    const QByteArray body = bytes.startsWith(kBom) ? bytes.mid(kBom.size()) : bytes;
    if (isValidUtf8(body))
        return QString::fromUtf8(body);
    return fromWindows1252(bytes);
}

} // namespace vellamora::text
