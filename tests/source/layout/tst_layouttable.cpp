#include <QtTest>

#include "layout/layoutsamples.h"
#include "layout/yuvlayout.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include <vector>

// The rules derived from the layout table held to what each row says: the components of
// every row tile the frame the row sizes, a frame read with no bytes reads black however its
// components lie, and no two rows share a description or a name.
class TestLayoutTable : public QObject
{
    Q_OBJECT

private slots:
    void componentsTileTheFrame_data();
    void componentsTileTheFrame();
    void missingBytesReadBlack_data();
    void missingBytesReadBlack();
    void rowsAreDistinct();
    void namesNameOneRow();
};

namespace {

// Every layout at sizes whose odd sides leave a raw file's chroma plane short, and at the
// same sizes as a Y4M file rounds them up; 49 pixels take v210 past one padded block.
void EveryLayoutAtAwkwardSizes(bool WithV210)
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<bool>("Y4M");
    const int Sizes[][2] = {{1, 1}, {1, 4}, {7, 5}, {8, 4}, {49, 3}};
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        if (!WithV210 && !Layouts[Format].SamplesStandAlone())
            continue;
        for (const auto &Size : Sizes)
            for (const bool Y4M : {false, true})
                QTest::addRow("%s %dx%d%s", Layouts[Format].FFmpegName, Size[0], Size[1], Y4M ? " as Y4M" : "")
                    << Format << Size[0] << Size[1] << Y4M;
    }
}

// The frame of the test's row.
FrameLayout FetchedLayout()
{
    QFETCH(int, Format);
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(bool, Y4M);
    return MakeFrameLayout(W, H, Format, Y4M ? ChromaRounding::Up : ChromaRounding::Down);
}

// Positions of a component's grid that a W x H picture reads.
QSize GridOf(const LayoutInfo &Info, int c, int W, int H)
{
    if (!Info.IsChroma(c))
        return QSize(W, H);
    const int ShiftX = ChromaShiftX(Info.Subsampling), ShiftY = ChromaShiftY(Info.Subsampling);
    return QSize((W + (1 << ShiftX) - 1) >> ShiftX, (H + (1 << ShiftY) - 1) >> ShiftY);
}

} // namespace

void TestLayoutTable::componentsTileTheFrame_data()
{
    EveryLayoutAtAwkwardSizes(false);
}

// Each byte of the frame belongs to one sample of one component, inside that component's
// plane; each row is Across samples of Step bytes; and the planes hold every sample the
// picture reads, but for the chroma the first eleven layouts' raw files leave out.
void TestLayoutTable::componentsTileTheFrame()
{
    QFETCH(bool, Y4M);
    const FrameLayout L = FetchedLayout();
    const LayoutInfo &Info = Layouts[L.Format];
    const int W = L.Width, H = L.Height;
    const bool ShortChroma = IsFirstLayout(L.Format) && !Y4M;
    std::vector<int> Owner(size_t(L.FrameBytes), -1);
    for (int c = 0; c < Info.ComponentCount; ++c) {
        const ComponentSamples S = SamplesOf(L, c);
        const PlaneExtent &Plane = L.Planes[Info.Components[c].Plane];
        QCOMPARE(S.RowBytes, S.Across * S.Step);
        const QSize Grid = GridOf(Info, c, W, H);
        if (!(Info.IsChroma(c) && ShortChroma)) {
            QVERIFY2(S.Across >= Grid.width(), qPrintable(QString("component %1's rows are short").arg(c)));
            QVERIFY2(S.Count >= S.Across * Grid.height(), qPrintable(QString("component %1 is short").arg(c)));
        }
        for (int k = 0; k < S.Count; ++k) {
            for (int b = 0; b < Info.SampleBytes(); ++b) {
                const int At = S.First + k * S.Step + b;
                QVERIFY2(At >= Plane.Offset && At < Plane.Offset + Plane.Bytes,
                         qPrintable(QString("component %1's sample %2 lies outside its plane").arg(c).arg(k)));
                QVERIFY2(Owner[size_t(At)] < 0, qPrintable(QString("component %1's sample %2 lies on component %3's")
                                                               .arg(c).arg(k).arg(Owner[size_t(At)])));
                Owner[size_t(At)] = c;
            }
        }
    }
    const auto Unowned = std::find(Owner.begin(), Owner.end(), -1);
    QVERIFY2(Unowned == Owner.end(),
             qPrintable(QString("byte %1 of %2 holds no sample").arg(Unowned - Owner.begin()).arg(L.FrameBytes)));
    QCOMPARE(L.Planes[L.PlaneCount - 1].Offset + L.Planes[L.PlaneCount - 1].Bytes, L.FrameBytes);
}

void TestLayoutTable::missingBytesReadBlack_data()
{
    EveryLayoutAtAwkwardSizes(true);
}

