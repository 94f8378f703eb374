// The parameters dialog's size fields under any typing: the input is a stream of keys sent
// to the width and height fields as a user's keyboard would send them, through the fields'
// validators, then Ok is clicked. The dialog must accept exactly when both fields hold a
// whole number in 1..MaxPictureSide, whether Ok or Return (mid-stream) asks it to.
//
// Input: each byte below 0x20 (and 0x7f) is an editing key or a switch of field, see
// EditingKey; each run of other bytes is text, typed as one key per character of its UTF-8.

#include "fuzz_input.h"

#include "paramdialog.h"
#include "base/picturelimits.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <cstdint>
#include <cstdlib>

namespace {

// Digits only, with an optional plus sign, as a whole number may be typed.
bool HoldsWholeSize(const QComboBox *Combo)
{
    static const QRegularExpression Whole(QStringLiteral("^\\+?[0-9]+$"));
    const QString Text = Combo->currentText();
    if (!Whole.match(Text).hasMatch())
        return false;
    bool Ok = false;
    const int Value = Text.toInt(&Ok, 10);
    return Ok && Value >= 1 && Value <= MaxPictureSide;
}

bool BothHoldSizes(const TParamDialog &Dialog)
{
    return HoldsWholeSize(Dialog.WidthComboBox) && HoldsWholeSize(Dialog.HeightComboBox);
}

struct Key {
    Qt::Key Code;
    Qt::KeyboardModifiers Modifiers;
};

// The keys that edit a field, by control byte; 0 switches between the fields.
bool EditingKey(uint8_t Byte, Key &K)
{
    switch (Byte) {
    case 0x01: K = {Qt::Key_Home, Qt::NoModifier}; return true;
    case 0x02: K = {Qt::Key_Left, Qt::NoModifier}; return true;
    case 0x03: K = {Qt::Key_Left, Qt::ShiftModifier}; return true;
    case 0x05: K = {Qt::Key_End, Qt::NoModifier}; return true;
    case 0x06: K = {Qt::Key_Right, Qt::NoModifier}; return true;
    case 0x08: K = {Qt::Key_Backspace, Qt::NoModifier}; return true;
    case 0x0b: K = {Qt::Key_A, Qt::ControlModifier}; return true; // select all
    case 0x0d: K = {Qt::Key_Return, Qt::NoModifier}; return true;
    case 0x0e: K = {Qt::Key_Down, Qt::NoModifier}; return true;    // next item of the list
    case 0x10: K = {Qt::Key_Up, Qt::NoModifier}; return true;      // previous item
    case 0x1a: K = {Qt::Key_Z, Qt::ControlModifier}; return true;  // undo
    case 0x7f: K = {Qt::Key_Delete, Qt::NoModifier}; return true;
    default: return false;
    }
}

void TypeText(QWidget *Field, const QString &Text)
{
    for (const uint Character : Text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, Field, Qt::Key_unknown, QString::fromUcs4(reinterpret_cast<const char32_t *>(&Character), 1),
                            Qt::NoModifier);
}

void QuietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    // Kept to the end and never destroyed: Qt's own exit-time cleanup must not run after it.
    static QApplication *App = new QApplication(*argc, *argv);
    (void)App;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    TParamDialog Dialog;
    // Whenever the dialog closes as accepted, from Ok or from Return, both sizes are whole.
    QObject::connect(&Dialog, &QDialog::accepted, [&Dialog] { FUZZ_CHECK(BothHoldSizes(Dialog)); });
    // Shown, so Return reaches the default button as it does for a user, but never painted.
    Dialog.setAttribute(Qt::WA_DontShowOnScreen);
    Dialog.show();

    QComboBox *Fields[2] = {Dialog.WidthComboBox, Dialog.HeightComboBox};
    int Field = 0;
    size_t Pos = 0;
    while (Pos < Size) {
        const uint8_t Byte = Data[Pos];
        Key K;
        if (Byte == 0) {
            Field = 1 - Field;
            ++Pos;
        } else if (EditingKey(Byte, K)) {
            QTest::keyClick(Fields[Field]->lineEdit(), K.Code, K.Modifiers);
            ++Pos;
        } else {
            const size_t Start = Pos;
            while (Pos < Size && Data[Pos] >= 0x20 && Data[Pos] != 0x7f)
                ++Pos;
            if (Pos == Start) {
                ++Pos; // a control byte with no key: skipped
                continue;
            }
            TypeText(Fields[Field]->lineEdit(), QString::fromUtf8(reinterpret_cast<const char *>(Data + Start), qsizetype(Pos - Start)));
        }
    }

    const bool Whole = BothHoldSizes(Dialog);
    Dialog.setResult(QDialog::Rejected);
    Dialog.show();
    Dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    FUZZ_CHECK((Dialog.result() == QDialog::Accepted) == Whole);
    if (Whole) {
        for (const QComboBox *Combo : Fields) {
            const int Value = Combo->currentText().toInt();
            FUZZ_CHECK(Value >= 1 && Value <= MaxPictureSide);
        }
    }
    return 0;
}
