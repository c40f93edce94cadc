#include "themes/ThemeEditing.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace vellamora::theme {

QStringList installedThemes(const QString &programFolder)
{
    QStringList names = QDir(QDir(programFolder).filePath(QStringLiteral("themes")))
                            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    return names;
}

bool isThemeFolder(const QString &folder)
{
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QStringLiteral("Fonts.txt"))).isFile()
        && QFileInfo(dir.filePath(QStringLiteral("Colors.clr"))).isFile();
}

QStringList copyThemeFiles(const QString &from, const QString &to)
{
    QStringList failed;
    const QDir source(from);
    // Only files are copied, hidden ones included, and sub-folders are skipped; the names are also
    // what gets returned when the target folder cannot be made.
    const QStringList files = source.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (!QDir().mkpath(to))
        return files;
    const QDir target(to);
    for (const QString &name : files) {
        const QString destination = target.filePath(name);
        // A copy over an existing file replaces it only once complete.
        const QString partial = destination + QStringLiteral(".part");
        // QFile::copy does not overwrite an existing file, so a leftover .part from an earlier run
        // would make the copy fail.
        QFile::remove(partial);
        const bool copied = QFile::copy(source.filePath(name), partial)
            && (!QFileInfo::exists(destination) || QFile::remove(destination))
            && QFile::rename(partial, destination);
        if (!copied) {
            QFile::remove(partial);
            failed << name;
        }
    }
    return failed;
}

const QStringList &gridStyleWords()
{
    // The position of each word is the gridStyle value it stands for: 0, 1 or 2.
    static const QStringList words { QStringLiteral("colorate"), QStringLiteral("coloratissime"),
        QStringLiteral("indicatori") };
    return words;
}

// what() gives only a fixed text; the Italian message naming the file, the line and the bad text
// comes from text().
FontsLineError::FontsLineError(const QString &path, int line, const QString &text, bool colour)
    : std::runtime_error("Fonts.txt line error"),
      m_message(QStringLiteral("Il file \"") + QDir::toNativeSeparators(path) + QStringLiteral("\", riga ")
          + QString::number(line) + QStringLiteral(": \"") + text
          + (colour ? QStringLiteral("\" non è un colore valido.")
                    : QStringLiteral("\" non è un numero valido."))),
      m_line(line)
{
}

void readEditedFonts(const QStringList &lines, const QString &path, EditedFonts &fonts)
{
    auto text = [&lines](int index) { return index < lines.size() ? lines.at(index) : QString(); };
    auto size = [&](int index) {
        bool ok = false;
        const int value = text(index).trimmed().toInt(&ok);
        if (!ok)
            throw FontsLineError(path, index + 1, text(index), false);
        return value;
    };
    // Any ColourError from colour::fromText becomes a FontsLineError for the same line, so callers
    // catch only one kind of error.
    auto colour = [&](int index) {
        try {
            return colour::fromText(text(index));
        } catch (const colour::ColourError &) {
            throw FontsLineError(path, index + 1, text(index), true);
        }
    };
    fonts.titleFamily = text(1);
    fonts.titleSize = size(2);
    fonts.titleColour = colour(3);
    fonts.tabFamily = text(6);
    fonts.tabSize = size(7);
    fonts.tabColour = colour(8);
    fonts.gridFamily = text(11);
    fonts.gridSize = size(12);
    fonts.gridColour = colour(13);
    fonts.autoDeleteColour = colour(19);
    fonts.tormentColour = colour(16);
    fonts.suspendedColour = colour(25);
}

// The label lines carry the one-based numbers of the value lines below them. A gridStyle outside
// 0..2 falls back to the first word; for example, 5 gives "colorate".
QStringList editedFontsLines(const EditedFonts &f)
{
    const QString none;
    return { QStringLiteral("BARRA (1,2,3)"), f.titleFamily, QString::number(f.titleSize),
        colour::toText(f.titleColour), none, QStringLiteral("TABS (6,7,8)"), f.tabFamily,
        QString::number(f.tabSize), colour::toText(f.tabColour), none, QStringLiteral("GRIGLIE (11,12,13)"),
        f.gridFamily, QString::number(f.gridSize), colour::toText(f.gridColour), none,
        QStringLiteral("TORMENT (16)"), colour::toText(f.tormentColour), none,
        QStringLiteral("AUTODELETE (19)"), colour::toText(f.autoDeleteColour), none,
        QStringLiteral("COLORATE (22)"), gridStyleWords().value(f.gridStyle, gridStyleWords().first()), none,
        QStringLiteral("SOSPESO (25)"), colour::toText(f.suspendedColour), none, QStringLiteral("LED (28)"),
        f.squareFrame ? QStringLiteral("yesborder") : QStringLiteral("noborder"),
        f.squareBuiltinColours ? QStringLiteral("yes-default-color") : QStringLiteral("no-default-color") };
}

} // namespace vellamora::theme
