#pragma once
// The rules of the note editor and its tools, free of widgets: titles, line ends, find,
// statistics, the date stamp, text files and the character-set menu.
#include "common/Regional.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

namespace vellamora::notes {

constexpr int kTitleLength = 200;

// The title a dialog stores: an empty one becomes "yyyy-mm-dd,hh-nn-ss" of `now`; otherwise
// a first letter a-z is upper-cased.
QString titleRule(const QString &title, const QDateTime &now);
// The caption above the editor: a blank and the title, cut to a blank, 26 characters and
// "..." when it would be 30 characters or longer.
QString titleBarText(const QString &title);

// Stored texts end their lines with CR LF; the editor uses LF.
QString toEditorText(const QString &stored);
QString toStoredText(const QString &editor);

// Find: from the character after `caret` onwards, letters a-z compared without regard to
// case and every other character exactly. The position found, or nothing.
std::optional<qsizetype> findNext(const QString &text, const QString &what, qsizetype caret);
QString findMissMessage(const QString &what);

// Statistics over the lines as the editor shows them.
struct QuickStatistics
{
    int lines = 0;
    qsizetype characters = 0; // two per line break, the last line included
};
QuickStatistics quickStatistics(const QStringList &lines);
QString quickStatisticsText(const QuickStatistics &s);
struct AdvancedStatistics
{
    int lines = 0;
    qsizetype characters = 0; // the line lengths, without line breaks
    qsizetype words = 0;      // runs of characters other than the blank
};
AdvancedStatistics advancedStatistics(const QStringList &lines);
QString advancedStatisticsText(const AdvancedStatistics &s);
constexpr int kLongDocumentLines = 300;
QString longDocumentQuestion();

// The date-and-time stamp: the DataShot picture, " - " and the time with dots.
QString dateStamp(const QDateTime &now, const QString &dataShot, const Regional &regional);

// Text files.
enum class TextFileCheck { Text, NotText, Unreadable };
// Every byte a tab, line feed, carriage return, end-of-file mark (26) or 32 and above;
// read in blocks of 2048 bytes, stopping at the first block with a wrong byte.
TextFileCheck checkTextFile(const QString &path);
bool isTextBytes(const QByteArray &bytes);
QString notTextMessage();
// The export: UTF-8, every line ended by CR LF.
QByteArray exportBytes(const QString &editorText);
// The import: UTF-8 (byte-order mark or not), else Windows-1252; stored line ends.
QString importText(const QByteArray &bytes);
// The title of an imported note: the file's name with its extension.
QString importTitle(const QString &path);
// The title proposed as the export's file name, without characters a file name cannot hold.
QString exportFileName(const QString &title);
QString overwriteQuestion(const QString &fileName);

// The character-set menu: its items in order with the font character-set number each
// gives. The editor is Unicode: the number is stored and shown, the text is unchanged.
struct CharsetItem
{
    const char *caption;
    int number;
};
const std::vector<CharsetItem> &charsetItems();
QString charsetCaption(int number);

// The desktop programs behind "Mappa caratteri" and "Calcolatrice", in order of preference,
// and the message when none is installed.
QStringList characterMapPrograms();
QStringList calculatorPrograms();
QString missingProgramMessage(const QString &what, const QStringList &programs);

// Questions of the editing model.
QString savePromptQuestion(const QString &title);
QString searchListQuestion(const QString &title);
QString exitQuestion(const QString &title);
QString draftQuestion(const QString &title);

} // namespace vellamora::notes