// Bytes a short read left out, filled, read as black (luma, RGB and alpha 0, chroma neutral)
// wherever the components put them; the bytes that were read stay.
void TestLayoutTable::missingBytesReadBlack()
{
    const FrameLayout L = FetchedLayout();
    const LayoutInfo &Info = Layouts[L.Format];
    const int W = L.Width, H = L.Height;
    std::vector<unsigned char> Frame(size_t(L.FrameBytes), 0xa5);
    FillMissingBytes(L, Frame.data(), 0);
    const LayoutSamples Samples(L, Frame.data());
    for (int c = 0; c < Info.ShownComponents(); ++c) {
        const QSize Grid = GridOf(Info, c, W, H);
        for (int y = 0; y < Grid.height(); ++y)
            for (int x = 0; x < Grid.width(); ++x)
                QVERIFY2(Samples.At(c, x, y) == Info.MissingSample(c),
                         qPrintable(QString("component %1 at (%2, %3) reads %4").arg(c).arg(x).arg(y).arg(Samples.At(c, x, y))));
    }
    if (Info.Alpha) {
        const ComponentSamples S = SamplesOf(L, 3);
        for (int k = 0; k < S.Count; ++k)
            QCOMPARE(int(Frame[size_t(S.First + k * S.Step)]), 0);
    }

    const size_t Got = size_t(L.FrameBytes) / 2 + 1;
    std::vector<unsigned char> Short(size_t(L.FrameBytes), 0xa5);
    FillMissingBytes(L, Short.data(), Got);
    QVERIFY(std::all_of(Short.begin(), Short.begin() + std::min(Got, Short.size()), [](unsigned char Byte) { return Byte == 0xa5; }));
    QVERIFY(std::equal(Short.begin() + std::min(Got, Short.size()), Short.end(), Frame.begin() + std::min(Got, Frame.size())));
}

// No two rows describe the same samples, and a name's parts (chroma positions, arrangement,
// depth, byte order) find the one row that has them.
void TestLayoutTable::rowsAreDistinct()
{
    const auto Same = [](const LayoutInfo &A, const LayoutInfo &B) {
        if (A.Subsampling != B.Subsampling || A.Bits != B.Bits || A.Flags != B.Flags
            || A.ComponentCount != B.ComponentCount)
            return false;
        for (int c = 0; c < A.ComponentCount; ++c) {
            const Component &P = A.Components[c], &Q = B.Components[c];
            if (P.Plane != Q.Plane || P.Step != Q.Step || P.Offset != Q.Offset)
                return false;
        }
        return true;
    };
    for (int A = 0; A < YUVFormatCount; ++A) {
        for (int B = A + 1; B < YUVFormatCount; ++B)
            QVERIFY2(!Same(Layouts[A], Layouts[B]),
                     qPrintable(QString("%1 and %2 describe the same samples").arg(Layouts[A].Name, Layouts[B].Name)));
        const LayoutInfo &Info = Layouts[A];
        if (!Info.HighBits && !Info.Alpha && !Info.IsRGB()) {
            const std::optional<int> Found = FindLayout(Info.Samples, Info.Subsampling, Info.Bits, Info.BigEndian);
            QVERIFY2(Found == A, Info.Name);
        }
    }
}

// Each name the dialog, the command line, a file name or a Y4M header may give a layout by
// names one row. The command line and file names read names whatever their case, and file
// names read a later layout's FFmpeg name without its "le" too.
void TestLayoutTable::namesNameOneRow()
{
    QHash<QString, int> Named, Y4MNamed;
    QStringList Clashes;
    const auto Claim = [&Clashes](QHash<QString, int> &Names, const QString &Name, int Format) {
        const QString Key = Name.toLower();
        const auto Found = Names.constFind(Key);
        if (Found != Names.constEnd() && *Found != Format)
            Clashes << QString("%1 names %2 and %3").arg(Name, Layouts[*Found].Name, Layouts[Format].Name);
        Names.insert(Key, Format);
    };
    const auto Text = [](std::string_view Name) { return QString::fromLatin1(Name.data(), int(Name.size())); };
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        const LayoutInfo &Info = Layouts[Format];
        const QString FFmpegName = QString::fromLatin1(Info.FFmpegName);
        Claim(Named, QString::fromLatin1(Info.Name), Format);
        Claim(Named, FFmpegName, Format);
        if (!IsFirstLayout(Format) && FFmpegName.endsWith(QLatin1String("le")))
            Claim(Named, FFmpegName.chopped(2), Format);
        for (const std::string_view Word : NamesIn(Info.Words))
            Claim(Named, Text(Word), Format);
        for (const std::string_view Name : NamesIn(Info.Y4MNames))
            Claim(Y4MNamed, Text(Name), Format);
    }
    QVERIFY2(Clashes.isEmpty(), qPrintable(Clashes.join(QLatin1String("; "))));
}

QTEST_APPLESS_MAIN(TestLayoutTable)
#include "tst_layouttable.moc"
