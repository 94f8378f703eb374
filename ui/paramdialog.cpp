#include "paramdialog.h"

#include "colour/colourchoice.h"
#include "stated/filenameparams.h"
#include "base/picturelimits.h"
#include "stated/statedcolours.h"
#include "layout/yuvlayout.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Qt's validator holds a number above the top as intermediate while it has no more
// digits than the top ("99999" for 1..16384); such a number can never become a size, so
// it is refused as it is typed.
class TSizeValidator : public QIntValidator
{
public:
    using QIntValidator::QIntValidator;

    State validate(QString &Input, int &Pos) const override
    {
        const State Result = QIntValidator::validate(Input, Pos);
        bool Ok = false;
        const int Value = Input.toInt(&Ok, 10);
        return Result == Intermediate && Ok && Value > top() ? Invalid : Result;
    }
};

// The edit field may hold an empty text or 0 (the validator lets them pass while the
// user types), and neither is a usable picture size.
bool HoldsSizeInRange(const QComboBox *Combo)
{
    const auto *Validator = static_cast<const QIntValidator *>(Combo->validator());
    bool Ok = false;
    const int Value = Combo->currentText().toInt(&Ok, 10);
    return Ok && Value >= Validator->bottom() && Value <= Validator->top();
}

// A size on the list is chosen from it, so the stored index follows it as when the user
// picks one; any other is typed into the field and leaves the stored index alone.
void ShowSize(QComboBox *Combo, int Size)
{
    const QString Text = QString::number(Size);
    const int Index = Combo->findText(Text);
    if (Index >= 0)
        Combo->setCurrentIndex(Index);
    else
        Combo->setEditText(Text);
}

void SetUpSizeComboBox(QComboBox *Combo, QIntValidator *Validator, const QStringList &Items)
{
    Combo->setEditable(true);
    Combo->setInsertPolicy(QComboBox::InsertAtTop);
    Combo->setMaxCount(32);
    Combo->setValidator(Validator);
    Combo->setDuplicatesEnabled(false);
    Combo->clear();
    Combo->addItems(Items);
}

} // namespace

TParamDialog::TParamDialog(QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName("ParametersDialog");
    setWindowModality(Qt::WindowModal);
    resize(220, 380);
    setMinimumSize(220, 380);
    setMaximumSize(220, 380);

    // Creation order is the focus order: the buttons, width, height, frame rate, layout,
    // colours.
    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setGeometry(10, 330, 191, 32);
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *WidthValidator = new TSizeValidator(1, MaxPictureSide, this);
    auto *HeightValidator = new TSizeValidator(1, MaxPictureSide, this);

    WidthComboBox = new QComboBox(this);
    WidthComboBox->setObjectName("WidthComboBox");
    WidthComboBox->setGeometry(40, 40, 141, 27);
    SetUpSizeComboBox(WidthComboBox, WidthValidator,
                      {"176", "320", "480", "704", "720", "1280", "1920"});

    HeightComboBox = new QComboBox(this);
    HeightComboBox->setObjectName("HeightComboBox");
    HeightComboBox->setGeometry(40, 100, 141, 27);
    SetUpSizeComboBox(HeightComboBox, HeightValidator,
                      {"144", "240", "360", "480", "486", "576", "720", "1080"});

    FPSSpinBox = new QSpinBox(this);
    FPSSpinBox->setObjectName("FPSSpinBox");
    FPSSpinBox->setGeometry(40, 280, 141, 28);
    FPSSpinBox->setMinimum(1);
    FPSSpinBox->setMaximum(1000);

    WidthLabel = new QLabel(this);
    WidthLabel->setObjectName("WidthLabel");
    WidthLabel->setGeometry(40, 20, 62, 18);
    WidthLabel->setFrameShape(QFrame::NoFrame);
    WidthLabel->setLineWidth(0);

    HeightLabel = new QLabel(this);
    HeightLabel->setObjectName("HeightLabel");
    HeightLabel->setGeometry(40, 80, 62, 18);
    HeightLabel->setTextFormat(Qt::RichText);

    FPSLabel = new QLabel(this);
    FPSLabel->setObjectName("FPSLabel");
    FPSLabel->setGeometry(40, 260, 141, 18);

    YUVFormatLabel = new QLabel(this);
    YUVFormatLabel->setObjectName("YUVFormatLabel");
    YUVFormatLabel->setGeometry(40, 140, 111, 18);

    comboBox = new QComboBox(this);
    comboBox->setObjectName("comboBox");
    comboBox->setGeometry(40, 160, 141, 27);
    for (const LayoutInfo &Layout : Layouts)
        comboBox->addItem(QString::fromLatin1(Layout.Name));
    comboBox->setCurrentIndex(0);
    comboBox->setInsertPolicy(QComboBox::NoInsert);

    ColoursLabel = new QLabel(this);
    ColoursLabel->setObjectName("ColoursLabel");
    ColoursLabel->setGeometry(40, 200, 141, 18);

    ColoursComboBox = new QComboBox(this);
    ColoursComboBox->setObjectName("ColoursComboBox");
    ColoursComboBox->setGeometry(40, 220, 141, 27);
    for (const char *Name : ColourChoiceNames)
        ColoursComboBox->addItem(QCoreApplication::translate("ParametersDialog", Name));

    setWindowTitle(QCoreApplication::translate("ParametersDialog", "Parameters"));
    WidthLabel->setText(QCoreApplication::translate("ParametersDialog", "Width"));
    HeightLabel->setText(QCoreApplication::translate("ParametersDialog", "Height"));
    FPSLabel->setText(QCoreApplication::translate("ParametersDialog", "Frames per second"));
    YUVFormatLabel->setText(QCoreApplication::translate("ParametersDialog", "YUV format"));
    ColoursLabel->setText(QCoreApplication::translate("ParametersDialog", "Colours"));

    connect(buttonBox, &QDialogButtonBox::accepted, this, &TParamDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &TParamDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

void TParamDialog::ShowStated(const StatedParams &Stated)
{
    if (Stated.Width)
        ShowSize(WidthComboBox, *Stated.Width);
    if (Stated.Height)
        ShowSize(HeightComboBox, *Stated.Height);
    if (Stated.FPS)
        FPSSpinBox->setValue(*Stated.FPS);
    if (Stated.Format)
        comboBox->setCurrentIndex(*Stated.Format);
    ColoursComboBox->setCurrentIndex(ColoursWithStated(ColoursComboBox->currentIndex(), Stated));
}

void TParamDialog::accept()
{
    // Refusing quietly: the offending field takes the focus with its text selected,
    // ready to be typed over.
    for (QComboBox *Combo : {WidthComboBox, HeightComboBox}) {
        if (!HoldsSizeInRange(Combo)) {
            Combo->setFocus(Qt::OtherFocusReason);
            Combo->lineEdit()->selectAll();
            return;
        }
    }
    QDialog::accept();
}
