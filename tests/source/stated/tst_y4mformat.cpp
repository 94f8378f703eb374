// Y4M headers and frame lines read from bytes: every colour space and frame rate the player
// takes, the colours a header states, and a message naming the fault for every header it
// refuses.

#include "stated/y4mformat.h"

#include <QtTest>

// Rows hold raw bytes, so no Y4M file is needed. The header tests go through ParseY4MHeader and
// check either the stream's fields or the exact refusal text; the magic and the FRAME lines have
// functions of their own and are tested directly.
class TestY4MFormat : public QObject
{
    Q_OBJECT

private slots:
    void RecognisesTheMagic_data();
    void RecognisesTheMagic();
    void ReadsAcceptedHeaders_data();
    void ReadsAcceptedHeaders();
    void KeepsTheExactRateAndAspect_data();
    void KeepsTheExactRateAndAspect();
    void StatesColoursWithTheRange_data();
    void StatesColoursWithTheRange();
    void RefusesBadHeaders_data();
    void RefusesBadHeaders();
    void MeasuresFrameLines_data();
    void MeasuresFrameLines();
};

// Supplies the magic with its space and the closing newline, so rows list fields alone. Header("")
// is therefore a complete header without fields, not a truncated one. Rows about length or a
// missing newline spell out their bytes instead.
static QByteArray Header(const QByteArray &Fields)
{
    return QByteArray("YUV4MPEG2 ") + Fields + '\n';
}

void TestY4MFormat::RecognisesTheMagic_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<bool>("IsY4M");

    QTest::newRow("header") << Header("W2 H2") << true;
    // The magic is ten bytes, the space included, and nothing has to follow it. The next two rows
    // fail on that tenth byte: one has a newline there, the other ends after nine.
    QTest::newRow("magic alone") << QByteArray("YUV4MPEG2 ") << true;
    QTest::newRow("no space") << QByteArray("YUV4MPEG2\n") << false;
    QTest::newRow("nine bytes") << QByteArray("YUV4MPEG2") << false;
    QTest::newRow("lower case") << QByteArray("yuv4mpeg2 W2 H2\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestY4MFormat::RecognisesTheMagic()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(bool, IsY4M);

    // The length is passed separately, so the nine-byte and empty rows check that the answer
    // respects it and does not rely on a terminator.
    QCOMPARE(StartsAsY4M(Bytes.constData(), size_t(Bytes.size())), IsY4M);
}

