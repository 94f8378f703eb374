#include "kernels/cpulevel.h"
#include "compare/differenceframe.h"
#include "layout/pixelsamples.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// The difference picture in every pairing of layouts that can be compared: each pixel's
// samples, read back as the readout reads them, are the middle of the depth's range plus
// the gain times the difference of the two files' samples there, held below the top.
class TDifferenceFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void everySampleIsTheAmplifiedDifference_data();
    void everySampleIsTheAmplifiedDifference();
};

void TDifferenceFrameTest::everySampleIsTheAmplifiedDifference_data()
{
    QTest::addColumn<int>("File");
    QTest::addColumn<int>("Reference");
    QTest::addColumn<int>("Gain");
    QTest::newRow("4:2:0 planar") << int(YUV420) << int(YUV420) << 8;
    QTest::newRow("4:2:0 planar, gain 3") << int(YUV420) << int(YUV420) << 3;
    QTest::newRow("4:2:0 planar, gain 256") << int(YUV420) << int(YUV420) << 256;
    QTest::newRow("NV12 against planar") << int(NV12) << int(YUV420) << 1;
    QTest::newRow("NV21 against NV12") << int(NV21) << int(NV12) << 256;
    QTest::newRow("YUYV against UYVY") << int(YUYV) << int(UYVY) << 4;
    QTest::newRow("YUYV against 4:2:2 planar") << int(YUYV) << int(YUV422) << 2;
    QTest::newRow("10-bit 4:2:0") << int(YUV420P10) << int(YUV420P10) << 1;
    QTest::newRow("10-bit 4:4:4") << int(YUV444P10) << int(YUV444P10) << 64;
    QTest::newRow("luma alone") << int(YUV400) << int(YUV400) << 16;
    QTest::newRow("P010 against planar 10-bit") << int(P010) << int(YUV420P10) << 4;
    QTest::newRow("big-endian against little-endian") << int(YUV422P10BE) << int(YUV422P10) << 2;
    QTest::newRow("16-bit 4:4:4") << int(YUV444P16) << int(YUV444P16) << 256;
    QTest::newRow("BGRA against RGB24") << int(BGRA) << int(RGB24) << 8;
}

void TDifferenceFrameTest::everySampleIsTheAmplifiedDifference()
{
    QFETCH(int, File);
    QFETCH(int, Reference);
    QFETCH(int, Gain);
    // Rows of more than one vector step and a part.
    const int W = 66, H = 6;
    const FrameLayout A = MakeFrameLayout(W, H, File), B = MakeFrameLayout(W, H, Reference);
    const int Top = (1 << SampleBits(File)) - 1, Middle = (Top + 1) / 2;
    QRandomGenerator Random(7);
    QByteArray BytesA(A.FrameBytes, '\0'), BytesB(B.FrameBytes, '\0'), Out(A.FrameBytes, '\0');
    for (QByteArray *Bytes : {&BytesA, &BytesB}) {
        for (char &Byte : *Bytes)
            Byte = char(Random.bounded(256));
    }
    // Words as the files would hold them: values within the depth, the high byte masked in
    // each file's byte order (P010's words hold any value). Where both files keep their words
    // alike, B takes A's high bytes, so small differences show.
    const auto HighBytes = [](int Format, QByteArray &Bytes, const QByteArray *Like) {
        const LayoutInfo &Info = LayoutOf(Format);
        if (Info.Bits == 8 || Info.HighBits)
            return;
        for (int i = Info.BigEndian ? 0 : 1; i < Bytes.size(); i += 2)
            Bytes[i] = Like ? (*Like)[i] : char(Bytes[i] & ((1 << (Info.Bits - 8)) - 1));
    };
    HighBytes(File, BytesA, nullptr);
    const bool Alike = LayoutOf(File).BigEndian == LayoutOf(Reference).BigEndian && !LayoutOf(File).HighBits
                       && A.FrameBytes == B.FrameBytes;
    HighBytes(Reference, BytesB, Alike ? &BytesA : nullptr);
    const auto Frame = [](const QByteArray &Bytes) { return reinterpret_cast<const unsigned char *>(Bytes.constData()); };
    const auto Expected = [&](int a, int b) { return Middle + std::min(Middle - 1, Gain * std::abs(a - b)); };
    for (int Level = 0; Level <= int(DetectedCpuLevel()); ++Level) {
        QVERIFY(UseCpuLevel(CpuLevel(Level)));
        Out.fill('\0');
        MakeDifferenceFrame(A, Frame(BytesA), B, Frame(BytesB), Gain, reinterpret_cast<unsigned char *>(Out.data()));
        UseCpuLevel(DetectedCpuLevel());
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const PixelSamples SA = SamplesAt(A, Frame(BytesA), x, y), SB = SamplesAt(B, Frame(BytesB), x, y);
                const PixelSamples D = SamplesAt(A, Frame(Out), x, y);
                QCOMPARE(D.Y, Expected(SA.Y, SB.Y));
                if (File != YUV400) {
                    QCOMPARE(D.U, Expected(SA.U, SB.U));
                    QCOMPARE(D.V, Expected(SA.V, SB.V));
                }
            }
        }
    }
}

QTEST_APPLESS_MAIN(TDifferenceFrameTest)
#include "tst_differenceframe.moc"
