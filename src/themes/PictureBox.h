#pragma once
#include <QtGui/QImage>
#include <QtWidgets/QFrame>

namespace vellamora {

// A picture shown centred at its natural size, or stretched in proportion to fill the
// box; a double click switches between the two.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    void setPicture(const QImage &image);
    QImage picture() const { return m_image; }
    void setStretched(bool stretched);
    bool stretched() const { return m_stretched; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    bool m_stretched = false;
};

} // namespace vellamora
