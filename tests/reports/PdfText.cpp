/*
 * Reads a PDF back through the pdftotext and pdftoppm command-line tools. readPdfWords turns the
 * XML of pdftotext -bbox into pages of words with boxes converted from points to millimetres.
 * pdfPagePicture renders one page to a PNG beside the file, and the PdfPage lookups scan words in
 * reading order.
 */
#include "PdfText.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QXmlStreamReader>

namespace vellamora::test {

namespace {
// A point is 1/72 inch, so 595.3 pt of A4 width becomes 210 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;
}

const PdfWord *PdfPage::find(const QString &text, size_t from) const
{
    for (size_t i = from; i < words.size(); ++i)
        if (words[i].text == text)
            return &words[i];
    return nullptr;
}

QStringList PdfPage::texts() const
{
    QStringList all;
    for (const PdfWord &w : words)
        all.append(w.text);
    return all;
}

std::vector<PdfPage> readPdfWords(const QString &file, QString *error)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), file, QStringLiteral("-") });
    // A failed start, a run over 60 seconds or a non-zero exit returns no pages, with standard
    // error and the process error text joined into `error`.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(reader.readAllStandardError()) + reader.errorString();
        return {};
    }
    std::vector<PdfPage> pages;
    QXmlStreamReader xml(reader.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        auto mm = [&a](const char *name) { return a.value(QLatin1String(name)).toDouble() * kMmPerPoint; };
        // Words seen before any page element are dropped because there is no page to hold them.
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({ mm("width"), mm("height"), {} });
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            // The box is read before readElementText moves the reader past the word.
            PdfWord w { {}, mm("xMin"), mm("yMin"), mm("xMax"), mm("yMax") };
            w.text = xml.readElementText();
            pages.back().words.push_back(w);
        }
    }
    // On a parse error the pages read so far are still returned.
    if (xml.hasError() && error)
        *error = xml.errorString();
    return pages;
}

QString pdfPagePicture(const QString &file, int page, int dpi)
{
    const QFileInfo info(file);
    // For out3.pdf page 2 the root is out3-p2, and -singlefile makes pdftoppm write out3-p2.png
    // without adding its own page suffix.
    const QString root = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral("-p") + QString::number(page);
    QProcess::execute(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
            QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
            file, root });
    return root + QStringLiteral(".png");
}

} // namespace vellamora::test
