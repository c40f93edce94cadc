/*
 * Checks that each kind of box shown through WidgetPrompter is parented to the open
 * application-modal dialog, or to the main window when no dialog is open. An application-wide
 * event filter catches each box as it is shown, records its parent and rejects it, so the blocking
 * prompter call returns.
 */
#include "tests.h"

#include "platform/WidgetPrompter.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <functional>

using namespace vellamora;

namespace {

// Calls `seen` for every dialog that is shown.
class BoxWatcher : public QObject
{
public:
    explicit BoxWatcher(std::function<void(QDialog *)> seen) : m_seen(std::move(seen)) { }
    // Returns false so the Show event still reaches the dialog.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<QDialog *>(watched))
                m_seen(box);
        return false;
    }

private:
    std::function<void(QDialog *)> m_seen;
};

} // namespace

void TestMessages::raisedAboveTheOpenDialog_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dialogOpen");
    for (const char *kind :
        { "question", "warningQuestion", "warning", "information", "plain", "error", "input" })
        QTest::newRow(kind) << QString::fromLatin1(kind) << true;
    QTest::newRow("warning, no dialog") << QStringLiteral("warning") << false;
}

void TestMessages::raisedAboveTheOpenDialog()
{
    QFETCH(QString, kind);
    QFETCH(bool, dialogOpen);
    QWidget window;
    window.setObjectName(QStringLiteral("TMainForm"));
    window.show();
    WidgetPrompter prompter(&window);
    QDialog dialog(&window);
    dialog.setObjectName(QStringLiteral("TAggShotForm"));
    if (dialogOpen) {
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
    }
    // The box is caught as it shows (its own event loop may not run here) and closed.
    QWidget *owner = nullptr;
    // Only the first box other than the test's own dialog is recorded.
    bool boxSeen = false;
    BoxWatcher watcher([&](QDialog *box) {
        if (box == &dialog || boxSeen)
            return;
        boxSeen = true;
        owner = box->parentWidget();
        // Rejected from the event loop once the box is fully shown, which ends the box's own loop
        // and lets the prompter call return.
        QTimer::singleShot(0, box, &QDialog::reject);
    });
    qApp->installEventFilter(&watcher);
    const QString text = QStringLiteral("Orario non valido");
    if (kind == QLatin1String("question"))
        prompter.question(text);
    else if (kind == QLatin1String("warningQuestion"))
        prompter.warningQuestion(text);
    else if (kind == QLatin1String("warning"))
        prompter.warning(text);
    else if (kind == QLatin1String("information"))
        prompter.information(text);
    else if (kind == QLatin1String("plain"))
        prompter.plain(text);
    else if (kind == QLatin1String("error"))
        prompter.errorReport(text);
    else
        prompter.inputBox(QStringLiteral("Vellamora"), text, QString());
    qApp->removeEventFilter(&watcher);
    QVERIFY(boxSeen);
    QWidget *expected = dialogOpen ? static_cast<QWidget *>(&dialog) : &window;
    QCOMPARE(owner ? owner->objectName() : QString(), expected->objectName());
}
