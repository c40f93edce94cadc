#pragma once
#include "common/ScaledDialog.h"
#include "common/Services.h"

class QFrame;
class QLabel;
class QListWidget;
class QToolButton;

namespace vellamora {

class PictureBox;
class ThemeHost;

// "Gestione temi": lists the theme folders with a preview, applies one (with its alarm
// sound), imports a theme folder and rebuilds the built-in theme.
class TThemeForm : public ScaledDialog
{
    Q_OBJECT
public:
    TThemeForm(const Services &services, ThemeHost &host, QWidget *parent = nullptr);

    // Creates the program folder's themes/ when missing; warns when it cannot.
    static void ensureThemesFolder(const Services &services);

    void FileListBoxTemiChange();
    void ListBoxTemiClick();
    void SpeedButtonProvaSoundClick();
    void SpeedButtonUseClick();
    void SpeedButtonAddFolderClick();
    void SpeedButton_RestoreDefaultClick();
    void SpeedButtonSpiegazioneImpegnoClick();
    void SpeedButton1Click();

    // The selected theme's name (the entry without its brackets).
    QString selectedTheme() const;

    QFrame *PanelTitle = nullptr;
    QLabel *LabelTitle = nullptr;
    QListWidget *ListBoxTemi = nullptr;
    QLabel *Panel_TotFolders = nullptr;
    QLabel *Panel_Theme_Name = nullptr;
    PictureBox *Image_preview = nullptr;
    QLabel *Panel_NonDisponibile = nullptr;
    QToolButton *SpeedButtonProvaSound = nullptr;
    QToolButton *SpeedButtonAddFolder = nullptr;
    QToolButton *SpeedButton_RestoreDefault = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QFrame *PanelButtons = nullptr;
    QToolButton *SpeedButtonSpiegazioneImpegno = nullptr;
    QToolButton *SpeedButtonUse = nullptr;
    QToolButton *SpeedButton2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString folderOf(const QString &name) const;
    void selectTheme(const QString &name);

    Services m_services;
    ThemeHost &m_host;
};

} // namespace vellamora
