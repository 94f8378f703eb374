/*
 * Checks the parameters dialog from its freshly built state to the way it closes. The first tests
 * pin its texts, lists, geometry and focus order without showing it; the later ones type into the
 * size combos and press Return, Escape or a button. A typed size passes two gates: the validator
 * drops keys that can't lead to a valid number, and accepting the dialog refuses what is still
 * incomplete, such as an empty field or zero. Each test builds its own dialog, so nothing carries
 * over between them.
 */
#include "paramdialog.h"

#include "colour/colourchoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// Types Text into a size combo as the user would: the keys go to the combo, which
// hands them to its edit field and so through the validator and the inline completer.
void TypeInto(QComboBox *Combo, const QString &Text)
{
    // Clearing first matters twice: the keys would otherwise be added to the current size, and an
    // empty Text is how a test leaves the field blank.
    Combo->lineEdit()->clear();
    QTest::keyClicks(Combo, Text);
}

QStringList Items(const QComboBox *Combo)
{
    QStringList List;
    for (int i = 0; i < Combo->count(); ++i)
        List << Combo->itemText(i);
    return List;
}

// open() returns at once, unlike exec(), so the test can go on to send input. A failed QVERIFY in
// here leaves only this helper, not the test that called it.
void OpenAndWait(TParamDialog &Dialog)
{
    Dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&Dialog));
}

} // namespace

// Each test reaches the dialog's child widgets directly, by member or by object name, so renaming
// one of them breaks tests here.
class TParamDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void constructionState();
    void childGeometry_data();
    void childGeometry();
    void controlsFitTheDialogApart();
    void focusOrderFollowsCreation();
    void validatorFiltersTyping_data();
    void validatorFiltersTyping();
    void returnInsertsTypedSizeAtTop();
    void returnSelectsExistingSizeInsteadOfDuplicating();
    void returnAddsNothingOnceListIsFull();
    void okAcceptsOnlyWholeSizesInRange_data();
    void okAcceptsOnlyWholeSizesInRange();
    void returnWithZeroSizeKeepsDialogOpen();
    void cancelAndEscapeRejectKeepingEdits_data();
    void cancelAndEscapeRejectKeepingEdits();
};

