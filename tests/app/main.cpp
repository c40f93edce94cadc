/*
 * Hands the program's Application type and the eleven test classes of tests.h to runTests and
 * returns its result.
 */
#include "support/TestMain.h"
#include "tests.h"

#include "app/Application.h"

int main(int argc, char **argv)
{
    return vellamora::test::runTests<vellamora::Application, TestMainForm, TestTwoInstances, TestOptions,
        TestWindowShell, TestThemes, TestAlarmCenter, TestThemeChooser, TestThemeEditor, TestTimeCalculator,
        TestMessages, TestArchives>(argc, argv);
}