void TestY4MFormat::ReadsAcceptedHeaders_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<int>("Width");
    QTest::addColumn<int>("Height");
    QTest::addColumn<int>("FPS");
    QTest::addColumn<int>("Format");

    // F and C may be missing and then mean 25 fps and 4:2:0, which is why most rows below expect
    // 25 without giving a rate.
    QTest::newRow("W and H only: 25 fps, 4:2:0") << Header("W176 H144") << 176 << 144 << 25 << int(YUV420);
    QTest::newRow("C420jpeg") << Header("W8 H6 C420jpeg") << 8 << 6 << 25 << int(YUV420);
    QTest::newRow("C420paldv") << Header("W8 H6 C420paldv") << 8 << 6 << 25 << int(YUV420);
    QTest::newRow("C420mpeg2") << Header("W8 H6 C420mpeg2") << 8 << 6 << 25 << int(YUV420);
    QTest::newRow("C420") << Header("W8 H6 C420") << 8 << 6 << 25 << int(YUV420);
    QTest::newRow("C422") << Header("W8 H6 C422") << 8 << 6 << 25 << int(YUV422);
    QTest::newRow("C444") << Header("W8 H6 C444") << 8 << 6 << 25 << int(YUV444);
    QTest::newRow("Cmono") << Header("W8 H6 Cmono") << 8 << 6 << 25 << int(YUV400);
    QTest::newRow("C420p10") << Header("W8 H6 C420p10") << 8 << 6 << 25 << int(YUV420P10);
    QTest::newRow("C422p10") << Header("W8 H6 C422p10") << 8 << 6 << 25 << int(YUV422P10);
    QTest::newRow("C444p10") << Header("W8 H6 C444p10") << 8 << 6 << 25 << int(YUV444P10);
    // Every other colour space FFmpeg writes.
    const QList<QPair<const char *, int>> Later = {
        {"411", YUV411},        {"444alpha", YUVA444},  {"420p12", YUV420P12}, {"422p12", YUV422P12},
        {"444p12", YUV444P12},  {"420p14", YUV420P14},  {"422p14", YUV422P14}, {"444p14", YUV444P14},
        {"420p16", YUV420P16},  {"422p16", YUV422P16},  {"444p16", YUV444P16}, {"mono10", GRAY10},
        {"mono12", GRAY12},     {"mono16", GRAY16}};
    // The pair holds its layout as an int, which matches the int column without the cast the rows
    // above need.
    for (const auto &Space : Later)
        QTest::addRow("C%s", Space.first) << Header(QByteArray("W8 H6 C") + Space.first) << 8 << 6 << 25 << Space.second;

    // 30000 / 1001 is about 29.97, so the whole rate is 30. The exact ratio is kept apart, in
    // Rate.
    QTest::newRow("F30000:1001 rounds to 30") << Header("W8 H6 F30000:1001") << 8 << 6 << 30 << int(YUV420);
    QTest::newRow("F24000:1001 rounds to 24") << Header("W8 H6 F24000:1001") << 8 << 6 << 24 << int(YUV420);
    QTest::newRow("F1:1") << Header("W8 H6 F1:1") << 8 << 6 << 1 << int(YUV420);
    QTest::newRow("F5:2, a half, rounds up") << Header("W8 H6 F5:2") << 8 << 6 << 3 << int(YUV420);
    // One third would round to 0, so the whole rate is raised to 1. The next row shows the upper
    // bound, where 2000 becomes 1000; neither header is refused.
    QTest::newRow("F1:3 held to 1") << Header("W8 H6 F1:3") << 8 << 6 << 1 << int(YUV420);
    QTest::newRow("F2000:1 held to 1000") << Header("W8 H6 F2000:1") << 8 << 6 << 1000 << int(YUV420);
    // Both terms are the largest 32-bit signed number. Adding to either of them in 32 bits while
    // rounding would overflow, yet the rate must come out as 1.
    QTest::newRow("F at the largest terms")
        << Header("W8 H6 F2147483647:2147483647") << 8 << 6 << 1 << int(YUV420);

    QTest::newRow("largest and odd sizes") << Header("W16384 H1") << 16384 << 1 << 25 << int(YUV420);
    QTest::newRow("leading zeros") << Header("W0016 H009") << 16 << 9 << 25 << int(YUV420);
    // The X field mentions 420JPEG, but only the C field chooses the layout, so 4:2:2 is expected.
    QTest::newRow("I, A and X fields skipped")
        << Header("W8 H6 Ip A1:1 XYSCSS=420JPEG C422") << 8 << 6 << 25 << int(YUV422);
    QTest::newRow("unknown fields skipped") << Header("W8 Z\xff\x01 H6 qq") << 8 << 6 << 25 << int(YUV420);
    QTest::newRow("fields in any order") << Header("C444 F50:1 H6 W8") << 8 << 6 << 50 << int(YUV444);
    QTest::newRow("double and trailing spaces") << Header("W8  H6 ") << 8 << 6 << 25 << int(YUV420);
    QTest::newRow("a field given twice counts as given last") << Header("W8 H6 W10") << 10 << 6 << 25 << int(YUV420);
    // The text up to X is 17 bytes, so 17 + 4078 + 1 makes exactly 4096 with the newline as the
    // last byte. This is the longest header accepted.
    QTest::newRow("header of 4096 bytes")
        << "YUV4MPEG2 W8 H6 X" + QByteArray(4095 - 17, 'x') + '\n' << 8 << 6 << 25 << int(YUV420);
    // An 8x6 4:2:0 frame takes 48 + 12 + 12 = 72 bytes. None of what follows the first newline may
    // count towards HeaderBytes.
    QTest::newRow("frame data after the header")
        << Header("W8 H6") + "FRAME\n" + QByteArray(72, '\0') << 8 << 6 << 25 << int(YUV420);
}

