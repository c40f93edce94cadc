#pragma once
// What a PDF reader finds in a file: the words of every page with their boxes
// (pdftotext -bbox), positions in millimetres from the paper's top-left corner.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace vellamora::test {

struct PdfWord
{
    QString text;
    double left, top, right, bottom; // mm
};

struct PdfPage
{
    double width, height; // mm
    std::vector<PdfWord> words;
    // The first word equal to `text` at or after word `from`; nullptr when none.
    const PdfWord *find(const QString &text, size_t from = 0) const;
    QStringList texts() const;
};

// Empty when the reader fails; the failure text goes to `error`.
std::vector<PdfPage> readPdfWords(const QString &file, QString *error = nullptr);

// Renders page `page` (1-based) of `file` as a PNG of `dpi` next to it (pdftoppm); returns
// the PNG's path, for looking at a page.
QString pdfPagePicture(const QString &file, int page, int dpi = 60);

} // namespace vellamora::test
