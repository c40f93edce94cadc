/*
 * Paints a QImage inside the frame's contents rectangle, centred, either at its natural size or
 * scaled in proportion to fit; setPicture and setStretched repaint. A left press emits clicked,
 * and a double click toggles the stretch.
 */
#include "themes/PictureBox.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace vellamora {

PictureBox::PictureBox(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
}

void PictureBox::setPicture(const QImage &image)
{
    m_image = image;
    update();
}

void PictureBox::setStretched(bool stretched)
{
    m_stretched = stretched;
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    const QRect area = contentsRect();
    QSize size = m_image.size();
    if (m_stretched)
        size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(area.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_stretched);
    painter.setClipRect(area);
    painter.drawImage(target, m_image);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // The press that begins a double click also emits clicked.
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QFrame::mousePressEvent(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    setStretched(!m_stretched);
    QFrame::mouseDoubleClickEvent(event);
}

} // namespace vellamora
