#pragma once

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;
struct StatedParams;

// Asks for the picture parameters of a raw file: width, height, chroma layout, frame rate
// and colours. The owner presets and reads the controls directly.
class TParamDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TParamDialog(QWidget *parent = nullptr);

    QDialogButtonBox *buttonBox;
    QSpinBox *FPSSpinBox;
    QLabel *WidthLabel;
    QLabel *HeightLabel;
    QLabel *FPSLabel;
    QLabel *YUVFormatLabel;
    QComboBox *comboBox;
    QComboBox *WidthComboBox;
    QComboBox *HeightComboBox;
    QLabel *ColoursLabel;
    QComboBox *ColoursComboBox; // its index is the ColourChoice code

    // Sets the controls to what a file states; the others keep their values.
    void ShowStated(const StatedParams &Stated);

public slots:
    // Closes only when both size fields hold a whole number in their validator's range.
    void accept() override;
};
