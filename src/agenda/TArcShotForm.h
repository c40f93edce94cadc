#pragma once
#include "common/ScaledDialog.h"
#include "common/Services.h"

#include <QtGui/QColor>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vellamora {

class Database;

namespace agenda {

class AppointmentListPage;
struct Period;

// What the archive dialog is given by the window.
struct ArcShotContext
{
    Database *db = nullptr;
    // The one-shot list: its period filter gives the dates; it is re-run after a move.
    AppointmentListPage *shotPage = nullptr;
    QColor pageColour; // border, title and button panels, the picker with the focus
    QColor tabFontColour; // the title's text and the "In uso" text
    QColor shotColour; // the one-shot section colour
    bool builtinSquareColours = false; // the theme asks for the built-in section colours
    int scale = 100;
};

// "Deposito impegni giornalieri": moves the one-shot appointments of a period into the
// archive VNshot80 and back.
class TArcShotForm : public ScaledDialog
{
    Q_OBJECT
public:
    TArcShotForm(const Services &services, const ArcShotContext &context, QWidget *parent = nullptr);

    // The counts of both tables and the buttons they allow.
    void refreshCounts();

    void Btn_DepositaClick();
    void Btn_PrelevaClick();
    void Btn_Preleva_TuttiClick();
    void SpeedButtonSpiegazioneImpegnoClick();

    QFrame *Panel_TitoloForm = nullptr;
    QLabel *LabelTitolo = nullptr;
    QToolButton *SpeedButtonSpiegazioneImpegno = nullptr;
    QPlainTextEdit *MemoSuggerimento = nullptr;
    QLabel *LabelTitoloGiornalieri = nullptr;
    QLabel *Label_giornalieri = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label_Archiviati = nullptr;
    QLabel *Label_Totale = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label5 = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QLabel *Label6 = nullptr;
    QDateEdit *DateTimePicker2 = nullptr;
    QFrame *Panel_Bottoni = nullptr;
    QPushButton *Btn_Deposita = nullptr;
    QPushButton *Btn_Preleva = nullptr;
    QPushButton *Btn_Preleva_Tutti = nullptr;
    QToolButton *SpeedButton2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void paintColours();
    void setStartDates();
    Period period() const;
    // Runs one move; on success the one-shot list is re-run and fitted and the counts refreshed.
    void runMove(const std::function<int()> &move);

    Services m_services;
    ArcShotContext m_context;
};

} // namespace agenda
} // namespace vellamora
