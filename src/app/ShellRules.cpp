/*
 * Holds the rules the main window applies without widgets of its own: item counts per section, the
 * deletion confirmation phrase, window size checks and edge-drag resizing, the autostart entry and
 * desktop shortcut, colour parsing with a fallback, and the alarm sound choice with its label.
 * Section data sits in one constant table searched by letter. The entry and shortcut paths are
 * built from the Shell's folders under one shared file name, and an empty folder counts as
 * unavailable, so nothing is then written, checked or removed.
 */
#include "app/ShellRules.h"

#include "themes/Colour.h"

#include "platform/Shell.h"
#include "store/Database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <algorithm>

namespace vellamora::shell {

namespace {

const QString kEntryName = QStringLiteral("Vellamora.desktop");

// Each row gives the section letter, its count query, the panel and label names and the label
// prefix; the 'D' row has no panel name.
const CountSection kSections[] = {
    { QLatin1Char('O'), "SELECT count(*) FROM VNarc66 WHERE flag = 'O'", "Panel_Shot",
        "Label_Conteggio_Giornalieri", "Giornalieri: " },
    { QLatin1Char('Y'), "SELECT count(*) FROM VNarc66 WHERE flag = 'Y'", "Panel_year",
        "Label_Conteggio_Annuali", "Annuali: " },
    { QLatin1Char('M'), "SELECT count(*) FROM VNarc66 WHERE flag = 'M'", "Panel_Month",
        "Label_Conteggio_Mensili", "Mensili: " },
    { QLatin1Char('W'), "SELECT count(*) FROM VNarc66 WHERE flag = 'W'", "Panel_week",
        "Label_Conteggio_Settimanali", "Settimanali: " },
    { QLatin1Char('C'), "SELECT count(*) FROM VNcon63", "Panel_FullName", "Label_Conteggio_Contatti",
        "Contatti: " },
    { QLatin1Char('N'), "SELECT count(*) FROM VNnot80", "Panel_totnote", "Label_Conteggio_Note", "Note: " },
    { QLatin1Char('L'), "SELECT count(*) FROM VNtod63", "Panel_ToDo", "Label_Conteggio_Lista", "Lista: " },
    { QLatin1Char('D'), "SELECT count(*) FROM VNshot80", nullptr, "Label_Conteggio_Deposito", "Deposito: " },
};

} // namespace

// Linear search in table order; a letter not in the table gives nullptr.
const CountSection *countSection(QChar letter)
{
    for (const CountSection &s : kSections) {
        if (s.letter == letter)
            return &s;
    }
    return nullptr;
}

// Equal counts show the total alone, as "12   "; a filtered list shows both, as "5 / 12   ".
QString countPanelText(int shown, int total)
{
    if (shown == total)
        return QString::number(total) + QStringLiteral("   ");
    return QString::number(shown) + QStringLiteral(" / ") + QString::number(total) + QStringLiteral("   ");
}

int sectionTotal(Database &db, const CountSection &section)
{
    return db.scalar(QString::fromLatin1(section.countSql)).toInt();
}

QString deletionPhrase(int draw)
{
    static const char *const phrases[] = {
        "\", mi assicuri che dopo non piangerai?",
        "\", sicuro che sia una buona idea?",
        "\", ci hai pensato bene?",
        "\", potrai vivere con questo rimorso?",
        "\", devi proprio farlo adesso?",
        "\", sei sicuro che non merita un'altra possibilità?",
        "\", ti rendi conto?",
        "\", sei a conoscenza delle conseguenze?",
    };
    // Draws 8..13 repeat the first six phrases.
    const int row = draw >= 8 ? draw - 8 : draw;
    // The clamp keeps any draw inside the table: a negative draw gives the first phrase and 20
    // gives the last. With the repeat, draw 10 gives the third phrase.
    return QString::fromUtf8(phrases[std::clamp(row, 0, 7)]);
}

QString deletionPhrase(QRandomGenerator &random)
{
    return deletionPhrase(int(random.bounded(kDeletionDraws)));
}

// While the first appearance is still pending every size is accepted, since the window has not yet
// been shown at its real size.
bool sizeAccepted(const QSize &size, bool firstAppearancePending)
{
    return firstAppearancePending
        || (size.width() >= kMinimumSize.width() && size.height() >= kMinimumSize.height());
}

bool defaultSizeEnabled(bool maximized, const QSize &size)
{
    // kMinimumSize doubles as the default size, so "Default" is offered only for a normal window
    // of some other size.
    return !maximized && size != kMinimumSize;
}

Qt::Edges resizeEdges(const QPoint &pos, const QSize &size, int band)
{
    Qt::Edges edges;
    // A point outside the window gives no edges, so no resize starts.
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= size.width() || pos.y() >= size.height())
        return edges;
    // Left is checked before right and top before bottom, so on a window narrower than two bands a
    // point in both bands counts as left or top: width 10, band 8, x 5 gives LeftEdge.
    if (pos.x() < band)
        edges |= Qt::LeftEdge;
    else if (pos.x() >= size.width() - band)
        edges |= Qt::RightEdge;
    if (pos.y() < band)
        edges |= Qt::TopEdge;
    else if (pos.y() >= size.height() - band)
        edges |= Qt::BottomEdge;
    return edges;
}

