/*
 * Runs the seven test classes of the list suite through runTests, under the program's Application
 * type.
 */
#include "support/TestMain.h"
#include "tests.h"

#include "app/Application.h"

int main(int argc, char **argv)
{
    return vellamora::test::runTests<vellamora::Application, TestListPages, TestEditors, TestListsInWindow,
        TestTodayPage, TestSideCalendar, TestTableMenus, TestIcsInWindow>(argc, argv);
}
