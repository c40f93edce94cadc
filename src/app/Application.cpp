/*
 * Routes every event through a try block. A StoreError, or any std::exception turned into one,
 * goes to the callback set by setErrorReport, or to qWarning while none is set, and the event then
 * counts as not handled.
 */
#include "app/Application.h"

#include "store/StoreError.h"

#include <exception>

namespace vellamora {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) { }

void Application::setErrorReport(std::function<void(const StoreError &)> report)
{
    m_report = std::move(report);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const StoreError &e) {
        report(e);
    } catch (const std::exception &e) {
        // Other exceptions keep only their what() text, read in the local 8-bit encoding.
        report(StoreError(QString::fromLocal8Bit(e.what())));
    }
    return false;
}

void Application::report(const StoreError &error)
{
    if (m_report)
        m_report(error);
    else
        qWarning("%s", qPrintable(error.message()));
}

} // namespace vellamora
