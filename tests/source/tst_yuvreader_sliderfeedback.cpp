// The loop through the frame slider as the main window wires it: the reader announces a
// frame, the slider follows and asks for it back, and the reader ignores that. Every step
// must read exactly the frames listed, once each, and never recurse.

#include "yuvreader_testing.h"

#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

class TestYUVReaderSliderFeedback : public QObject
{
    Q_OBJECT

private slots:
    void EachStepReadsOnce();
};

void TestYUVReaderSliderFeedback::EachStepReadsOnce()
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("ten-frames.yuv");
    QVERIFY(WriteFile(Path, NumberedClip(10)));

    TYUVReader Reader;
    SignalLog Log(Reader);
    QSlider Slider(Qt::Horizontal);
    // Left on frame 50 of a longer clip shown before.
    Slider.setRange(0, 99);
    Slider.setValue(50);

    QObject::connect(&Reader, &TYUVReader::NewFrameNumber, &Slider, &QSlider::setValue);
    QObject::connect(&Slider, &QSlider::valueChanged, &Reader, &TYUVReader::GotoPos);
    QObject::connect(&Reader, &TYUVReader::NewPictureParams, &Slider, [&Slider](int, int, int Last) {
        Slider.setMinimum(0);
        Slider.setMaximum(Last);
        Slider.setPageStep(Last / 5);
        Slider.setValue(0);
        Slider.setEnabled(true);
    });

    QCOMPARE(Reader.Open(Path), 0);
    // The new range pulls the slider to 9 and then to 0, each a request the reader serves
    // with the new geometry, before frame 0 comes from the parameters themselves.
    Reader.SetParams(176, 144, YUV420);
    QCOMPARE(Log.Take(), QStringList({"Params 176 144 9", "Number 9", "Ready 9 (95,95,95)", "Number 0",
                                      "Ready 0 (5,5,5)", "Number 0", "Ready 0 (5,5,5)"}));

    struct Step {
        std::function<void()> Act;
        QStringList Signals;
        int Frame;
    };
    const Step Steps[] = {
        {[&] { Reader.Next(); }, {"Number 1", "Ready 1 (15,15,15)"}, 1},
        {[&] { Slider.setValue(7); }, {"Number 7", "Ready 7 (75,75,75)"}, 7},
        {[&] { Slider.triggerAction(QAbstractSlider::SliderPageStepSub); }, {"Number 6", "Ready 6 (65,65,65)"}, 6},
        {[&] { Reader.End(); }, {"EndOfFile", "Number 9", "Ready 9 (95,95,95)"}, 9},
        {[&] { Reader.Next(); }, {"EndOfFile"}, 9},
        {[&] { Reader.Previous(); }, {"Number 8", "Ready 8 (85,85,85)"}, 8},
        {[&] { Reader.Start(); }, {"Number 0", "Ready 0 (5,5,5)"}, 0},
        {[&] { Reader.Start(); }, {"Number 0", "Ready 0 (5,5,5)"}, 0},
        {[&] { Reader.SetVEnable(Qt::Unchecked); }, {"Ready 0 (5,5,5)"}, 0},
    };
    for (const Step &Each : Steps) {
        Each.Act();
        QCOMPARE(Log.Take(), Each.Signals);
        QCOMPARE(Reader.GetCurrentFrame(), Each.Frame);
        QCOMPARE(Slider.value(), Each.Frame);
    }
}

QTEST_MAIN(TestYUVReaderSliderFeedback)
#include "tst_yuvreader_sliderfeedback.moc"