void TParamDialogTest::constructionState()
{
    TParamDialog Dialog;

    QCOMPARE(Dialog.objectName(), QString("ParametersDialog"));
    QCOMPARE(Dialog.windowTitle(), QString("Parameters"));
    QCOMPARE(Dialog.windowModality(), Qt::WindowModal);
    // Size, minimum and maximum are equal, so the user can't resize the dialog. With no layout
    // either, the controls stay at the fixed places that childGeometry checks.
    QCOMPARE(Dialog.size(), QSize(220, 380));
    QCOMPARE(Dialog.minimumSize(), QSize(220, 380));
    QCOMPARE(Dialog.maximumSize(), QSize(220, 380));
    QVERIFY(!Dialog.layout());

    QCOMPARE(Dialog.WidthLabel->text(), QString("Width"));
    QCOMPARE(Dialog.WidthLabel->frameShape(), QFrame::NoFrame);
    QCOMPARE(Dialog.WidthLabel->lineWidth(), 0);
    QCOMPARE(Dialog.HeightLabel->text(), QString("Height"));
    QCOMPARE(Dialog.HeightLabel->textFormat(), Qt::RichText);
    QCOMPARE(Dialog.FPSLabel->text(), QString("Frames per second"));
    QCOMPARE(Dialog.YUVFormatLabel->text(), QString("YUV format"));
    QCOMPARE(Dialog.ColoursLabel->text(), QString("Colours"));

    // Later tests rely on these lists: 7 widths, 8 heights, and "720" at index 6 of the heights.
    const QList<QPair<QComboBox *, QStringList>> SizeCombos = {
        {Dialog.WidthComboBox, {"176", "320", "480", "704", "720", "1280", "1920"}},
        {Dialog.HeightComboBox, {"144", "240", "360", "480", "486", "576", "720", "1080"}},
    };
    for (const auto &[Combo, ExpectedItems] : SizeCombos) {
        QVERIFY(Combo->isEditable());
        // Together these three settings decide what Return does with a typed size: it goes in at
        // index 0, unless it is already listed or the list holds 32 entries.
        QCOMPARE(Combo->insertPolicy(), QComboBox::InsertAtTop);
        QCOMPARE(Combo->maxCount(), 32);
        QVERIFY(!Combo->duplicatesEnabled());
        QCOMPARE(Items(Combo), ExpectedItems);
        QCOMPARE(Combo->currentIndex(), 0);
        QCOMPARE(Combo->currentText(), ExpectedItems.first());
    }

    // The validators are the dialog's own children and govern the edit fields.
    const auto *WidthValidator = qobject_cast<const QIntValidator *>(Dialog.WidthComboBox->validator());
    const auto *HeightValidator = qobject_cast<const QIntValidator *>(Dialog.HeightComboBox->validator());
    QVERIFY(WidthValidator && HeightValidator);
    QCOMPARE(WidthValidator->parent(), &Dialog);
    QCOMPARE(HeightValidator->parent(), &Dialog);
    // The lower bound of 1 makes zero incomplete rather than valid, which is why it can be typed
    // but not accepted.
    QCOMPARE(qMakePair(WidthValidator->bottom(), WidthValidator->top()), qMakePair(1, 16384));
    QCOMPARE(qMakePair(HeightValidator->bottom(), HeightValidator->top()), qMakePair(1, 16384));
    // Exactly two means one validator for each size combo and no stray third one.
    QCOMPARE(Dialog.findChildren<QIntValidator *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);

    // The format can only be picked, not typed, so its index is always that of a listed entry or
    // -1 when none is selected.
    QVERIFY(!Dialog.comboBox->isEditable());
    QCOMPARE(Dialog.comboBox->insertPolicy(), QComboBox::NoInsert);
    // The first three keep their stored indexes; the others are appended.
    QCOMPARE(Items(Dialog.comboBox),
             QStringList({"YUV 420", "YUV 422", "YUV 444", "YUV 420 10-bit", "YUV 422 10-bit", "YUV 444 10-bit",
                          "NV12", "NV21", "YUYV", "UYVY", "YUV 400",
                          "YUV 420 12-bit", "YUV 422 12-bit", "YUV 444 12-bit", "YUV 420 14-bit", "YUV 422 14-bit",
                          "YUV 444 14-bit", "YUV 420 16-bit", "YUV 422 16-bit", "YUV 444 16-bit",
                          "YUV 420 10-bit BE", "YUV 422 10-bit BE", "YUV 444 10-bit BE", "YUV 411", "YUV 440",
                          "YUVA 444", "YV12", "YV16", "NV16", "NV24", "P010", "P016", "v210", "YUV 400 10-bit",
                          "YUV 400 12-bit", "YUV 400 16-bit", "RGB24", "BGR24", "RGBA", "BGRA", "ARGB", "ABGR",
                          "GBR planar", "GBR planar 10-bit"}));
    // Index 0 is "YUV 420".
    QCOMPARE(Dialog.comboBox->currentIndex(), 0);

    // The index is the code the frame source takes and the settings store.
    QVERIFY(!Dialog.ColoursComboBox->isEditable());
    QCOMPARE(Items(Dialog.ColoursComboBox),
             QStringList({"BT.601 full (classic)", "BT.601 limited", "BT.601 full", "BT.709 limited",
                          "BT.709 full", "BT.2020 limited", "BT.2020 full"}));
    // Compared with the named constant, so the entry chosen at the start and the code for the
    // classic colours can't drift apart unnoticed.
    QCOMPARE(Dialog.ColoursComboBox->currentIndex(), int(ClassicColours));

    QCOMPARE(Dialog.FPSSpinBox->minimum(), 1);
    QCOMPARE(Dialog.FPSSpinBox->maximum(), 1000);
    // The spin box starts at its minimum, so a rate of 0 can't come out of an untouched dialog.
    QCOMPARE(Dialog.FPSSpinBox->value(), 1);
    QVERIFY(Dialog.FPSSpinBox->prefix().isEmpty());
    QVERIFY(Dialog.FPSSpinBox->suffix().isEmpty());

    QCOMPARE(Dialog.buttonBox->orientation(), Qt::Horizontal);
    QCOMPARE(Dialog.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// Each label sits 20 pixels above its control and the pairs repeat every 60: labels at y = 20, 80,
// 140, 200 and 260. The button box ends at 330 + 32 = 362, inside the height of 380. A control
// inserted between two pairs moves the rows below it.
void TParamDialogTest::childGeometry_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QByteArray>("ClassName");
    QTest::addColumn<QRect>("Geometry");

    QTest::newRow("WidthLabel") << "WidthLabel" << QByteArray("QLabel") << QRect(40, 20, 62, 18);
    QTest::newRow("WidthComboBox") << "WidthComboBox" << QByteArray("QComboBox") << QRect(40, 40, 141, 27);
    QTest::newRow("HeightLabel") << "HeightLabel" << QByteArray("QLabel") << QRect(40, 80, 62, 18);
    QTest::newRow("HeightComboBox") << "HeightComboBox" << QByteArray("QComboBox") << QRect(40, 100, 141, 27);
    QTest::newRow("YUVFormatLabel") << "YUVFormatLabel" << QByteArray("QLabel") << QRect(40, 140, 111, 18);
    QTest::newRow("comboBox") << "comboBox" << QByteArray("QComboBox") << QRect(40, 160, 141, 27);
    QTest::newRow("ColoursLabel") << "ColoursLabel" << QByteArray("QLabel") << QRect(40, 200, 141, 18);
    QTest::newRow("ColoursComboBox") << "ColoursComboBox" << QByteArray("QComboBox") << QRect(40, 220, 141, 27);
    QTest::newRow("FPSLabel") << "FPSLabel" << QByteArray("QLabel") << QRect(40, 260, 141, 18);
    QTest::newRow("FPSSpinBox") << "FPSSpinBox" << QByteArray("QSpinBox") << QRect(40, 280, 141, 28);
    QTest::newRow("buttonBox") << "buttonBox" << QByteArray("QDialogButtonBox") << QRect(10, 330, 191, 32);
}

void TParamDialogTest::childGeometry()
{
    QFETCH(QString, Name);
    QFETCH(QByteArray, ClassName);
    QFETCH(QRect, Geometry);

    TParamDialog Dialog;
    // Only direct children are searched, which leaves out the widgets that combos and spin boxes
    // create inside themselves.
    auto *Child = Dialog.findChild<QWidget *>(Name, Qt::FindDirectChildrenOnly);
    QVERIFY(Child);
    // className() names the object's actual class, so replacing a control with a subclass that has
    // its own Q_OBJECT would fail here.
    QCOMPARE(QByteArray(Child->metaObject()->className()), ClassName);
    QCOMPARE(Child->geometry(), Geometry);
}

// Growing the dialog for a new control must leave room for every one.
void TParamDialogTest::controlsFitTheDialogApart()
{
    TParamDialog Dialog;
    const QList<QWidget *> Controls = Dialog.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Five labels, four combos, the spin box and the button box. Adding a control fails this line
    // first, as a reminder to give it a row in childGeometry_data as well.
    QCOMPARE(Controls.size(), 11);
    for (const QWidget *Control : Controls) {
        QVERIFY2(Dialog.rect().contains(Control->geometry()), qPrintable(Control->objectName()));
        for (const QWidget *Other : Controls) {
            // Rectangles that merely touch don't intersect; one shared pixel is enough to fail.
            // The inner loop meets the control itself too, hence the first condition.
            QVERIFY2(Control == Other || !Control->geometry().intersects(Other->geometry()),
                     qPrintable(Control->objectName() + " overlaps " + Other->objectName()));
        }
    }
}

// The buttons come first and FPSSpinBox comes before the two combos drawn above it, so the Tab
// order differs from the order on screen. Creating the controls in another order would change it.
void TParamDialogTest::focusOrderFollowsCreation()
{
    TParamDialog Dialog;
    QWidget *Ok = Dialog.buttonBox->button(QDialogButtonBox::Ok);
    QWidget *Cancel = Dialog.buttonBox->button(QDialogButtonBox::Cancel);
    const QList<QWidget *> Expected = {Ok, Cancel, Dialog.WidthComboBox, Dialog.HeightComboBox,
                                       Dialog.FPSSpinBox, Dialog.comboBox, Dialog.ColoursComboBox};

    // Inner editors count as their control; labels take no focus and are skipped.
    QList<QWidget *> Order;
    // The focus chain is a ring, so the walk starts after the dialog and ends when it comes back
    // to it.
    for (QWidget *W = Dialog.nextInFocusChain(); W != &Dialog; W = W->nextInFocusChain()) {
        for (QWidget *Control : Expected) {
            // A combo and its edit field follow each other in the chain and are recorded once. A
            // control met again later, after another one, would be recorded twice and fail the
            // comparison.
            if ((W == Control || Control->isAncestorOf(W)) && (Order.isEmpty() || Order.last() != Control))
                Order << Control;
        }
    }
    QCOMPARE(Order, Expected);
}

// Each key is judged against the text so far. In "16385" the first four digits pass, but the 5
// would make a number above 16384 and is dropped, leaving "1638". A minus sign is refused outright
// because the range starts at 1, so "-5" leaves "5".
void TParamDialogTest::validatorFiltersTyping_data()
{
    QTest::addColumn<bool>("Width");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QString>("Shown");

    // Typed texts avoid prefixes of list items, which the inline completer would extend.
    QTest::newRow("letters") << true << "abc" << "";
    QTest::newRow("letters around a digit") << true << "a9b" << "9";
    QTest::newRow("minus sign") << true << "-5" << "5";
    QTest::newRow("largest side") << true << "16384" << "16384";
    QTest::newRow("one above the largest side") << true << "16385" << "1638";
    QTest::newRow("more digits than the largest side") << true << "99999" << "9999";
    QTest::newRow("leading zero") << true << "0720" << "0720";
    // Zero is below the range, yet more digits may follow, as in "0720", so the validator lets it
    // stand as unfinished input.
    QTest::newRow("zero is held") << true << "0" << "0";
    QTest::newRow("height largest side") << false << "16384" << "16384";
    QTest::newRow("height one above the largest side") << false << "16385" << "1638";
    QTest::newRow("height minus sign") << false << "-9" << "9";
}

void TParamDialogTest::validatorFiltersTyping()
{
    QFETCH(bool, Width);
    QFETCH(QString, Typed);
    QFETCH(QString, Shown);

    TParamDialog Dialog;
    QComboBox *Combo = Width ? Dialog.WidthComboBox : Dialog.HeightComboBox;
    TypeInto(Combo, Typed);
    QCOMPARE(Combo->currentText(), Shown);
}

void TParamDialogTest::returnInsertsTypedSizeAtTop()
{
    TParamDialog Dialog;
    OpenAndWait(Dialog);

    // The size must not be in the list, or Return would select the existing entry instead of
    // adding one.
    TypeInto(Dialog.WidthComboBox, "1000");
    QTest::keyClick(Dialog.WidthComboBox, Qt::Key_Return);

    QCOMPARE(Items(Dialog.WidthComboBox),
             QStringList({"1000", "176", "320", "480", "704", "720", "1280", "1920"}));
    QCOMPARE(Dialog.WidthComboBox->currentIndex(), 0);
    // Return also reaches the default button.
    QCOMPARE(Dialog.result(), int(QDialog::Accepted));
    QVERIFY(!Dialog.isVisible());
}

void TParamDialogTest::returnSelectsExistingSizeInsteadOfDuplicating()
{
    TParamDialog Dialog;
    OpenAndWait(Dialog);

    TypeInto(Dialog.HeightComboBox, "720");
    QTest::keyClick(Dialog.HeightComboBox, Qt::Key_Return);

    // The count stays at 8, and the selection moves from index 0 to the 720 already there.
    QCOMPARE(Dialog.HeightComboBox->count(), 8);
    QCOMPARE(Dialog.HeightComboBox->currentIndex(), 6);
    QCOMPARE(Dialog.HeightComboBox->currentText(), QString("720"));
}

void TParamDialogTest::returnAddsNothingOnceListIsFull()
{
    TParamDialog Dialog;
    // Adds 1001 to 1025 to the 7 built-in widths to reach 32. The loop depends on the combo's
    // maxCount being at least 32: addItem does nothing once that limit is reached, so with a lower
    // one the count would never get there.
    for (int Width = 1001; Dialog.WidthComboBox->count() < 32; ++Width)
        Dialog.WidthComboBox->addItem(QString::number(Width));
    const QStringList Full = Items(Dialog.WidthComboBox);
    OpenAndWait(Dialog);

    // 999 is not among the entries, so only the full list can keep it from being added.
    TypeInto(Dialog.WidthComboBox, "999");
    QTest::keyClick(Dialog.WidthComboBox, Qt::Key_Return);

    QCOMPARE(Items(Dialog.WidthComboBox), Full);
}

// A size passes when its value is at least 1, however many zeros lead it: "0001" is accepted,
// "0000" is not. When both fields are bad the width is reported, so it has to be checked first.
void TParamDialogTest::okAcceptsOnlyWholeSizesInRange_data()
{
    QTest::addColumn<QString>("TypedWidth");
    QTest::addColumn<QString>("TypedHeight");
    QTest::addColumn<QString>("RefusedField"); // empty when the dialog accepts

    QTest::newRow("empty width") << "" << "144" << "WidthComboBox";
    QTest::newRow("zero width") << "0" << "144" << "WidthComboBox";
    QTest::newRow("zeros width") << "0000" << "144" << "WidthComboBox";
    QTest::newRow("empty height") << "176" << "" << "HeightComboBox";
    QTest::newRow("zero height") << "176" << "0" << "HeightComboBox";
    QTest::newRow("both bad, width first") << "0" << "" << "WidthComboBox";
    QTest::newRow("leading zeros") << "0720" << "0480" << "";
    QTest::newRow("smallest") << "0001" << "01" << "";
    QTest::newRow("largest") << "16384" << "16384" << "";
    // Neither size is listed and Return is never pressed, so the dialog has to take the text in
    // the field, not a selected item.
    QTest::newRow("typed, not confirmed") << "352" << "288" << "";
}

void TParamDialogTest::okAcceptsOnlyWholeSizesInRange()
{
    QFETCH(QString, TypedWidth);
    QFETCH(QString, TypedHeight);
    QFETCH(QString, RefusedField);

    TParamDialog Dialog;
    OpenAndWait(Dialog);
    // The spy is attached before any input, so an acceptance during typing would be counted as
    // well.
    QSignalSpy Accepted(&Dialog, &QDialog::accepted);
    TypeInto(Dialog.WidthComboBox, TypedWidth);
    TypeInto(Dialog.HeightComboBox, TypedHeight);

    QTest::mouseClick(Dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);

    if (RefusedField.isEmpty()) {
        QVERIFY(!Dialog.isVisible());
        QCOMPARE(Dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Accepted.count(), 1);
        // Accepted text isn't normalised: "0720" stays "0720", and whoever reads the field has to
        // convert it to a number.
        QCOMPARE(Dialog.WidthComboBox->currentText(), TypedWidth);
        QCOMPARE(Dialog.HeightComboBox->currentText(), TypedHeight);
        return;
    }
    QVERIFY(Dialog.isVisible());
    QCOMPARE(Accepted.count(), 0);
    // The refused field takes the focus with its text selected, ready to be retyped.
    auto *Refused = Dialog.findChild<QComboBox *>(RefusedField);
    // The combo itself is expected here, not its inner edit field, because an editable combo's
    // edit field passes focus to the combo.
    QCOMPARE(Dialog.focusWidget(), Refused);
    // For "0000" all four zeros are selected; for an empty field both sides are empty.
    QCOMPARE(Refused->lineEdit()->selectedText(), Refused->currentText());
}

void TParamDialogTest::returnWithZeroSizeKeepsDialogOpen()
{
    TParamDialog Dialog;
    OpenAndWait(Dialog);

    TypeInto(Dialog.WidthComboBox, "0");
    QTest::keyClick(Dialog.WidthComboBox, Qt::Key_Return);

    QVERIFY(Dialog.isVisible());
    // Still 7 entries: the refused zero wasn't added to the list either.
    QCOMPARE(Dialog.WidthComboBox->count(), 7);

    // Once corrected, Return goes through.
    TypeInto(Dialog.WidthComboBox, "0720");
    QTest::keyClick(Dialog.WidthComboBox, Qt::Key_Return);
    QVERIFY(!Dialog.isVisible());
    QCOMPARE(Dialog.result(), int(QDialog::Accepted));
    // Entries are compared as text, so "0720" goes in as a new one although "720" is already
    // listed.
    QCOMPARE(Dialog.WidthComboBox->itemText(0), QString("0720"));
    // Base 10 is stated because base 0 would read the leading zero as octal and give 464.
    QCOMPARE(Dialog.WidthComboBox->currentText().toInt(nullptr, 10), 720);
}

void TParamDialogTest::cancelAndEscapeRejectKeepingEdits_data()
{
    QTest::addColumn<bool>("ByEscape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape key") << true;
}

// Rejecting the dialog doesn't roll its fields back. Code that keeps the same dialog object for
// the next opening will find the abandoned edits in it.
void TParamDialogTest::cancelAndEscapeRejectKeepingEdits()
{
    QFETCH(bool, ByEscape);

    TParamDialog Dialog;
    OpenAndWait(Dialog);
    QSignalSpy Rejected(&Dialog, &QDialog::rejected);
    // Even a field the dialog would refuse does not keep it from being cancelled.
    TypeInto(Dialog.WidthComboBox, "0");
    // Index 2 is "YUV 444", a change from the initial 0 that can be recognised after closing.
    Dialog.comboBox->setCurrentIndex(2);

    if (ByEscape)
        QTest::keyClick(&Dialog, Qt::Key_Escape);
    else
        QTest::mouseClick(Dialog.buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);

    QVERIFY(!Dialog.isVisible());
    QCOMPARE(Dialog.result(), int(QDialog::Rejected));
    // Exactly one signal, so closing by either way isn't reported twice.
    QCOMPARE(Rejected.count(), 1);
    QCOMPARE(Dialog.WidthComboBox->currentText(), QString("0"));
    QCOMPARE(Dialog.comboBox->currentIndex(), 2);
}

// QTEST_MAIN also creates the application object, which has to exist before any widget does.
QTEST_MAIN(TParamDialogTest)
#include "tst_paramdialog.moc"
