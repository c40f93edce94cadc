/*
 * Implements the file, folder, colour and font dialogs with Qt's own dialogs, each shown over
 * m_parent. Every call turns a cancel into an empty optional. The static file and folder dialogs
 * report a cancel as an empty path, which chosen() catches. The colour dialog reports it as an
 * invalid colour, and the font dialog through its ok flag. saveTypedFile builds its own dialog
 * object so it can follow the type the user picks and switch the default extension to match.
 */
#include "platform/DialogFileChooser.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>

namespace vellamora {

namespace {
// An empty path is how the static Qt file and folder dialogs report a cancel, so it becomes
// nullopt.
std::optional<QString> chosen(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
} // namespace

std::optional<QString> DialogFileChooser::openFile(
    const QString &caption, const QString &folder, const QString &filter)
{
    return chosen(QFileDialog::getOpenFileName(m_parent, caption, folder, filter));
}

std::optional<QString> DialogFileChooser::saveFile(
    const QString &caption, const QString &suggestedPath, const QString &filter)
{
    // The program asks its own overwrite question, so the dialog must not.
    return chosen(QFileDialog::getSaveFileName(
        m_parent, caption, suggestedPath, filter, nullptr, QFileDialog::DontConfirmOverwrite));
}

std::optional<FileChooser::TypedPath> DialogFileChooser::saveTypedFile(const QString &caption,
    const QString &suggestedPath, const QStringList &types, const QStringList &suffixes, int initialType)
{
    QFileDialog dialog(m_parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suggested path is a folder and a file name to start with.
    if (!suggestedPath.isEmpty()) {
        const QFileInfo suggested(suggestedPath);
        dialog.setDirectory(suggested.absolutePath());
        dialog.selectFile(suggested.fileName());
    }
    dialog.setNameFilters(types);
    // Keeps the starting type within the list: with three types, 5 becomes 2 and -1 becomes 0.
    const int initial = qBound(0, initialType, int(types.size()) - 1);
    dialog.selectNameFilter(types.value(initial));
    dialog.setDefaultSuffix(suffixes.value(initial));
    // The lambda holds dialog, types and suffixes by reference; all of them outlive exec(). A
    // filter that is not in types gives index -1, and value(-1) returns an empty suffix.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&](const QString &filter) { dialog.setDefaultSuffix(suffixes.value(types.indexOf(filter))); });
    // The overwrite flag is not set here, so this dialog asks before an existing file is replaced.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // If the filter the user chose is not among types, the reported type falls back to the clamped
    // starting one.
    const int type = int(types.indexOf(dialog.selectedNameFilter()));
    return TypedPath { dialog.selectedFiles().constFirst(), type < 0 ? initial : type };
}

std::optional<QString> DialogFileChooser::folder(const QString &caption, const QString &start)
{
    return chosen(QFileDialog::getExistingDirectory(m_parent, caption, start));
}

std::optional<QColor> DialogFileChooser::colour(const QColor &initial)
{
    const QColor colour = QColorDialog::getColor(initial, m_parent);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QFont> DialogFileChooser::font(const QFont &initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, m_parent);
    if (!ok)
        return std::nullopt;
    return font;
}

} // namespace vellamora
