// The colour choice a file's statements make of the stored one: a stated part replaces that
// part alone, and a file that states nothing leaves the choice as it is.

#include "stated/filenameparams.h"
#include "stated/statedcolours.h"

#include <QtTest>

// Each row pairs a stored colour code and a file's statements with the code ColoursWithStated must
// return. Qt Test feeds the rows of the _data slot to the slot of the same name, so the two names
// must stay in step.
class TestStatedColours : public QObject
{
    Q_OBJECT

private slots:
    void CombinesStatedPartsWithTheStoredChoice_data();
    void CombinesStatedPartsWithTheStoredChoice();
};

namespace {

StatedParams Stating(std::optional<ColourMatrix> Matrix, std::optional<ColourRange> Range)
{
    StatedParams Stated;
    Stated.Matrix = Matrix;
    Stated.Range = Range;
    return Stated;
}

// A choice by its item text, so that a failure names it.
QString NameOf(int Colours)
{
    // The bounds check comes before the lookup, so a code such as 99 reads "code 99" instead of
    // indexing past the names.
    return Colours >= 0 && Colours < ColourChoiceCount ? QString::fromLatin1(ColourChoiceNames[Colours])
                                                       : QStringLiteral("code %1").arg(Colours);
}

} // namespace

// addColumn and QFETCH carry the struct through Qt's metatype system, so this must stand at global
// scope, ahead of their first use.
Q_DECLARE_METATYPE(StatedParams)

void TestStatedColours::CombinesStatedPartsWithTheStoredChoice_data()
{
    QTest::addColumn<int>("Stored");
    QTest::addColumn<StatedParams>("Stated");
    QTest::addColumn<int>("Expected");

    const auto None = std::nullopt;
    QTest::newRow("nothing stated keeps the classic formula") << int(ClassicColours) << Stating(None, None)
                                                              << int(ClassicColours);
    QTest::newRow("nothing stated keeps a standard choice") << int(BT709Limited) << Stating(None, None)
                                                            << int(BT709Limited);
    // The classic formula counts as BT.601 full range here: stating only BT.709 gives BT709Full,
    // and in the next row stating only limited gives BT601Limited.
    QTest::newRow("a matrix on the classic formula is full range")
        << int(ClassicColours) << Stating(ColourMatrix::BT709, None) << int(BT709Full);
    QTest::newRow("a range on the classic formula is BT.601")
        << int(ClassicColours) << Stating(None, ColourRange::Limited) << int(BT601Limited);
    QTest::newRow("a matrix keeps the stored range")
        << int(BT709Limited) << Stating(ColourMatrix::BT2020, None) << int(BT2020Limited);
    QTest::newRow("a range keeps the stored matrix")
        << int(BT2020Limited) << Stating(None, ColourRange::Full) << int(BT2020Full);
    QTest::newRow("both stated replace both")
        << int(BT2020Full) << Stating(ColourMatrix::BT601, ColourRange::Limited) << int(BT601Limited);
    QTest::newRow("what is stored is stated again") << int(BT601Full)
                                                    << Stating(ColourMatrix::BT601, ColourRange::Full)
                                                    << int(BT601Full);
    // 99 lies outside the choices, so the matrix falls back to BT.601 while the stated limited
    // range still applies.
    QTest::newRow("an unknown stored code counts as the classic formula")
        << 99 << Stating(None, ColourRange::Limited) << int(BT601Limited);
}

void TestStatedColours::CombinesStatedPartsWithTheStoredChoice()
{
    QFETCH(int, Stored);
    QFETCH(StatedParams, Stated);
    QFETCH(int, Expected);

    // Unknown codes still compare unequal to one another, since their names carry the number.
    QCOMPARE(NameOf(ColoursWithStated(Stored, Stated)), NameOf(Expected));
}

QTEST_GUILESS_MAIN(TestStatedColours)
#include "tst_statedcolours.moc"
