// Resizing the borderless main window by dragging its edges and corners: the desktop's own
// resize when the platform offers one, otherwise the window follows the mouse itself. Never
// smaller than the minimum size, never while maximised.
#include "app/ShellRules.h"
#include "app/TMainForm.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>

namespace vellamora {

namespace {

// How close to the window's border (in pixels) a press resizes instead of acting.
constexpr int kResizeBand = 5;

Qt::CursorShape edgeCursor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = (edges & Qt::LeftEdge) == bool(edges & Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

bool TMainForm::edgeResizeEvent(QWidget *widget, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    if (widget->window() != this)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPosition().toPoint();

    if (m_resizeEdges) {
        // A drag by hand in progress: the events of the control under the press are ours.
        if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
            setGeometry(shell::resizedGeometry(m_resizeStart, m_resizeEdges, global - m_resizeOrigin,
                shell::kMinimumSize.expandedTo(minimumSize())));
        else if (type == QEvent::MouseButtonRelease || !(mouse->buttons() & Qt::LeftButton))
            m_resizeEdges = {};
        return true;
    }

    const Qt::Edges edges = isMaximized() || isFullScreen()
        ? Qt::Edges()
        : shell::resizeEdges(mapFromGlobal(global), size(), kResizeBand);
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
        if (edges) {
            setCursor(edgeCursor(edges));
            m_edgeCursor = true;
        } else if (m_edgeCursor) {
            unsetCursor();
            m_edgeCursor = false;
        }
        return false;
    }
    if (type != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton || !edges)
        return false;
    if (windowHandle() && windowHandle()->startSystemResize(edges))
        return true;
    m_resizeEdges = edges;
    m_resizeStart = geometry();
    m_resizeOrigin = global;
    return true;
}

} // namespace vellamora
