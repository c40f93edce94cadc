// Moving the window by its title bar, and the keys, wheel turns and focus colours the window handles for all
// its controls.
#include "app/TMainForm.h"
#include "app/TMainFormShared.h"

#include "themes/SectionTabs.h"
#include "themes/TitleBarPicture.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vellamora {

// ---------------------------------------------------------------- moving and sizing

void TMainForm::toggleMaximized()
{
    raise();
    if (isMaximized())
        showNormal();
    else
        showMaximized();
    raise();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWidgetType() && shellEvent(static_cast<QWidget *>(watched), event))
        return true;
    if (watched->isWidgetType() && edgeResizeEvent(static_cast<QWidget *>(watched), event))
        return true;
    if (watched == panel_credit0 && event->type() == QEvent::Resize)
        placeTitlePictures();
    // The title bar, its pictures and its label move the window (except when maximised) and a
    // double click maximises/restores it.
    if (watched != panel_credit0 && watched != panel_credit && watched != Image_barra_sx
        && watched != Image_barra_mid && watched != Image_barra_dx)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_dragging = mouse->button() == Qt::LeftButton && !isMaximized();
        m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragging && (mouse->buttons() & Qt::LeftButton) && !isMaximized())
            move(mouse->globalPosition().toPoint() - m_dragOffset);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            toggleMaximized();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- keys, wheel and field colours

void paintFieldColours(QWidget &field, const QColor &base, const QColor &text)
{
    QList<QWidget *> parts { &field };
    if (qobject_cast<QAbstractSpinBox *>(&field) || qobject_cast<QComboBox *>(&field))
        for (QLineEdit *edit : field.findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            parts << edit;
    for (QWidget *w : parts) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, text);
        w->setPalette(palette);
    }
}

bool TMainForm::shellEvent(QWidget *widget, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::Wheel
        && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    if (widget->window() != this)
        return false;
    switch (type) {
    case QEvent::KeyPress:
        // The window sees keys before its controls: Esc is the exit.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            SpeedButtonEXITClick();
            return true;
        }
        return false;
    case QEvent::KeyRelease:
        if (m_locked && widget != Edit_PSW)
            Edit_PSW->setFocus();
        return false;
    case QEvent::Wheel: {
        // A turn of the wheel is an arrow key for the control with the focus.
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        QWidget *target = QApplication::focusWidget();
        if (delta == 0 || !target || target->window() != this)
            return true;
        const int key = delta < 0 ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Edits and lists take the page colour and the tab font colour while they have the
        // focus, white and black otherwise.
        if (!qobject_cast<QLineEdit *>(widget) && !qobject_cast<QComboBox *>(widget)
            && !qobject_cast<QAbstractSpinBox *>(widget))
            return false;
        const bool entering = type == QEvent::FocusIn;
        // A picker or a combo is painted with the edit field inside it (under the page's
        // style sheet the field does not inherit the control's colours).
        QWidget *field = widget;
        if (QWidget *outer = widget->parentWidget();
            outer && (qobject_cast<QAbstractSpinBox *>(outer) || qobject_cast<QComboBox *>(outer)))
            field = outer;
        paintFieldColours(*field, entering ? fieldColour(*field) : QColor(Qt::white),
            entering ? tabFontColour() : QColor(Qt::black));
        // The agenda's date picker goes back to the colour that tells whether it shows today.
        if (!entering && field == DateTimePickerTODAY)
            colourAgendaDatePicker();
        return false;
    }
    default:
        return false;
    }
}

} // namespace vellamora
