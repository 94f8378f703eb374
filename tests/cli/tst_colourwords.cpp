// The words of the colour rows: no two rows share one, and each reads back to its own row
// through the command line, file names and Y4M headers, whatever rows are added.
#include "commandline.h"
#include "colour/colourchoice.h"
#include "stated/filenameparams.h"
#include "stated/y4mformat.h"

#include <QtTest>

#include <optional>

namespace {

struct Parts {
    std::optional<ColourMatrix> Matrix;
    std::optional<ColourRange> Range;
    bool Classic = false;
};

// What -c Text gives, or an empty optional when it is refused.
std::optional<Parts> GivenByCommandLine(const QString &Text)
{
    const auto Parsed = ParseCommandLine({"-c", Text.toUtf8()});
    const auto *Line = std::get_if<CommandLine>(&Parsed);
    if (!Line)
        return std::nullopt;
    return Parts{Line->Given.Matrix, Line->Given.Range, Line->ClassicColours};
}

QString Described(const Parts &P)
{
    return QStringLiteral("matrix %1, range %2%3")
        .arg(P.Matrix ? QString::number(int(*P.Matrix)) : QStringLiteral("-"),
             P.Range ? QString::number(int(*P.Range)) : QStringLiteral("-"),
             P.Classic ? QStringLiteral(", classic") : QString());
}

// The colours a file name with Words in it states, and whether it states anything else.
QString StatedByName(const QString &Words)
{
    const StatedParams Stated = ParamsFromFileName(QStringLiteral("/clips/clip_%1.yuv").arg(Words));
    const QString Colours = Described({Stated.Matrix, Stated.Range});
    return Stated.Width || Stated.FPS || Stated.Format ? Colours + QStringLiteral(", and more") : Colours;
}

template <typename Rows>
QStringList WordsOf(const Rows &Table)
{
    QStringList Words;
    for (const auto &Row : Table)
        for (const char *Word : Row.Words)
            if (Word)
                Words << QLatin1String(Word);
    return Words;
}

// The texts of List that come more than once, ignoring case.
QStringList Repeated(const QStringList &List)
{
    QStringList Seen, Twice;
    for (const QString &Text : List) {
        if (Seen.contains(Text, Qt::CaseInsensitive))
            Twice << Text;
        Seen << Text;
    }
    return Twice;
}

} // namespace

class TColourWordsTest : public QObject
{
    Q_OBJECT

private slots:
    void noTwoRowsShareAWord();
    void choicesReadBack_data();
    void choicesReadBack();
    void partsReadBack_data();
    void partsReadBack();
    void y4mRangesReadBack();
};

void TColourWordsTest::noTwoRowsShareAWord()
{
    QStringList ChoiceTexts;
    for (const ColourChoiceInfo &Choice : ColourChoices)
        ChoiceTexts << QLatin1String(Choice.Word) << QLatin1String(Choice.Name);
    QCOMPARE(Repeated(ChoiceTexts), QStringList());

    // A file name's words are in lower case by the time they are read.
    QStringList PartWords = WordsOf(ColourMatrices) + WordsOf(ColourRanges);
    for (const ColourMatrixInfo &Matrix : ColourMatrices)
        if (Matrix.NumberAfterPrefix)
            PartWords << QLatin1String(Matrix.NumberAfterPrefix);
    QCOMPARE(Repeated(PartWords), QStringList());
    for (const QString &Word : PartWords)
        QVERIFY2(!Word.isEmpty() && Word == Word.toLower(), qPrintable(Word));

    QStringList Y4MNames;
    for (const ColourRangeInfo &Range : ColourRanges)
        Y4MNames << QLatin1String(Range.Y4MName);
    QCOMPARE(Repeated(Y4MNames), QStringList());
}

void TColourWordsTest::choicesReadBack_data()
{
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Colours");
    for (const ColourChoiceInfo &Choice : ColourChoices) {
        QTest::newRow(Choice.Word) << QString::fromLatin1(Choice.Word) << int(Choice.Code);
        QTest::addRow("%s in capitals", Choice.Word) << QString::fromLatin1(Choice.Word).toUpper() << int(Choice.Code);
        QTest::newRow(Choice.Name) << QString::fromLatin1(Choice.Name) << int(Choice.Code);
    }
}

// Each choice's word and dialog text give it on the command line; in a file name they state
// its matrix and its range, the classic formula's word excepted, which states none.
void TColourWordsTest::choicesReadBack()
{
    QFETCH(QString, Text);
    QFETCH(int, Colours);
    const ColourChoiceInfo &Choice = ColourChoices[Colours];
    const Parts Row{Choice.Matrix, Choice.Range, Choice.Classic};

    const std::optional<Parts> Given = GivenByCommandLine(Text);
    QVERIFY(Given);
    QCOMPARE(Described(*Given), Described(Row));

    const bool StatesNothing = Choice.Classic && Text.compare(QLatin1String(Choice.Word), Qt::CaseInsensitive) == 0;
    QCOMPARE(StatedByName(Text), StatesNothing ? Described({}) : Described({Choice.Matrix, Choice.Range}));
}

void TColourWordsTest::partsReadBack_data()
{
    QTest::addColumn<QString>("Words");
    QTest::addColumn<QString>("States");
    for (const ColourMatrixInfo &Matrix : ColourMatrices) {
        const QString States = Described({Matrix.Matrix, std::nullopt});
        for (const char *Word : Matrix.Words)
            if (Word)
                QTest::newRow(Word) << QString::fromLatin1(Word) << States;
        if (!Matrix.NumberAfterPrefix)
            continue;
        const QString Number = QString::fromLatin1(Matrix.NumberAfterPrefix);
        for (const char *Prefix : MatrixNumberPrefixes) {
            QTest::addRow("%s.%s", Prefix, Matrix.NumberAfterPrefix) << QStringLiteral("%1.%2").arg(QLatin1String(Prefix), Number) << States;
            QTest::addRow("%s_%s", Prefix, Matrix.NumberAfterPrefix) << QStringLiteral("%1_%2").arg(QLatin1String(Prefix), Number) << States;
        }
        QTest::addRow("%s alone", Matrix.NumberAfterPrefix) << Number << Described({});
    }
    for (const ColourRangeInfo &Range : ColourRanges)
        for (const char *Word : Range.Words)
            if (Word)
                QTest::newRow(Word) << QString::fromLatin1(Word) << Described({std::nullopt, Range.Range});
}

// A matrix's or a range's word states that part alone, in a file name as on the command
// line; a number that names a matrix only after "bt" or "rec" states nothing alone.
void TColourWordsTest::partsReadBack()
{
    QFETCH(QString, Words);
    QFETCH(QString, States);
    QCOMPARE(StatedByName(Words), States);
    if (States == Described({}))
        QVERIFY(!GivenByCommandLine(Words));
    else
        QCOMPARE(Described(GivenByCommandLine(Words).value_or(Parts{})), States);
}

void TColourWordsTest::y4mRangesReadBack()
{
    for (const ColourRangeInfo &Range : ColourRanges) {
        const QByteArray Header = QByteArray("YUV4MPEG2 W64 H48 XCOLORRANGE=") + Range.Y4MName + '\n';
        const Result<Y4MStream> Read = ParseY4MHeader(Header.constData(), size_t(Header.size()));
        QVERIFY2(Read.Ok(), qPrintable(Read.Why()));
        QCOMPARE(Read->Range, std::optional<ColourRange>(Range.Range));
    }
}

QTEST_GUILESS_MAIN(TColourWordsTest)
#include "tst_colourwords.moc"
