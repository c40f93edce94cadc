/*
 * Runs the core test classes listed as template arguments in a single QCoreApplication-based
 * binary through the runTests helper.
 */
#include "support/TestMain.h"
#include "tests.h"

#include <QtCore/QCoreApplication>

int main(int argc, char **argv)
{
    return vellamora::test::runTests<QCoreApplication, TestDatePicture, TestStore, TestSchema,
        TestWorkingFolder, TestHandOver, TestSettingsStore, TestShellRules, TestPlatform, TestElapsedTime,
        TestRestore, TestBackup>(argc, argv);
}
