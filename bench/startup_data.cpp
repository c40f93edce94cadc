// Prepares a working folder for timing the program's start-up: vmarc.abs with a generated
// appointment table (the "decade" mix by default) and every other table with its defaults,
// so the program starts on it as on a user's database (no creation report).
// Usage: vellamora-startup-data <working folder> [count] [decade|stress]
#include "AgendaGenerator.h"

#include "store/Database.h"
#include "store/Schema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdio>

using namespace vellamora;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: vellamora-startup-data <working folder> [count] [decade|stress]\n");
        return 2;
    }
    const QString folder = QDir(args.at(0)).absolutePath();
    const int count = args.size() > 1 ? args.at(1).toInt() : 100'000;
    const bench::Mix mix
        = args.size() > 2 && args.at(2) == QLatin1String("stress") ? bench::Mix::Stress : bench::Mix::Decade;
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("vmarc.abs"));
    const QString partial = file + QStringLiteral(".part");
    try {
        bench::generateAppointments(partial, mix, count);
        {
            Database db;
            db.open(partial);
            // As after a first start: the other tables with their defaults, no notice pending.
            schema::ensureSchema(db, { folder, QCoreApplication::applicationDirPath(), false });
        }
        QFile::remove(file);
        if (!QFile::rename(partial, file))
            throw StoreError(QStringLiteral("cannot rename ") + partial);
    } catch (const StoreError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    std::printf("%s: %d appointments (%s)\n", qPrintable(file), count, qPrintable(bench::mixName(mix)));
    return 0;
}