void TestY4MFormat::ReadsAcceptedHeaders()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(int, Width);
    QFETCH(int, Height);
    QFETCH(int, FPS);
    QFETCH(int, Format);

    // From here on Result names the variable and hides the template of the same name for the rest
    // of the function.
    const Result<Y4MStream> Result = ParseY4MHeader(Bytes.constData(), size_t(Bytes.size()));
    // QVERIFY2 returns from the test on failure, so the fields below are read only from a
    // successful result, and the log shows the parser's own reason.
    QVERIFY2(Result.Ok(), qPrintable(Result.Why()));
    QCOMPARE(Result->Width, Width);
    QCOMPARE(Result->Height, Height);
    QCOMPARE(Result->FPS, FPS);
    QCOMPARE(Result->Format, Format);
    // The first newline's index plus one is the header's length with its newline, which is also
    // the offset of the first FRAME line.
    QCOMPARE(Result->HeaderBytes, Bytes.indexOf('\n') + 1);
}

void TestY4MFormat::KeepsTheExactRateAndAspect_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QString>("Rate");
    QTest::addColumn<QString>("Aspect");
    QTest::newRow("neither given") << Header("W8 H6") << "25/1" << "0/1";
    QTest::newRow("NTSC, square pixels") << Header("W8 H6 F30000:1001 A1:1") << "30000/1001" << "1/1";
    // The two ratios are treated differently: 50:2 is reduced to 25/1, while 10:20 stays 10/20 and
    // does not become 1/2.
    QTest::newRow("rate in lowest terms, aspect as written") << Header("W8 H6 F50:2 A10:20") << "25/1" << "10/20";
    // 0:0 gives the same 0/1 as a header without an A field, so callers see one form of unknown
    // aspect.
    QTest::newRow("unknown aspect") << Header("W8 H6 A0:0") << "25/1" << "0/1";
    // A4-3 has no colon. It neither refuses the header, as a malformed F would, nor clears the
    // valid 1:1 read before it.
    QTest::newRow("a malformed aspect is passed over") << Header("W8 H6 A1:1 A4-3") << "25/1" << "1/1";
}

void TestY4MFormat::KeepsTheExactRateAndAspect()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(QString, Rate);
    QFETCH(QString, Aspect);
    const Result<Y4MStream> Result = ParseY4MHeader(Bytes.constData(), size_t(Bytes.size()));
    QVERIFY2(Result.Ok(), qPrintable(Result.Why()));
    QCOMPARE(QString("%1/%2").arg(Result->Rate.Num).arg(Result->Rate.Den), Rate);
    QCOMPARE(QString("%1/%2").arg(Result->Aspect.Num).arg(Result->Aspect.Den), Aspect);
}

