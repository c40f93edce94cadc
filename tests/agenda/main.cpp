/*
 * Entry point of the agenda test executable: hands the command line and twelve test classes to
 * runTests, with QCoreApplication as the application type.
 */
#include "support/TestMain.h"
#include "tests.h"

#include <QtCore/QCoreApplication>

int main(int argc, char **argv)
{
    return vellamora::test::runTests<QCoreApplication, TestAppointmentRoutines, TestAgendaQuery,
        TestAgendaDifferential, TestAgendaCommand, TestAppointmentList, TestAlarms, TestDayExport,
        TestArchive, TestCalendarHighlight, TestMoonPhase, TestICalendarExport, TestICalendarImport>(argc, argv);
}
