#pragma once
#include <QtCore/QObject>

// The group mechanism of the three sections, core and bar.
class TestGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadEnsureRemove_data();
    void loadEnsureRemove();
    void barAddAndRemove_data();
    void barAddAndRemove();
    void barRemembersPickedGroup_data();
    void barRemembersPickedGroup();
    void perSectionDifferences();
};