void TestY4MFormat::StatesColoursWithTheRange_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QString>("Colours"); // the colour list's item, empty when none is stated

    // Size and depth alone state no colours: without a recognised range the matrix stays unset
    // too, even at 1080 lines.
    QTest::newRow("no range") << Header("W1920 H1080 C420p10") << "";
    QTest::newRow("other X fields") << Header("W64 H48 XYSCSS=420JPEG XCOLORRANGE") << "";
    QTest::newRow("a range in another case") << Header("W64 H48 XCOLORRANGE=full") << "";
    QTest::newRow("an unknown range") << Header("W64 H48 XCOLORRANGE=PC") << "";
    QTest::newRow("full, small") << Header("W64 H48 XCOLORRANGE=FULL") << "BT.601 full";
    // Y4M carries no matrix here, so it follows from the height once a range is given: up to 576
    // lines BT.601, from 577 on BT.709.
    QTest::newRow("limited, 576 lines") << Header("W720 H576 XCOLORRANGE=LIMITED") << "BT.601 limited";
    QTest::newRow("limited, 577 lines") << Header("W720 H577 XCOLORRANGE=LIMITED") << "BT.709 limited";
    QTest::newRow("8-bit, 2160 lines") << Header("W3840 H2160 C420 XCOLORRANGE=FULL") << "BT.709 full";
    QTest::newRow("10-bit, 2159 lines") << Header("W3840 H2159 C420p10 XCOLORRANGE=LIMITED")
                                        << "BT.709 limited";
    // BT.2020 needs both at least 2160 lines and more than 8 bits. The two rows above each miss
    // one condition and stay at BT.709.
    QTest::newRow("10-bit, 2160 lines") << Header("W3840 H2160 C420p10 XCOLORRANGE=LIMITED")
                                        << "BT.2020 limited";
    QTest::newRow("10-bit 4:4:4, 4320 lines") << Header("W7680 H4320 C444p10 XCOLORRANGE=FULL") << "BT.2020 full";
    QTest::newRow("10-bit, 576 lines") << Header("W720 H576 C422p10 XCOLORRANGE=FULL") << "BT.601 full";
    QTest::newRow("16-bit, 2160 lines") << Header("W3840 H2160 C420p16 XCOLORRANGE=LIMITED") << "BT.2020 limited";
    QTest::newRow("mono12, 2160 lines") << Header("W3840 H2160 Cmono12 XCOLORRANGE=FULL") << "BT.2020 full";
    // The matrix depends on height and depth, which may come after the range, so it can be settled
    // only once the whole header has been read.
    QTest::newRow("range before the size") << Header("XCOLORRANGE=LIMITED W1920 H1080") << "BT.709 limited";
    QTest::newRow("a range given twice counts as given last")
        << Header("W64 H48 XCOLORRANGE=FULL XCOLORRANGE=LIMITED") << "BT.601 limited";
}

void TestY4MFormat::StatesColoursWithTheRange()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(QString, Colours);

    const Result<Y4MStream> Result = ParseY4MHeader(Bytes.constData(), size_t(Bytes.size()));
    QVERIFY2(Result.Ok(), qPrintable(Result.Why()));
    const Y4MStream &Stream = Result.Value();
    // The header states both parts or neither.
    QCOMPARE(Stream.Matrix.has_value(), Stream.Range.has_value());
    // Only Range is tested before both optionals are dereferenced; the comparison above is what
    // makes reading Matrix valid.
    const QString Stated = Stream.Range
        ? QString::fromLatin1(ColourChoiceNames[ColoursOf(*Stream.Matrix, *Stream.Range)])
        : QString();
    // A null QString equals an empty one, so a header that states nothing matches the "" of its
    // row.
    QCOMPARE(Stated, Colours);
}

