/*
 * Pins down the dialog that asks for a frame number: its state after construction, the range and
 * label that Prepare derives from the current and last frame, and the number left once it closes.
 * The tests read the answer from the spin box itself, after the dialog has gone. Prepare comes
 * before each showing, because it sets the limits and replaces what an earlier entry left behind.
 */
#include "gotodialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

class TGotoDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void constructionState();
    void prepareFitsRangeToFile_data();
    void prepareFitsRangeToFile();
    void acceptedNumberIsReadBack_data();
    void acceptedNumberIsReadBack();
    void cancelledNumberIsOverwrittenByNextPrepare();
};

// Prepare is not called here, so these are the constructor's own values.
void TGotoDialogTest::constructionState()
{
    TGotoDialog Dialog;

    QCOMPARE(Dialog.objectName(), QString("Dialog"));
    QCOMPARE(Dialog.windowTitle(), QString("Goto frame #"));
    QCOMPARE(Dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(Dialog.size(), QSize(200, 90));
    // Equal minimum and maximum sizes keep the user from resizing the dialog. With no layout
    // either, the controls stay at the fixed positions checked below.
    QCOMPARE(Dialog.minimumSize(), QSize(200, 90));
    QCOMPARE(Dialog.maximumSize(), QSize(200, 90));
    QVERIFY(!Dialog.layout());

    QCOMPARE(Dialog.buttonBox->objectName(), QString("buttonBox"));
    QCOMPARE(Dialog.buttonBox->geometry(), QRect(10, 50, 171, 32));
    QCOMPARE(Dialog.buttonBox->orientation(), Qt::Horizontal);
    QCOMPARE(Dialog.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    QCOMPARE(Dialog.label->objectName(), QString("label"));
    QCOMPARE(Dialog.label->geometry(), QRect(130, 16, 101, 20));
    QCOMPARE(Dialog.label->text(), QString("Of 0"));

    QCOMPARE(Dialog.spinBox->objectName(), QString("spinBox"));
    QCOMPARE(Dialog.spinBox->geometry(), QRect(10, 10, 111, 28));
    QCOMPARE(Dialog.spinBox->minimum(), 0);
    QCOMPARE(Dialog.spinBox->value(), 0);
    QVERIFY(Dialog.spinBox->prefix().isEmpty());
    QVERIFY(Dialog.spinBox->suffix().isEmpty());

    // Focus order is creation order: the buttons, then the spin box.
    QWidget *Ok = Dialog.buttonBox->button(QDialogButtonBox::Ok);
    QWidget *Cancel = Dialog.buttonBox->button(QDialogButtonBox::Cancel);
    QList<QWidget *> Order;
    // The focus chain is a ring, so the walk ends back at the dialog. It also passes inner widgets
    // such as the spin box's line edit; these count for the control that holds them, and repeats
    // in a row are dropped.
    for (QWidget *W = Dialog.nextInFocusChain(); W != &Dialog; W = W->nextInFocusChain()) {
        for (QWidget *Control : {Ok, Cancel, static_cast<QWidget *>(Dialog.spinBox)}) {
            if ((W == Control || Control->isAncestorOf(W)) && (Order.isEmpty() || Order.last() != Control))
                Order << Control;
        }
    }
    QCOMPARE(Order, QList<QWidget *>({Ok, Cancel, Dialog.spinBox}));
}

void TGotoDialogTest::prepareFitsRangeToFile_data()
{
    QTest::addColumn<int>("CurrentFrame");
    QTest::addColumn<int>("LastFrame");
    QTest::addColumn<int>("Maximum");
    QTest::addColumn<int>("Value");
    QTest::addColumn<QString>("Label");

    QTest::newRow("middle of 100 frames") << 42 << 99 << 99 << 42 << "Of 99";
    QTest::newRow("first frame") << 0 << 99 << 99 << 0 << "Of 99";
    QTest::newRow("last frame") << 99 << 99 << 99 << 99 << "Of 99";
    QTest::newRow("single frame") << 0 << 0 << 0 << 0 << "Of 0";
    // The range stays at 0 to 0 although the last frame is -1, while the label shows the number as
    // given.
    QTest::newRow("file too small for a frame") << 0 << -1 << 0 << 0 << "Of -1";
    // A spin box stops at 99 by default and clamps a value when it is set, so the maximum has to
    // be raised before 150000 goes in.
    QTest::newRow("past 100000") << 150000 << 200000 << 200000 << 150000 << "Of 200000";
}

// The dialog is never shown: Prepare must have its full effect beforehand.
void TGotoDialogTest::prepareFitsRangeToFile()
{
    QFETCH(int, CurrentFrame);
    QFETCH(int, LastFrame);
    QFETCH(int, Maximum);
    QFETCH(int, Value);
    QFETCH(QString, Label);

    TGotoDialog Dialog;
    Dialog.Prepare(CurrentFrame, LastFrame);

    QCOMPARE(Dialog.spinBox->minimum(), 0);
    QCOMPARE(Dialog.spinBox->maximum(), Maximum);
    QCOMPARE(Dialog.spinBox->value(), Value);
    QCOMPARE(Dialog.label->text(), Label);
}

void TGotoDialogTest::acceptedNumberIsReadBack_data()
{
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<bool>("ClickOk");
    QTest::addColumn<int>("Accepted");

    QTest::newRow("earlier frame") << "7" << false << 7;
    QTest::newRow("frame 0") << "0" << false << 0;
    QTest::newRow("last frame") << "99" << false << 99;
    // A number past the last frame is brought down to the last frame, whether the entry
    // ends with Return or with a click on Ok.
    QTest::newRow("above the last frame") << "500" << false << 99;
    QTest::newRow("above the last frame, Ok clicked") << "500" << true << 99;
    // This number does not fit a 32-bit int, so it also tries text that cannot be converted, not
    // just a value out of range.
    QTest::newRow("far above the last frame") << "99999999999" << false << 99;
}

void TGotoDialogTest::acceptedNumberIsReadBack()
{
    QFETCH(QString, Typed);
    QFETCH(bool, ClickOk);
    QFETCH(int, Accepted);

    TGotoDialog Dialog;
    // Starts at 42, which no row expects, so an entry that was ignored shows up as a wrong value.
    Dialog.Prepare(42, 99);
    // Unlike exec(), open() returns at once, which lets the test go on to type.
    Dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&Dialog));

    Dialog.spinBox->setFocus();
    // With the old number selected, the keys replace 42 instead of adding to its digits.
    Dialog.spinBox->selectAll();
    QTest::keyClicks(Dialog.spinBox, Typed);
    // The two endings take different ways: Return reaches the spin box first, while the click goes
    // straight to the button. Both must leave the corrected number.
    if (ClickOk)
        QTest::mouseClick(Dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    else
        QTest::keyClick(Dialog.spinBox, Qt::Key_Return);

    QVERIFY(!Dialog.isVisible());
    QCOMPARE(Dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Dialog.spinBox->value(), Accepted);
}

// One dialog object is used twice here. Cancelling need not restore the old number, as long as the
// next Prepare does, even when called with the same arguments as before.
void TGotoDialogTest::cancelledNumberIsOverwrittenByNextPrepare()
{
    TGotoDialog Dialog;
    Dialog.Prepare(42, 99);
    Dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
    Dialog.spinBox->selectAll();
    QTest::keyClicks(Dialog.spinBox, "7");
    // Sent to the dialog rather than the spin box, so it closes without the entry being confirmed
    // by Return.
    QTest::keyClick(&Dialog, Qt::Key_Escape);
    QCOMPARE(Dialog.result(), int(QDialog::Rejected));

    Dialog.Prepare(42, 99);
    QCOMPARE(Dialog.spinBox->value(), 42);
}

QTEST_MAIN(TGotoDialogTest)
#include "tst_gotodialog.moc"
