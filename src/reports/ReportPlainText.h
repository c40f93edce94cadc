#pragma once
// A note printed as plain lines: no header, footer or page number.
#include <QtCore/QStringList>

class QColor;
class QFont;
class QPagedPaintDevice;

namespace vellamora::reports {

// Prints `lines` one under the other in `font` and `colour`, starting a new page when one is
// full. A line wider than the page goes on over the next printed lines instead of being cut
// at the paper's edge. False when the device cannot be drawn on.
bool printPlainLines(
    QPagedPaintDevice &device, const QStringList &lines, const QFont &font, const QColor &colour);

} // namespace vellamora::reports
