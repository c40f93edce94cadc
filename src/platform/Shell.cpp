/*
 * Implements DesktopShell's desktop services for a Unix-like system. It opens files and links
 * through QDesktopServices, reads the logon name from the password database, and finds the
 * standard folders. It also writes a launcher entry, dials a number through a tel: URL, reports
 * the screen's colour depth and starts the first program it finds installed.
 */
#include "platform/Shell.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <pwd.h>
#include <unistd.h>

namespace vellamora {

bool DesktopShell::open(const QString &target)
{
    if (target.isEmpty())
        return false;
    // A relative name resolves against the current folder, and a local file that does not exist
    // returns false without asking the desktop.
    const QUrl url = QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

QString DesktopShell::logonName() const
{
    // The password entry of the real user id comes first; the USER variable is read only when that
    // lookup fails.
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString DesktopShell::desktopFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString DesktopShell::autostartFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart");
}

bool DesktopShell::writeDesktopEntry(const QString &path, const QString &program,
                                     const QString &workingFolder)
{
    // The result of mkpath is not checked; if the folder is missing, the open below fails and the
    // call returns false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    // The program path is quoted so that spaces in it stay one Exec argument.
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Vellamora\n"
                                        "Comment=Organizer\nExec=\"")
                         + program + QStringLiteral("\"\nPath=") + workingFolder
                         + QStringLiteral("\nTerminal=false\nCategories=Office;Calendar;\n");
    file.write(text.toUtf8());
    // Success is judged by the file's error state after the write.
    return file.error() == QFileDevice::NoError;
}

QUrl dialUrl(const QString &number)
{
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    // Leading and trailing spaces are dropped; DecodedMode keeps characters such as "+" as given.
    url.setPath(number.trimmed(), QUrl::DecodedMode);
    return url;
}

bool DesktopShell::dial(const QString &number)
{
    return QDesktopServices::openUrl(dialUrl(number));
}

int DesktopShell::colourDepth() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Falls back to 32 when there is no primary screen.
    return screen ? screen->depth() : 32;
}

QString DesktopShell::startFirstInstalled(const QStringList &programs)
{
    // Tries the names in list order, skipping any that is not found or fails to start. It returns
    // the name as given, or empty when none started.
    for (const QString &name : programs) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return name;
    }
    return {};
}

} // namespace vellamora
