#pragma once
// Reading text files that may come from an older desktop: UTF-8 (with or without a
// byte-order mark) when the bytes are valid UTF-8, otherwise Windows-1252, so accented
// letters written by single-byte programs survive.
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vellamora::text {

// Whether the bytes (after an optional UTF-8 byte-order mark) are valid UTF-8.
bool isValidUtf8(const QByteArray &bytes);
// The text of the bytes: UTF-8 when valid (the byte-order mark dropped), else Windows-1252.
QString decodeUtf8OrWindows1252(const QByteArray &bytes);
// Windows-1252 bytes as text (the five unassigned bytes become their C1 controls).
QString fromWindows1252(const QByteArray &bytes);

} // namespace vellamora::text
