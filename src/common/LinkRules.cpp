/*
 * Decides by plain string tests whether a selection looks like an address or an e-mail address,
 * whether it is one of a fixed set of command words, and what string goes to the shell. openTarget
 * relies on isRefusedWord, and isLink relies on plausibleEmail.
 */
#include "common/LinkRules.h"

#include <QtCore/QStringList>

namespace vellamora::links {

namespace {

// Upper-cases the letters a-z only, as the word comparison does.
QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

} // namespace

bool plausibleEmail(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    const QString lower = text.toLower();
    // The test runs on the lower-cased text, so capital umlauts are refused too, as is a blank
    // anywhere.
    for (const QString &bad : { QStringLiteral(" "), QStringLiteral("ä"), QStringLiteral("ö"),
             QStringLiteral("ü"), QStringLiteral("ß"), QStringLiteral("["), QStringLiteral("]"),
             QStringLiteral("("), QStringLiteral(")"), QStringLiteral(":") }) {
        if (lower.contains(bad))
            return false;
    }
    // Only the first "@" counts. It may be neither the first nor the last character, and the part
    // after it may hold no further "@".
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == text.size() - 1)
        return false;
    const QString domain = text.mid(at + 1);
    if (domain.contains(QLatin1Char('@')) || domain.size() < 2)
        return false;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    return dot > 0 && dot != domain.size() - 1;
}

bool isLink(const QString &selection, const std::function<bool(const QString &)> &exists)
{
    if (selection.isEmpty())
        return false;
    // These are plain prefixes, so "www" needs no dot after it.
    static const QStringList prefixes = { QStringLiteral("WWW"), QStringLiteral("HTTP://"),
        QStringLiteral("HTTPS://"), QStringLiteral("SKYPE:"), QStringLiteral("MAILTO:"), QStringLiteral("CALLTO:") };
    for (const QString &p : prefixes) {
        if (selection.startsWith(p, Qt::CaseInsensitive))
            return true;
    }
    // An empty `exists` callback simply skips the file test.
    return (exists && exists(selection)) || plausibleEmail(selection);
}

bool isRefusedWord(const QString &selection)
{
    static const QStringList words = { QStringLiteral("FORMAT"), QStringLiteral("DELTREE"),
        QStringLiteral("DELETE"), QStringLiteral("DEL"), QStringLiteral("COPY"), QStringLiteral("MOVE"),
        QStringLiteral("XCOPY"), QStringLiteral("MAKE"), QStringLiteral("DIR"), QStringLiteral("ATTRIB"),
        QStringLiteral("FDISK") };
    // The whole selection must equal a word: "del" and "Del" are refused, "del x" is not.
    return words.contains(asciiUpper(selection));
}

QString openTarget(const QString &selection)
{
    if (selection.isEmpty() || isRefusedWord(selection))
        return {};
    // The "@" test looks only at the first 50 characters of the selection.
    if (selection.left(50).contains(QLatin1Char('@')))
        return QStringLiteral("mailto:") + selection;
    return selection;
}

} // namespace vellamora::links
