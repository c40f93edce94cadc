#pragma once
#include "themes/Colour.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vellamora::theme {

// ---- the installed themes and importing one
// The sub-folders of <program folder>/themes/, sorted.
QStringList installedThemes(const QString &programFolder);
// A folder holds a theme when it has both Fonts.txt and Colors.clr.
bool isThemeFolder(const QString &folder);
// Copies every file of `from` (not its sub-folders) into `to`, created when missing, over
// files of the same name. Returns the names of the files that could not be copied.
QStringList copyThemeFiles(const QString &from, const QString &to);

// ---- what the theme editor edits of Fonts.txt
struct EditedFonts
{
    QString titleFamily = QStringLiteral("Arial");
    int titleSize = 11;
    colour::ColourValue titleColour = colour::kBlack;
    QString tabFamily = QStringLiteral("Arial");
    int tabSize = 10;
    colour::ColourValue tabColour = colour::kBlack;
    QString gridFamily = QStringLiteral("MS Sans Serif");
    int gridSize = 10;
    colour::ColourValue gridColour = colour::kBlack;
    colour::ColourValue tormentColour = 0x00FF0000u;
    colour::ColourValue autoDeleteColour = 0x000000FFu;
    colour::ColourValue suspendedColour = 0x004F4F4Fu;
    int gridStyle = 0; // 0 colorate, 1 coloratissime, 2 indicatori
    bool squareFrame = true;
    bool squareBuiltinColours = true;
};

// The grid style words of line 22, by combo index.
const QStringList &gridStyleWords();

// A Fonts.txt line that is not what its place needs.
class FontsLineError : public std::runtime_error
{
public:
    FontsLineError(const QString &path, int line, const QString &text, bool colour);
    QString text() const { return m_message; }
    int line() const { return m_line; } // counted from 1, as a text editor shows it

private:
    QString m_message;
    int m_line;
};

// Reads the values of the editor from completed lines into `fonts`, in the order
// 1, 2, 3, 6, 7, 8, 11, 12, 13, 19, 16, 25; a bad line raises FontsLineError naming
// `path` and the line, and leaves the values read before it in `fonts`.
void readEditedFonts(const QStringList &lines, const QString &path, EditedFonts &fonts);
// The 30 lines the editor writes.
QStringList editedFontsLines(const EditedFonts &fonts);

} // namespace vellamora::theme
