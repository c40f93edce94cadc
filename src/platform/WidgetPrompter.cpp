#include "platform/WidgetPrompter.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>

namespace vellamora {

namespace {

// The texts use a lone carriage return as line break; Qt wants a line feed.
QString displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int showBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(
        icon, caption.isEmpty() ? Prompter::caption() : caption, displayText(text), buttons, parent);
    return box.exec();
}

} // namespace

QWidget *WidgetPrompter::owner() const
{
    // A box parented to the window that is active when it is raised stays above it; one
    // parented to the main window would open behind an open add or modify dialog.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return m_parent;
}

bool WidgetPrompter::question(const QString &text)
{
    return showBox(owner(), QMessageBox::Question, {}, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

bool WidgetPrompter::warningQuestion(const QString &text)
{
    return showBox(owner(), QMessageBox::Warning, {}, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void WidgetPrompter::warning(const QString &text)
{
    showBox(owner(), QMessageBox::Warning, {}, text, QMessageBox::Ok);
}

void WidgetPrompter::information(const QString &text, const QString &caption)
{
    showBox(owner(), QMessageBox::Information, caption, text, QMessageBox::Ok);
}

void WidgetPrompter::plain(const QString &text)
{
    showBox(owner(), QMessageBox::NoIcon, {}, text, QMessageBox::Ok);
}

void WidgetPrompter::errorReport(const QString &text)
{
    showBox(owner(), QMessageBox::Critical, {}, text, QMessageBox::Ok);
}

std::optional<QString> WidgetPrompter::inputBox(
    const QString &caption, const QString &prompt, const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace vellamora
