#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

// Asks for the number of the frame to show. Frame numbers count from 0.
class TGotoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TGotoDialog(QWidget *parent = nullptr);

    // Refills the dialog before it is shown: the spin box offers 0 to LastFrame and
    // starts on CurrentFrame. LastFrame is -1 for a file too small to hold one frame.
    void Prepare(int CurrentFrame, int LastFrame);

    QDialogButtonBox *buttonBox;
    QLabel *label;
    QSpinBox *spinBox;
};
