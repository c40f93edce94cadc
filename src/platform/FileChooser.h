#pragma once
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <optional>

namespace vellamora {

// The file, folder, colour and font dialogs. Each returns nothing when cancelled.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual std::optional<QString> openFile(const QString &caption, const QString &folder,
                                            const QString &filter) = 0;
    virtual std::optional<QString> saveFile(const QString &caption, const QString &suggestedPath,
                                            const QString &filter) = 0;
    // A save dialog that offers several file types (Qt filters, `suffixes` their default
    // extensions): choosing a type in it switches the default extension, and the dialog asks
    // before an existing file is replaced. Gives the path and the index of the type chosen.
    struct TypedPath
    {
        QString path;
        int type = 0;
    };
    virtual std::optional<TypedPath> saveTypedFile(const QString &caption, const QString &suggestedPath,
        const QStringList &types, const QStringList &suffixes, int initialType)
    {
        // Without a dialog of its own, the type is the one whose extension the path has.
        const auto path = saveFile(caption, suggestedPath, types.join(QStringLiteral(";;")));
        if (!path)
            return std::nullopt;
        const qsizetype type = suffixes.indexOf(QFileInfo(*path).suffix().toLower());
        return TypedPath { *path, type < 0 ? initialType : int(type) };
    }
    virtual std::optional<QString> folder(const QString &caption, const QString &start) = 0;
    virtual std::optional<QColor> colour(const QColor &initial) = 0;
    virtual std::optional<QFont> font(const QFont &initial) = 0;
};

} // namespace vellamora
