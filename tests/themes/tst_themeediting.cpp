/*
 * Checks the editing side of themes. editedFontsLines writes section headings, values and blank
 * separators that readEditedFonts reads back, and readEditedFonts stops at the first bad line with
 * a FontsLineError naming the file and the 1-based line. completeSuspendedLines pads short files
 * to the full length, and copyThemeFiles copies the top-level files of a theme folder and returns
 * the ones it could not copy. Inputs come from builtinFontsLines or from files made in a
 * QTemporaryDir.
 */
#include "tests.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace vellamora;
using namespace vellamora::theme;

void TestThemeEditing::writtenLines()
{
    EditedFonts f;
    f.titleFamily = QStringLiteral("DejaVu Serif");
    f.titleSize = 14;
    f.titleColour = 0x00123456u;
    f.tabColour = colour::kWhite;
    f.gridSize = 12;
    f.tormentColour = 0x00FF0000u;
    f.suspendedColour = 0x80000010u;
    f.gridStyle = 2;
    f.squareFrame = false;
    // Fields left unset come out as the editor's defaults, so the expected list fixes those too;
    // named colours are written by name (colour::kWhite as clWhite, 0x80000010 as clBtnShadow),
    // others as $ with eight hex digits.
    const QStringList lines = editedFontsLines(f);
    const QStringList expected { "BARRA (1,2,3)", "DejaVu Serif", "14", "$00123456", "", "TABS (6,7,8)",
        "Arial", "10", "clWhite", "", "GRIGLIE (11,12,13)", "MS Sans Serif", "12", "clBlack", "",
        "TORMENT (16)", "clBlue", "", "AUTODELETE (19)", "clRed", "", "COLORATE (22)", "indicatori", "",
        "SOSPESO (25)", "clBtnShadow", "", "LED (28)", "noborder", "yes-default-color" };
    QCOMPARE(lines, expected);
    // What the editor writes reads back as the same values.
    EditedFonts back;
    // The file name only goes into error messages; this well-formed list throws nothing.
    readEditedFonts(lines, QStringLiteral("Fonts.txt"), back);
    QCOMPARE(back.titleFamily, f.titleFamily);
    QCOMPARE(back.titleSize, 14);
    QCOMPARE(back.titleColour, f.titleColour);
    QCOMPARE(back.suspendedColour, f.suspendedColour);
}

void TestThemeEditing::badLine_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("titleSize"); // what was read before the bad line stays
    QTest::addColumn<int>("tabSize");
    // index is the 0-based position in the list, so the message and e.line() name index + 1;
    // titleSize and tabSize are what the presets 10 and 99 have become once the lines before the
    // bad one were read.
    QTest::newRow("size not a number") << 2 << "undici"
                                       << "\", riga 3: \"undici\" non è un numero valido." << 10 << 99;
    QTest::newRow("colour not a colour") << 8 << "clVerde"
                                         << "\", riga 9: \"clVerde\" non è un colore valido." << 11 << 10;
    QTest::newRow("tab size empty") << 7 << ""
                                    << "\", riga 8: \"\" non è un numero valido." << 11 << 99;
    QTest::newRow("suspended colour, the last one read")
        << 25 << "grigio"
        << "\", riga 26: \"grigio\" non è un colore valido." << 11 << 10;
}

void TestThemeEditing::badLine()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, titleSize);
    QFETCH(int, tabSize);
    QStringList lines = builtinFontsLines();
    lines[index] = text;
    EditedFonts fonts;
    // Presets that differ from the built-in values, so the checks after the throw show which
    // fields had already been overwritten.
    fonts.titleSize = 10;
    fonts.tabSize = 99;
    fonts.tabFamily = QStringLiteral("before");
    try {
        readEditedFonts(lines, QStringLiteral("/temi/mio/Fonts.txt"), fonts);
        QFAIL("no error");
    } catch (const FontsLineError &e) {
        QCOMPARE(e.text(),
            QStringLiteral("Il file \"") + QDir::toNativeSeparators("/temi/mio/Fonts.txt") + message);
        QCOMPARE(e.line(), index + 1);
    }
    // Every bad index is 2 or more, so the title family line before it was always read first.
    QCOMPARE(fonts.titleFamily, QStringLiteral("Arial"));
    QCOMPARE(fonts.titleSize, titleSize);
    QCOMPARE(fonts.tabSize, tabSize);
}

void TestThemeEditing::shortFileCompleted_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("completed");
    // A file of 23 lines gains the last section, three lines, to reach 26; files of 24 or more
    // lines are left as they are.
    QTest::newRow("old 23 lines") << 23 << 26;
    QTest::newRow("24 lines stay") << 24 << 24;
    QTest::newRow("26 lines stay") << 26 << 26;
    QTest::newRow("a cut file is padded") << 10 << 26;
}

void TestThemeEditing::shortFileCompleted()
{
    QFETCH(int, length);
    QFETCH(int, completed);
    QStringList lines = builtinFontsLines();
    while (lines.size() > length)
        lines.removeLast();
    const QStringList done = completeSuspendedLines(lines);
    QCOMPARE(done.size(), completed);
    // Only padded files are checked for the added section: its heading at index 24 and clGray at
    // 25.
    if (length < 24) {
        QCOMPARE(done.at(24), QStringLiteral("SOSPESO (25)"));
        QCOMPARE(done.at(25), QStringLiteral("clGray"));
    }
}

void TestThemeEditing::importFolder()
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("onde"));
    QDir().mkpath(from + QStringLiteral("/sotto"));
    for (const char *name : { "Fonts.txt", "Colors.clr", "add.bmp", "sotto/nascosto.bmp" }) {
        QFile f(from + QLatin1Char('/') + QString::fromLatin1(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    QVERIFY(isThemeFolder(from));
    QVERIFY(!isThemeFolder(from + QStringLiteral("/sotto")));
    const QString to = dir.filePath(QStringLiteral("themes/onde"));
    QDir().mkpath(to);
    // A longer file already in the target shows that the copy truncates: afterwards it holds
    // exactly the bytes "add.bmp".
    QFile old(to + QStringLiteral("/add.bmp"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old picture, longer than the new one");
    old.close();
    // An empty list means no file failed; only top-level files are copied, so the sotto folder
    // stays behind.
    QVERIFY(copyThemeFiles(from, to).isEmpty());
    QCOMPARE(QDir(to).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name),
        QStringList({ "Colors.clr", "Fonts.txt", "add.bmp" }));
    QFile copied(to + QStringLiteral("/add.bmp"));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("add.bmp"));
    QVERIFY(!QFileInfo::exists(to + QStringLiteral("/sotto")));
    QCOMPARE(installedThemes(dir.path()), QStringList { "onde" });
}

void TestThemeEditing::importFileThatCannotBeCopied()
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("onde"));
    QDir().mkpath(from);
    for (const char *name : { "Fonts.txt", "Colors.clr" }) {
        QFile f(from + QLatin1Char('/') + QString::fromLatin1(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A folder in the target where a file should go: that one file fails, the rest is copied.
    const QString to = dir.filePath(QStringLiteral("themes/onde"));
    // A folder named like a source file blocks that one copy; the returned list names just it, and
    // no .part file is left.
    QDir().mkpath(to + QStringLiteral("/Colors.clr"));
    QCOMPARE(copyThemeFiles(from, to), QStringList { "Colors.clr" });
    QVERIFY(QFileInfo(to + QStringLiteral("/Fonts.txt")).isFile());
    QCOMPARE(QDir(to).entryList({ QStringLiteral("*.part") }, QDir::Files), QStringList());
}