QRect resizedGeometry(const QRect &start, Qt::Edges edges, const QPoint &delta, const QSize &minimum)
{
    int left = start.left();
    int top = start.top();
    int right = start.left() + start.width(); // one past the last pixel
    int bottom = start.top() + start.height();
    // Each moved edge stops at the minimum distance from the opposite edge. Example: start 100,100
    // size 400x300, left edge, delta x 350, minimum 200x150: right is 500, left becomes min(450,
    // 300) = 300, width 200.
    if (edges & Qt::LeftEdge)
        left = std::min(left + delta.x(), right - minimum.width());
    if (edges & Qt::RightEdge)
        right = std::max(right + delta.x(), left + minimum.width());
    if (edges & Qt::TopEdge)
        top = std::min(top + delta.y(), bottom - minimum.height());
    if (edges & Qt::BottomEdge)
        bottom = std::max(bottom + delta.y(), top + minimum.height());
    return QRect(left, top, right - left, bottom - top);
}

QString fixCaption(const QSize &size)
{
    return QStringLiteral("Fissa ") + QString::number(size.width()) + QStringLiteral(" x ")
        + QString::number(size.height());
}

QString autostartEntryPath(const Shell &shell)
{
    return QDir(shell.autostartFolder()).filePath(kEntryName);
}

QString desktopShortcutPath(const Shell &shell)
{
    return QDir(shell.desktopFolder()).filePath(kEntryName);
}

bool autostartEntryExists(const Shell &shell)
{
    // The empty-folder check comes first because QDir on an empty path would resolve to the
    // current directory.
    return !shell.autostartFolder().isEmpty() && QFileInfo::exists(autostartEntryPath(shell));
}

bool createAutostartEntry(Shell &shell, const QString &program)
{
    if (shell.autostartFolder().isEmpty())
        return false;
    // The folder is created first, since the entry cannot be written into a folder that does not
    // yet exist.
    QDir().mkpath(shell.autostartFolder());
    return shell.writeDesktopEntry(autostartEntryPath(shell), program, QFileInfo(program).absolutePath());
}

bool removeAutostartEntry(const Shell &shell)
{
    // Gives false when there is no entry as well as when removal fails.
    return autostartEntryExists(shell) && QFile::remove(autostartEntryPath(shell));
}

bool createDesktopShortcut(Shell &shell, const QString &program)
{
    if (shell.desktopFolder().isEmpty())
        return false;
    QDir().mkpath(shell.desktopFolder());
    return shell.writeDesktopEntry(desktopShortcutPath(shell), program, QFileInfo(program).absolutePath());
}

QColor colourFromText(const QString &text, const QColor &fallback)
{
    try {
        // Only a ColourError is caught and turned into the fallback; any other exception passes to
        // the caller.
        return colour::toQColor(colour::fromText(text));
    } catch (const colour::ColourError &) {
        return fallback;
    }
}

bool soundAvailable(const QString &sound)
{
    // The built-in beep needs no file; any other sound counts only when it names an existing
    // regular file.
    return sound == mailBeep() || (!sound.isEmpty() && QFileInfo(sound).isFile());
}

SoundLabel soundLabel(const QString &sound)
{
    if (sound == mailBeep())
        return { mailBeep(), false, QStringLiteral("Allarme in uso: ") + sound };
    if (soundAvailable(sound))
        return { QFileInfo(sound).fileName(), false, QStringLiteral("Allarme in uso: ") + sound };
    // A sound file that is missing falls back to the beep, with the flag set and the text naming
    // the file that was not found.
    return { mailBeep(), true, QStringLiteral("Sostituto del file allarme non trovato: ") + sound };
}

QString soundDialogFolder(const QString &programFolder, const QString &desktopFolder, const QString &sound)
{
    // The file dialog opens in the current sound's folder when that file exists; otherwise in the
    // program's alarms folder if it is a directory, and failing that on the desktop.
    if (sound != mailBeep() && soundAvailable(sound))
        return QFileInfo(sound).absolutePath();
    const QString alarms = QDir(programFolder).filePath(QStringLiteral("alarms"));
    return QFileInfo(alarms).isDir() ? alarms : desktopFolder;
}

} // namespace vellamora::shell
