/*
 * Runs the listed contact test classes under the application type, passing the command line
 * through.
 */
#include "support/TestMain.h"
#include "tests.h"

#include "app/Application.h"

int main(int argc, char **argv)
{
    return vellamora::test::runTests<vellamora::Application, TestGroups, TestContactList, TestContactsPage,
        TestContactEditor, TestContactCsv, TestContactImport, TestVCard, TestImportWizard>(argc, argv);
}
