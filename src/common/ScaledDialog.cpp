/*
 * Scales a built dialog in place on its first show, and lets borderless dialogs be dragged by
 * chosen panels; it also provides the title-panel builders and whole-window printing. scaleDialog
 * reads sizes before changing them and grows fonts, layout margins, control limits and hand-placed
 * geometry by one factor, then resizes the dialog within the screen. ScaledDialog::showEvent runs
 * it once per dialog. dragByPanels makes the dialog an event filter on its panels, and eventFilter
 * moves the window.
 */
#include "common/ScaledDialog.h"

#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>

#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>

#include "common/NamedControl.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <cmath>
#include <vector>

namespace vellamora {

namespace {

// Nested layouts are searched too, so a control inside a sub-layout counts as laid out.
bool layoutHolds(QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && layoutHolds(item->layout(), widget)))
            return true;
    }
    return false;
}

} // namespace

void scaleDialog(QWidget &dialog, int percent)
{
    // Zero and negative percentages are ignored, just like 100.
    if (percent == 100 || percent <= 0)
        return;
    const double factor = percent / 100.0;
    // Rounds to the nearest pixel: at 125%, 9 becomes 11 and 10 becomes 13, since 12.5 rounds away
    // from zero.
    auto grow = [factor](int value) { return int(std::lround(value * factor)); };
    // A dimension equal to the unset value (0 for a minimum, QWIDGETSIZE_MAX for a maximum) is
    // kept, so an unbounded limit stays unbounded.
    auto growSize = [&grow](QSize size, QSize unset) {
        return QSize(size.width() == unset.width() ? size.width() : grow(size.width()),
            size.height() == unset.height() ? size.height() : grow(size.height()));
    };
    const QSize noMinimum(0, 0);
    const QSize noMaximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The designed size is read before the fonts grow: a size hint read afterwards would
    // already be larger and the dialog would grow twice.
    const QSize designed = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();

    // Fonts: the dialog's own and those of controls that set their own size; the other
    // controls inherit the dialog's. Sizes are read before any is changed.
    struct FontSize
    {
        QWidget *widget;
        qreal points;
        int pixels;
    };
    std::vector<FontSize> fonts;
    QList<QWidget *> widgets = dialog.findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        // Only fonts whose size was set on that control are grown. The rest follow the dialog's
        // font, which is added last.
        if (w->testAttribute(Qt::WA_SetFont) && (w->font().resolveMask() & QFont::SizeResolved))
            fonts.push_back({ w, w->font().pointSizeF(), w->font().pixelSize() });
    }
    fonts.push_back({ &dialog, dialog.font().pointSizeF(), dialog.font().pixelSize() });
    for (const FontSize &f : fonts) {
        QFont font = f.widget->font();
        // pointSizeF is not positive for a font sized in pixels, so exactly one of the two
        // branches applies.
        if (f.points > 0)
            font.setPointSizeF(f.points * factor);
        else if (f.pixels > 0)
            font.setPixelSize(grow(f.pixels));
        f.widget->setFont(font);
    }

    // Layouts: margins and spacing.
    for (QLayout *layout : dialog.findChildren<QLayout *>()) {
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(grow(m.left()), grow(m.top()), grow(m.right()), grow(m.bottom()));
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            // A negative grid spacing becomes 0 here. A plain layout's spacing changes only when
            // it is positive.
            grid->setHorizontalSpacing(grow(std::max(grid->horizontalSpacing(), 0)));
            grid->setVerticalSpacing(grow(std::max(grid->verticalSpacing(), 0)));
        } else if (layout->spacing() > 0) {
            layout->setSpacing(grow(layout->spacing()));
        }
    }

    // Controls: fixed sizes grow; those placed by hand also move.
    for (QWidget *w : std::as_const(widgets)) {
        // Child windows are skipped.
        if (w->isWindow())
            continue;
        w->setMinimumSize(growSize(w->minimumSize(), noMinimum));
        w->setMaximumSize(growSize(w->maximumSize(), noMaximum));
        const QWidget *parent = w->parentWidget();
        // A control counts as placed by hand when its parent has no layout, or the layout does not
        // hold it; only such controls have their position and size multiplied.
        if (parent && !(parent->layout() && layoutHolds(parent->layout(), w))) {
            const QRect r = w->geometry();
            w->setGeometry(grow(r.x()), grow(r.y()), grow(r.width()), grow(r.height()));
        }
    }

    // The dialog itself, around the same centre once it has a place; a dialog not placed
    // yet is centred by its first showing, at its grown size.
    const bool placed = dialog.testAttribute(Qt::WA_Moved);
    // The centre is taken before the resize so that the move below can restore it.
    const QPoint centre = dialog.geometry().center();
    dialog.setMinimumSize(growSize(dialog.minimumSize(), noMinimum));
    dialog.setMaximumSize(growSize(dialog.maximumSize(), noMaximum));
    // Never larger than the screen: what can give way (the notes areas) does.
    QSize grown = growSize(designed, noMinimum);
    if (const QScreen *screen = dialog.screen())
        grown = grown.boundedTo(screen->availableGeometry().size());
    // At 150%, a 400×300 design becomes 600×450, reduced to the screen's available size if larger.
    dialog.resize(grown);
    if (placed)
        dialog.move(centre - dialog.rect().center());
}