void TestY4MFormat::RefusesBadHeaders_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QString>("Error");

    // What is inserted by a single arg call, which does not expand markers inside the inserted
    // text. A second arg chained on would replace the %1 that some rows expect to see.
    const auto Row = [](const char *Name, const QByteArray &Bytes, const char *What) {
        QTest::newRow(Name) << Bytes << QString("Cannot open this Y4M file: %1.").arg(What);
    };

    // These 64 bytes hold no newline either, so the row also fixes the order of checks: a wrong
    // magic is reported before an unfinished header.
    Row("not Y4M", QByteArray(64, '\x10'), "it does not start with YUV4MPEG2");
    Row("no newline within 4096 bytes", "YUV4MPEG2 W8 H6 X" + QByteArray(4096, 'x') + '\n',
        "the header does not end within 4096 bytes");
    // One x more than the longest accepted header puts the newline at byte 4097, beyond what the
    // test passes on.
    Row("newline at byte 4097", "YUV4MPEG2 W8 H6 X" + QByteArray(4096 - 17, 'x') + '\n',
        "the header does not end within 4096 bytes");
    // Only 15 bytes are available, fewer than the 4096 limit, so the message blames the end of the
    // file and not the header's length.
    Row("file ends inside the header", "YUV4MPEG2 W8 H6", "the file ends inside its header");

    Row("no width", Header("H6"), "the header gives no width (W)");
    Row("no height", Header("W8 C420"), "the header gives no height (H)");
    // Width and height are both missing here, and the width is the one reported.
    Row("no fields", Header(""), "the header gives no width (W)");
    Row("width 0", Header("W0 H6"), "width W0 is not a whole number from 1 to 16384");
    Row("negative width", Header("W-8 H6"), "width W-8 is not a whole number from 1 to 16384");
    Row("signed width", Header("W+8 H6"), "width W+8 is not a whole number from 1 to 16384");
    Row("empty width", Header("W H6"), "width W is not a whole number from 1 to 16384");
    Row("width with a tail", Header("W8px H6"), "width W8px is not a whole number from 1 to 16384");
    Row("width too large", Header("W16385 H6"), "width W16385 is not a whole number from 1 to 16384");
    // 4294967304 is 2^32 + 8, so a parser that wrapped to 32 bits would take it for a valid width
    // of 8.
    Row("width that overflows 32 bits", Header("W4294967304 H6"),
        "width W4294967304 is not a whole number from 1 to 16384");
    Row("width that overflows 64 bits", Header("W99999999999999999999999 H6"),
        "width W99999999999999999999999 is not a whole number from 1 to 16384");
    Row("height 0", Header("W8 H0"), "height H0 is not a whole number from 1 to 16384");
    Row("height too large", Header("W8 H99999999999"), "height H99999999999 is not a whole number from 1 to 16384");

    Row("F30:0", Header("W8 H6 F30:0"), "frame rate F30:0 is not a ratio of two positive whole numbers");
    Row("F0:1", Header("W8 H6 F0:1"), "frame rate F0:1 is not a ratio of two positive whole numbers");
    Row("F without a ratio", Header("W8 H6 F30"), "frame rate F30 is not a ratio of two positive whole numbers");
    Row("F empty", Header("W8 H6 F"), "frame rate F is not a ratio of two positive whole numbers");
    Row("F with an empty term", Header("W8 H6 F30:"), "frame rate F30: is not a ratio of two positive whole numbers");
    Row("F with three terms", Header("W8 H6 F30:1:1"),
        "frame rate F30:1:1 is not a ratio of two positive whole numbers");
    Row("F negative", Header("W8 H6 F-30:1"), "frame rate F-30:1 is not a ratio of two positive whole numbers");
    Row("F decimal", Header("W8 H6 F29.97:1"), "frame rate F29.97:1 is not a ratio of two positive whole numbers");
    // Too large a term has a message of its own, apart from the one for a malformed ratio;
    // 2147483647 itself is still accepted.
    Row("F that overflows", Header("W8 H6 F1:99999999999999999999"),
        "frame rate F1:99999999999999999999 has a number larger than 2147483647");

    Row("C422p9", Header("W8 H6 C422p9"), "colour space 422p9 is not supported");
    Row("Cmono9", Header("W8 H6 Cmono9"), "colour space mono9 is not supported");
    Row("C410", Header("W8 H6 C410"), "colour space 410 is not supported");
    Row("C in another case", Header("W8 H6 C420JPEG"), "colour space 420JPEG is not supported");
    Row("C empty", Header("W8 H6 C"), "the header gives an empty colour space (C)");
    // A value carrying a place marker must reach the message as it is.
    Row("C with a place marker", Header("W8 H6 C%1"), "colour space %1 is not supported");
    Row("width with a place marker", Header("W%1 H6"), "width W%1 is not a whole number from 1 to 16384");

    // Bytes that cannot be shown are quoted as '?', and a long value is cut.
    Row("C with UTF-8 and control bytes", Header("W8 H6 C4\xc3\xa9\x01" "0"), "colour space 4???0 is not supported");
    // The length is given because a constructor that measures the string would stop at the NUL.
    // The NUL belongs to the width field, which ends only at the space.
    Row("width with a NUL byte", QByteArray("YUV4MPEG2 W8\0 H6\n", 18),
        "width W8? is not a whole number from 1 to 16384");
    // Only the newline ends the header, so a carriage return before it becomes part of the last
    // field and spoils its value.
    Row("C carriage return", Header("W8 H6 C420\r"), "colour space 420? is not supported");
    // The 300 characters are quoted as the first 32 and three dots. The temporary behind
    // qPrintable lives until Row returns, and Row has copied the text by then.
    Row("a long C value", Header("W8 H6 C" + QByteArray(300, 'z')),
        qPrintable("colour space " + QString(32, 'z') + "... is not supported"));
    Row("the first bad field is named", Header("W0 H6 C411"), "width W0 is not a whole number from 1 to 16384");
}

