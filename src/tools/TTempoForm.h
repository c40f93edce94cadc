#pragma once
#include "common/ScaledDialog.h"
#include "common/Services.h"

#include <QtGui/QColor>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QTimeEdit;
class QToolButton;

namespace vellamora {

// The colours the calculator is painted in.
struct TempoLook
{
    QColor frame; // the Opzioni section colour
    QColor titleText; // the tab font colour
    QColor focus; // the current page colour, for the picker with the focus
    int scale = 100;
};

// "Calcoli": the days and years between two dates and the time between two times of day.
class TTempoForm : public ScaledDialog
{
    Q_OBJECT
public:
    TTempoForm(const Services &services, const TempoLook &look, QWidget *parent = nullptr);

    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButtonSpiegazioneImpegnoClick();

    QFrame *PanelTitle = nullptr;
    QLabel *LabelTitle = nullptr;
    QGroupBox *GroupBoxDate = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QDateEdit *DateTimePicker2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *lblDays = nullptr;
    QLabel *Label_AnniTrascorsi = nullptr;
    QGroupBox *GroupBoxTime = nullptr;
    QTimeEdit *DateTimePicker3 = nullptr;
    QTimeEdit *DateTimePicker4 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QLabel *lblHours = nullptr;
    QLabel *lblMinutes = nullptr;
    QLabel *lblSeconds = nullptr;
    QLabel *lblMilliseconds = nullptr;
    QFrame *PanelButtons = nullptr;
    QToolButton *SpeedButtonSpiegazioneImpegno = nullptr;
    QToolButton *SpeedButton2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Services m_services;
    TempoLook m_look;
};

} // namespace vellamora
