/*
 * Widget-free functions behind the note editor. They turn titles, stored texts and user files into
 * what the editor, the database or the disk take, count lines and words, test files for text bytes
 * and build the page's Italian messages. Stored texts use CR LF and the editor uses LF, so
 * toEditorText and toStoredText are the pair every line-end conversion goes through. exportBytes
 * and importText chain both of them with UTF-8 encoding and decoding.
 */
#include "notes/NoteTools.h"

#include "common/DatePicture.h"
#include "common/TextCodec.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vellamora::notes {

namespace {

QChar asciiFold(QChar c)
{
    // Only ASCII a-z folds: accented and other letters compare exactly, so 'é' stays 'é'.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 'a' + 'A') : c;
}

} // namespace

QString titleRule(const QString &title, const QDateTime &now)
{
    // An empty title takes the time stamp of `now`. Otherwise only the first character is folded,
    // so 'nota' becomes 'Nota' and 'àbc' stays as it is.
    if (title.isEmpty())
        return now.toString(QStringLiteral("yyyy-MM-dd,hh-mm-ss"));
    QString out = title;
    out[0] = asciiFold(out[0]);
    return out;
}

QString titleBarText(const QString &title)
{
    // The result starts with two blanks, because text already has one. For example, a 40-character
    // title gives a 41-character text, and the result is a blank, its first 26 characters and
    // '...', 30 in all. A 28-character title gives 29 characters and is kept whole.
    const QString text = QLatin1Char(' ') + title;
    if (text.size() < 30)
        return text;
    return QLatin1Char(' ') + text.left(26) + QStringLiteral("...");
}

QString toEditorText(const QString &stored)
{
    QString out = stored;
    // CR LF is replaced first and lone CRs second, so 'a\r\nb' gives one line break, not two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QString toStoredText(const QString &editor)
{
    QString out = editor;
    // The input is expected to hold LF only. importText and exportBytes pass it through
    // toEditorText first, so no CR is left to be doubled.
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

std::optional<qsizetype> findNext(const QString &text, const QString &what, qsizetype caret)
{
    if (what.isEmpty())
        return std::nullopt;
    const qsizetype n = what.size();
    // The search starts one past the caret, so a caret of -1 searches from 0. It stops where the
    // pattern no longer fits: with a text of length 10 and a pattern of 3, the last position tried
    // is 7.
    for (qsizetype p = std::max<qsizetype>(caret + 1, 0); p + n <= text.size(); ++p) {
        qsizetype i = 0;
        while (i < n && asciiFold(text[p + i]) == asciiFold(what[i]))
            ++i;
        if (i == n)
            return p;
    }
    return std::nullopt;
}

QString findMissMessage(const QString &what)
{
    return QStringLiteral("Ho finito la ricerca di \"") + what + QLatin1Char('"');
}

QuickStatistics quickStatistics(const QStringList &lines)
{
    QuickStatistics s;
    s.lines = int(lines.size());
    for (const QString &line : lines)
        s.characters += line.size() + 2;
    return s;
}

QString quickStatisticsText(const QuickStatistics &s)
{
    return QStringLiteral("Righe: ") + QString::number(s.lines) + QStringLiteral("\r\nCaratteri (spazi inclusi): ")
        + QString::number(s.characters);
}

AdvancedStatistics advancedStatistics(const QStringList &lines)
{
    AdvancedStatistics s;
    s.lines = int(lines.size());
    bool inWord = false;
    for (const QString &line : lines) {
        s.characters += line.size();
        // A word never continues across lines: 'ab' ending one line and 'cd' starting the next
        // count as two words.
        inWord = false; // every line is written after a blank
        for (QChar c : line) {
            const bool wordChar = c != QLatin1Char(' ');
            if (wordChar && !inWord)
                ++s.words;
            inWord = wordChar;
        }
    }
    return s;
}

QString advancedStatisticsText(const AdvancedStatistics &s)
{
    return QStringLiteral("== Statistiche del documento ==\r\n\r\nRighe: ") + QString::number(s.lines)
        + QStringLiteral("\r\n\r\nCaratteri (spazi inclusi): ") + QString::number(s.characters)
        + QStringLiteral("\r\n\r\nParole: ") + QString::number(s.words) + QStringLiteral("\n");
}

QString longDocumentQuestion()
{
    return QStringLiteral("Applicare il conteggio statistico avanzato a questo documento, potrebbe richiedere\run "
                          "lungo tempo d'attesa. Eseguire comunque il conteggio avanzato?");
}

QString dateStamp(const QDateTime &now, const QString &dataShot, const Regional &regional)
{
    // The date part follows the DataShot picture and the regional settings. The time is always
    // hh.mm.ss, with dots.
    return formatDatePicture(now, dataShot, regional) + QStringLiteral(" - ")
        + now.time().toString(QStringLiteral("hh.mm.ss"));
}

bool isTextBytes(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0-31 other than tab, LF, CR and 26 make a file non-text. Every byte from 128 up
        // passes, so UTF-8 and Windows-1252 files both count as text.
        return b >= 32 || b == 9 || b == 10 || b == 13 || b == 26;
    });
}