void TestY4MFormat::RefusesBadHeaders()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(QString, Error);

    // As the caller reads them: the file's first 4096 bytes at most.
    const size_t Size = size_t(std::min<qsizetype>(Bytes.size(), MaxY4MLineBytes));
    // The parser sees at most 4096 bytes, so it has to tell a full buffer without a newline from a
    // file that ended early by the size alone.
    const Result<Y4MStream> Result = ParseY4MHeader(Bytes.constData(), Size);
    QVERIFY(!Result.Ok());
    QCOMPARE(Result.Why(), Error);
}

void TestY4MFormat::MeasuresFrameLines_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<int>("LineBytes");

    // The sample bytes are newlines themselves, so a line measured to any newline but the first
    // gives a wrong length.
    const QByteArray Samples(16, '\n');
    QTest::newRow("FRAME") << "FRAME\n" + Samples << 6;
    QTest::newRow("FRAME Ip") << "FRAME Ip\n" + Samples << 9;
    QTest::newRow("FRAME with several parameters") << "FRAME Ip XFOO=1\n" + Samples << 16;
    QTest::newRow("FRAMX") << "FRAMX\n" + Samples << -1;
    // A tag has to be followed by a space or the newline; a longer word that merely begins with
    // FRAME gives -1.
    QTest::newRow("FRAMEX") << "FRAMEX\n" + Samples << -1;
    QTest::newRow("lower case") << "frame\n" + Samples << -1;
    QTest::newRow("no newline") << QByteArray("FRAME Ip") << -1;
    QTest::newRow("tag alone") << QByteArray("FRAME") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
    // "FRAME " is 6 bytes and the newline 1, so the filler of MaxY4MLineBytes - 7 makes the line
    // exactly the limit. The next row is one byte longer and gives -1.
    QTest::newRow("longest line") << "FRAME " + QByteArray(MaxY4MLineBytes - 7, 'x') + '\n' << MaxY4MLineBytes;
    QTest::newRow("a byte too long") << "FRAME " + QByteArray(MaxY4MLineBytes - 6, 'x') + '\n' << -1;
}

void TestY4MFormat::MeasuresFrameLines()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(int, LineBytes);

    // Unlike the refused headers, the bytes are not cut to the limit first, so the function has to
    // enforce the maximum line length itself.
    QCOMPARE(Y4MFrameLineBytes(Bytes.constData(), size_t(Bytes.size())), LineBytes);
}

// Runs the slots under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestY4MFormat)
#include "tst_y4mformat.moc"
