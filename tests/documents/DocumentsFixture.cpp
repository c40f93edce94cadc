/*
 * Builds the shared test database for the documents tests and turns documents, or RTF files, back
 * into comparable text lines. The constructor opens vmarc.abs in a temporary folder, runs the full
 * schema step with that folder as both the working and the program folder, and inserts the fixture
 * week's appointments. The add helpers insert rows and read back each new row's code. described()
 * maps the styles of the document model to text prefixes. readByUnrtf() runs the external unrtf
 * converter and reads its HTML with QTextDocument to get the same kind of lines from a written
 * file.
 */
#include "DocumentsFixture.h"

#include "store/Schema.h"
#include "support/TestDoubles.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>

namespace vellamora::test {

namespace {

// Takes the appointment by value, sets its start and end times, and returns the changed copy.
Appointment timed(Appointment a, const char *from, const char *to)
{
    withTimes(a, QString::fromLatin1(from), QString::fromLatin1(to));
    return a;
}

} // namespace

DocumentsDatabase::DocumentsDatabase()
{
    db.open(dir.filePath(QStringLiteral("vmarc.abs")));
    // The temporary folder serves as both the working and the program folder, so the whole schema
    // and its default rows exist before any insert.
    schema::ensureSchema(db, { dir.path(), dir.path(), true });
    const Regional &r = italian();
    const QDate mon = monday();
    Appointment dentist = timed(oneShot(QStringLiteral("Dentista"), mon), "09:30", "10:00");
    // The \r\n note is what documents later show as separate note lines.
    dentist.note = QStringLiteral("Portare\r\nla tessera");
    add(dentist);
    add(oneShot(QStringLiteral("Senza orario"), mon));
    // Done on Tuesday.
    Appointment paid = timed(oneShot(QStringLiteral("Bolletta pagata"), mon.addDays(1)), "08:00", "08:30");
    paid.fatto = mon.addDays(1);
    paid.flagfatto = agenda::marker::yes;
    add(paid);
    // Wednesday: a birthday and a suspended appointment.
    add(yearly(QStringLiteral("Compleanno di Anna"), QDate(2000, 12, 9), r));
    Appointment suspended
        = timed(oneShot(QStringLiteral("Riunione sospesa"), mon.addDays(2)), "11:00", "12:00");
    suspended.sospeso = agenda::marker::yes;
    add(suspended);
    // Thursday: the gym every week, the rent every month.
    add(timed(weekly(QStringLiteral("Palestra"), QDate(2026, 11, 5), r), "18:00", "19:00"));
    // The monthly appointment is placed on its day of the month, which is 10.
    add(monthly(QStringLiteral("Affitto"), QDate(2026, 1, 10)));
    // Sunday.
    Appointment lunch = timed(oneShot(QStringLiteral("Pranzo in città"), mon.addDays(6)), "12:30", "14:00");
    lunch.note = QStringLiteral("Prenotato € 40");
    add(lunch);
}

// Inserts the appointment's values and returns the largest codimp, which the tests take as the new
// row's code.
qint64 DocumentsDatabase::add(const Appointment &a)
{
    db.insert(QStringLiteral("VNarc66"), agenda::appointmentValues(a));
    return db.scalar(QStringLiteral("SELECT max(codimp) FROM VNarc66")).toLongLong();
}

qint64 DocumentsDatabase::addContact(const Contact &c)
{
    return contacts::insertContact(db, c);
}

// Stores done as the done or open task flag and returns the largest codtod after the insert.
qint64 DocumentsDatabase::addTask(
    const QString &id, double priority, double percento, bool done, const QString &note)
{
    db.insert(QStringLiteral("VNtod63"),
        { { QStringLiteral("id"), id }, { QStringLiteral("note"), note },
            { QStringLiteral("priority"), priority },
            { QStringLiteral("flag"), done ? notes::kTaskDone : notes::kTaskOpen },
            { QStringLiteral("percento"), percento } });
    return db.scalar(QStringLiteral("SELECT max(codtod) FROM VNtod63")).toLongLong();
}

// Plain lines pass through unchanged, so blank paragraphs come out as empty strings that expected
// lists write as QString().
QStringList described(const reports::Document &document)
{
    QStringList lines;
    for (const reports::DocumentLine &line : document.lines()) {
        switch (line.style) {
        case reports::LineStyle::Title:
            lines << QStringLiteral("= ") + line.text;
            break;
        case reports::LineStyle::Heading:
            lines << QStringLiteral("# ") + line.text;
            break;
        case reports::LineStyle::Note:
            lines << QStringLiteral("~ ") + line.text;
            break;
        case reports::LineStyle::Plain:
            lines << line.text;
            break;
        }
    }
    return lines;
}

QStringList blanksCollapsed(QStringList lines)
{
    // Runs of two or more blanks become one. The expression is static, so it is compiled only
    // once.
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    for (QString &line : lines)
        line.replace(blanks, QStringLiteral(" "));
    return lines;
}

QStringList readByUnrtf(const QString &path)
{
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), { QStringLiteral("--html"), QStringLiteral("--nopict"), path });
    // unrtf gets 20 seconds to finish. On a timeout or a non-zero exit the test is failed and an
    // empty list returned, so any later comparison fails as well.
    if (!unrtf.waitForFinished(20000) || unrtf.exitCode() != 0) {
        QTest::qFail("unrtf could not read the file (is the unrtf package installed?)", __FILE__, __LINE__);
        return {};
    }
    // unrtf ends each paragraph with a line break (<br>) and puts its own newlines between
    // tags; the blanks of the text are kept as they are.
    QString text = QString::fromUtf8(unrtf.readAllStandardOutput());
    // unrtf's own newlines only separate tags. Removing them keeps them from being read as text.
    text.remove(QLatin1Char('\n'));
    QTextDocument html;
    // pre-wrap stops QTextDocument from collapsing the blanks that remain in the HTML a second
    // time.
    html.setDefaultStyleSheet(QStringLiteral("body { white-space: pre-wrap; }"));
    html.setHtml(text);
    QStringList lines;
    for (QTextBlock block = html.begin(); block.isValid(); block = block.next()) {
        const bool centred = block.blockFormat().alignment().testFlag(Qt::AlignHCenter);
        // Each <br> arrives as a LineSeparator inside one block. The part after the last separator
        // is always empty and is dropped.
        QStringList parts = block.text().split(QChar::LineSeparator);
        parts.removeLast(); // after the break that ends the block's last paragraph
        int position = block.position();
        for (const QString &part : parts) {
            QTextCursor cursor(&html);
            // charFormat() gives the format of the character before the cursor, so one position is
            // added to read the part's first character. An empty part has no characters, so it
            // reads at its start.
            cursor.setPosition(position + (part.isEmpty() ? 0 : 1));
            const QTextCharFormat format = cursor.charFormat();
            QString marked = part;
            // Italic is tested before bold, so a line that is both gets the note prefix.
            if (format.fontItalic())
                marked = QStringLiteral("~ ") + part;
            else if (format.fontWeight() >= QFont::Bold)
                marked = QStringLiteral("# ") + part;
            if (centred)
                marked += QStringLiteral("|c");
            lines << marked;
            // Moves past the part and its separator to the start of the next part.
            position += int(part.size()) + 1;
        }
    }
    return lines;
}

} // namespace vellamora::test
