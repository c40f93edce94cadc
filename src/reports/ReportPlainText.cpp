/*
 * Draws a note's lines onto a paged device from top to bottom. Each line is wrapped to the device
 * width with QTextLayout, and a new page starts when the next wrapped part would not fit.
 */
#include "reports/ReportPlainText.h"

#include <QtGui/QColor>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

namespace vellamora::reports {

bool printPlainLines(
    QPagedPaintDevice &device, const QStringList &lines, const QFont &font, const QColor &colour)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setPen(colour);
    const double width = device.width();
    const double height = device.height();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double y = 0;
    for (const QString &text : lines) {
        QString line = text;
        // Lines split from CRLF text keep a carriage return, which is dropped here.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // An empty line is laid out as one space so it still takes a line's height.
        QTextLayout layout(line.isEmpty() ? QStringLiteral(" ") : line, font, &device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine())
            part.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine part = layout.lineAt(i);
            // The y > 0 test stops a part taller than a page from starting page after page; such a
            // part is drawn at the top of a new page.
            if (y > 0 && y + part.height() > height) {
                if (!device.newPage())
                    return false;
                y = 0;
            }
            // part.y() is the part's offset inside its own layout, so subtracting it puts each
            // part at the running y.
            part.draw(&painter, QPointF(0, y - part.y()));
            y += part.height();
        }
    }
    return painter.end();
}

} // namespace vellamora::reports