TextFileCheck checkTextFile(const QString &path)
{
    QFile file(path);
    // A missing path or a directory is reported as not text before any open is tried.
    if (!QFileInfo(path).isFile())
        return TextFileCheck::NotText;
    if (!file.open(QIODevice::ReadOnly))
        return TextFileCheck::Unreadable;
    while (!file.atEnd()) {
        const QByteArray block = file.read(2048);
        // An empty block with an error set is a failed read, kept apart from a block that holds a
        // wrong byte.
        if (block.isEmpty() && file.error() != QFileDevice::NoError)
            return TextFileCheck::Unreadable;
        if (!isTextBytes(block))
            return TextFileCheck::NotText;
    }
    return file.error() == QFileDevice::NoError ? TextFileCheck::Text : TextFileCheck::Unreadable;
}

QString notTextMessage()
{
    return QStringLiteral("Spiacente, posso importare soltanto i file di tipo ascii!");
}

QByteArray exportBytes(const QString &editorText)
{
    // An empty editor exports zero bytes, not a lone CR LF.
    if (editorText.isEmpty())
        return {};
    QString text = toEditorText(editorText);
    // One trailing LF is dropped before the final CR LF is appended, so 'a\n' and 'a' both export
    // as 'a' followed by CR LF.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return toStoredText(text).toUtf8() + "\r\n";
}

QString importText(const QByteArray &bytes)
{
    return toStoredText(toEditorText(text::decodeUtf8OrWindows1252(bytes)));
}

QString importTitle(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString exportFileName(const QString &title)
{
    QString name = title;
    for (QChar &c : name) {
        // For example, 'a/b:c' becomes 'a_b_c'. Control characters also become '_'; then the
        // blanks at both ends are cut and at most 200 characters stay.
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    }
    return name.trimmed().left(200);
}

QString overwriteQuestion(const QString &fileName)
{
    return QStringLiteral("Sovrascrivere \"") + fileName + QStringLiteral("\"?");
}

const std::vector<CharsetItem> &charsetItems()
{
    // The items are in menu order. Captions are read as Latin-1, and the trailing blank of one
    // caption is removed by charsetCaption.
    static const std::vector<CharsetItem> items = { { "ANSI", 0 }, { "DEFAULT", 1 }, { "SYMBOL", 2 }, { "MAC", 77 },
        { "Korean (Wansung)", 129 }, { "Japanese shift-jis", 128 }, { "Chinese (Simplified)", 134 },
        { "Chinese (Traditional) ", 136 }, { "Korean (Johab)", 130 }, { "Turkish", 162 }, { "Greek", 161 },
        { "Vietnamese", 163 }, { "Arabic", 178 }, { "Hebrew", 177 }, { "Baltic", 186 }, { "Cyrillic", 204 },
        { "EASTEUROPE", 238 }, { "Thai", 222 }, { "OEM", 255 } };
    return items;
}

QString charsetCaption(int number)
{
    for (const CharsetItem &item : charsetItems()) {
        if (item.number == number)
            return QString::fromLatin1(item.caption).trimmed();
    }
    return QString::number(number);
}

QStringList characterMapPrograms()
{
    return { QStringLiteral("gnome-characters"), QStringLiteral("gucharmap"), QStringLiteral("kcharselect") };
}

QStringList calculatorPrograms()
{
    return { QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
        QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc") };
}

QString missingProgramMessage(const QString &what, const QStringList &programs)
{
    // All programs but the last are joined by commas, and the last follows 'oppure'. programs must
    // hold at least one name, since last() is called on it.
    return QStringLiteral("Non trovo nessun programma per ") + what
        + QStringLiteral(" su questo computer.\rInstallane uno, per esempio ")
        + programs.mid(0, programs.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" oppure ")
        + programs.last() + QLatin1Char('.');
}

QString savePromptQuestion(const QString &title)
{
    return QStringLiteral("Non correre! Devi prima dirmi se vuoi che salvo le modifiche a \"") + title
        + QStringLiteral("\"!");
}

QString searchListQuestion(const QString &title)
{
    return QStringLiteral("Se esegui una ricerca nelle note prima di salvare, le modifiche che hai apportato al "
                          "testo andranno perse. Salvare le modifiche a \"")
        + title + QStringLiteral("\"?");
}

QString exitQuestion(const QString &title)
{
    return QStringLiteral("Che ne diresti di salvare le modifiche a \"") + title + QStringLiteral("\" prima di salutarci?");
}

QString draftQuestion(const QString &title)
{
    return QStringLiteral("L'ultima volta il programma si è chiuso senza salvare le modifiche alla nota \"") + title
        + QStringLiteral("\".\rVuoi recuperarle? Rispondi \"No\" per scartarle.");
}

} // namespace vellamora::notes
