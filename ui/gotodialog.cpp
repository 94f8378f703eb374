#include "gotodialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

namespace {

// Lets the user type a number past the last frame; it is brought down to the last frame
// when the entry is finished, the way the slider bounds any value it is given.
class TFrameNumberSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &Text, int &Pos) const override
    {
        const QValidator::State State = QSpinBox::validate(Text, Pos);
        return (State == QValidator::Invalid && IsPastMaximum(Text)) ? QValidator::Intermediate : State;
    }

    void fixup(QString &Text) const override
    {
        if (IsPastMaximum(Text))
            Text = QString::number(maximum());
        else
            QSpinBox::fixup(Text);
    }

private:
    bool IsPastMaximum(const QString &Text) const
    {
        bool IsNumber = false;
        const qlonglong Number = Text.trimmed().toLongLong(&IsNumber);
        return IsNumber && Number > maximum();
    }
};

} // namespace

TGotoDialog::TGotoDialog(QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName("Dialog");
    resize(200, 90);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(200, 90);
    setMaximumSize(200, 90);

    // Creation order is the focus order: the buttons, then the spin box.
    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setGeometry(10, 50, 171, 32);
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    label = new QLabel(this);
    label->setObjectName("label");
    label->setGeometry(130, 16, 101, 20);

    // The real range is set by Prepare() from the open file each time.
    spinBox = new TFrameNumberSpinBox(this);
    spinBox->setObjectName("spinBox");
    spinBox->setGeometry(10, 10, 111, 28);
    spinBox->setMaximum(100000);
    spinBox->setMinimum(0);

    setWindowTitle(QCoreApplication::translate("Dialog", "Goto frame #"));
    label->setText(QCoreApplication::translate("Dialog", "Of 0"));

    connect(buttonBox, &QDialogButtonBox::accepted, this, &TGotoDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &TGotoDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

void TGotoDialog::Prepare(int CurrentFrame, int LastFrame)
{
    spinBox->setRange(0, std::max(LastFrame, 0));
    spinBox->setValue(CurrentFrame);
    label->setText("Of " + QString::number(LastFrame));
}