ScaledDialog::ScaledDialog(int scalePercent, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_scale(scalePercent)
{
}

void ScaledDialog::showEvent(QShowEvent *event)
{
    // The flag keeps a dialog that is hidden and shown again from growing a second time.
    if (!m_scaled) {
        m_scaled = true;
        scaleDialog(*this, m_scale);
    }
    QDialog::showEvent(event);
}

void ScaledDialog::dragByPanels(std::initializer_list<QWidget *> panels)
{
    for (QWidget *panel : panels)
        panel->installEventFilter(this);
}

bool ScaledDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
    } else if (event->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton)
            move(mouse->globalPosition().toPoint() - m_dragOffset);
    }
    // The events still go on to the panels themselves.
    return QDialog::eventFilter(watched, event);
}

void ScaledDialog::addTitlePanel(
    QBoxLayout &layout, const QString &caption, QFrame *&PanelTitle, QLabel *&LabelTitle)
{
    NAMED(PanelTitle, QFrame, this);
    PanelTitle->setFrameShape(QFrame::StyledPanel);
    auto *titleRow = new QHBoxLayout(PanelTitle);
    NAMED(LabelTitle, QLabel, PanelTitle);
    LabelTitle->setText(caption);
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    LabelTitle->setFont(bold);
    titleRow->addWidget(LabelTitle);
    layout.addWidget(PanelTitle);
}

void ScaledDialog::addTitleLabel(QBoxLayout &layout, const QString &caption, QLabel *&Panel_TitoloForm)
{
    NAMED(Panel_TitoloForm, QLabel, this);
    Panel_TitoloForm->setText(caption);
    Panel_TitoloForm->setAlignment(Qt::AlignCenter);
    // This minimum height grows with the rest of the dialog when it is scaled.
    Panel_TitoloForm->setMinimumHeight(26);
    QFont bold = Panel_TitoloForm->font();
    bold.setBold(true);
    Panel_TitoloForm->setFont(bold);
    layout.addWidget(Panel_TitoloForm);
}

void printWidgetAsShown(QWidget &widget, QPagedPaintDevice &device)
{
    QPainter painter(&device);
    const QRect page = painter.viewport();
    // The 1×1 floor avoids a division by zero for an empty widget.
    const QSize size = widget.size().expandedTo(QSize(1, 1));
    // One factor for both axes keeps the proportions: an 800×600 window on a 4000×6000 page is
    // drawn 5 times larger.
    const double scale = std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
    painter.scale(scale, scale);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

} // namespace vellamora
