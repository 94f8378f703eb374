// The command line's parser: what each option gives, and the one-line refusals of values
// it cannot take.
#include "commandline.h"
#include "colour/colourchoice.h"
#include "optiontable.h"
#include "layout/yuvlayout.h"

#include <QtTest>

namespace {

// Splits at spaces and drops empty pieces, so an empty line gives no arguments at all and a
// doubled space adds none. An argument that itself holds a space can't be written this way; such
// tests pass their list to ParseCommandLine directly.
QList<QByteArray> Words(const QString &Line)
{
    QList<QByteArray> Arguments;
    for (const QString &Word : Line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Arguments << Word.toUtf8();
    return Arguments;
}

// What a parsed command line says, in one comparable text.
QString Described(const CommandLine &Line)
{
    // Tests whether a value was given, not whether it is zero: a range of 0 still prints as
    // "range=0", while one not given prints nothing.
    const auto Part = [](const char *Name, const auto &Value) {
        return Value ? QStringLiteral(" %1=%2").arg(QLatin1String(Name)).arg(int(*Value)) : QString();
    };
    // The order here is fixed, whatever order the options were typed in, and the expected texts
    // must follow it: "--play --actual-size --frame 12" reads as "frame=12 play actual".
    QString Text = Part("w", Line.Given.Width) + Part("h", Line.Given.Height) + Part("fmt", Line.Given.Format)
        + Part("fps", Line.Given.FPS) + Part("matrix", Line.Given.Matrix) + Part("range", Line.Given.Range)
        + Part("frame", Line.FirstFrame);
    // The exact ratio stands beside the whole-number fps above: 30000/1001 gives both "fps=30" and
    // "rate=30000/1001".
    if (Line.Rate)
        Text += QStringLiteral(" rate=%1/%2").arg(Line.Rate->Num).arg(Line.Rate->Den);
    if (Line.ClassicColours)
        Text += QStringLiteral(" classic");
    if (Line.Play)
        Text += QStringLiteral(" play");
    if (Line.ActualSize)
        Text += QStringLiteral(" actual");
    if (Line.Help)
        Text += QStringLiteral(" help");
    if (Line.Version)
        Text += QStringLiteral(" version");
    if (Line.File)
        Text += QStringLiteral(" file=") + QString::fromUtf8(*Line.File);
    // Each argument kept for Qt gets its own entry, so an option and its value show as two:
    // "qt=-platform qt=xcb".
    for (const QByteArray &Qt : Line.QtArguments)
        Text += QStringLiteral(" qt=") + QString::fromUtf8(Qt);
    // Every part starts with a space, so the first one leaves a space in front; with nothing given
    // the text is empty.
    return Text.trimmed();
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row.
class TCommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void readsOptions_data();
    void readsOptions();
    void readsDialogTexts();
    void refusesWithOneLineNamingTheOption_data();
    void refusesWithOneLineNamingTheOption();
    void readsExportRequests();
    void namesExportedFiles();
    void keepsFileNameBytes();
    void helpListsEveryOption();
};

void TCommandLineTest::readsOptions_data()
{
    QTest::addColumn<QString>("Line");
    QTest::addColumn<QString>("Expected");
    // Layout numbers are taken from the enum, so the rows hold even if its values change.
    const QString Nv12 = QString::number(NV12);
    QTest::newRow("nothing") << "" << "";
    QTest::newRow("size and layout") << "-s 1920x1080 -f nv12 clip.yuv" << "w=1920 h=1080 fmt=" + Nv12 + " file=clip.yuv";
    QTest::newRow("long forms with =") << "--size=352x288 --pix-fmt=yuv420p10le" << "w=352 h=288 fmt=" + QString::number(YUV420P10);
    QTest::newRow("FFmpeg's spellings") << "-video_size cif -pix_fmt gray -framerate 30000/1001"
                                        << "w=352 h=288 fmt=" + QString::number(YUV400) + " fps=30 rate=30000/1001";
    QTest::newRow("size names") << "-s 1080p" << "w=1920 h=1080";
    QTest::newRow("other layout names") << "-f i420" << "fmt=" + QString::number(YUV420);
    QTest::newRow("a later layout by FFmpeg's name") << "-pix_fmt p010le" << "fmt=" + QString::number(P010);
    QTest::newRow("a later layout without its le") << "-f gbrp10" << "fmt=" + QString::number(GBRP10);
    QTest::newRow("a later layout by a name's words") << "-f v210" << "fmt=" + QString::number(V210);
    // 29.97 is kept as typed, 2997/100, and only the fps is rounded, to 30.
    QTest::newRow("decimal rate") << "-r 29.97" << "fps=30 rate=2997/100";
    QTest::newRow("a ratio in lowest terms") << "-r 60000/1000" << "fps=60 rate=60/1";
    // 30000/1001 is 29.97002997..., so this longer decimal comes back as that ratio, unlike the
    // plain 29.97 above.
    QTest::newRow("a decimal past FFmpeg's terms, as it rounds it") << "-r 29.97002997" << "fps=30 rate=30000/1001";
    QTest::newRow("colour choice") << "-c bt709-limited" << "matrix=1 range=0";
    QTest::newRow("colour part") << "--colours tv" << "range=0";
    // The classic choice sets a matrix and a range as well as its own flag.
    QTest::newRow("classic") << "--colors classic" << "matrix=0 range=1 classic";
    QTest::newRow("flags") << "--play --actual-size --frame 12" << "frame=12 play actual";
    QTest::newRow("later wins") << "-s cif -s qcif" << "w=176 h=144";
    QTest::newRow("standard input") << "-s cif -f nv12 -" << "w=352 h=288 fmt=" + Nv12 + " file=-";
    QTest::newRow("after --") << "-- --play" << "file=--play";
    // -platform takes the argument after it and -reverse does not, which is why a.yuv is still
    // read as the file.
    QTest::newRow("Qt's options") << "-platform xcb -reverse a.yuv" << "file=a.yuv qt=-platform qt=xcb qt=-reverse";
    QTest::newRow("help") << "-h" << "help";
    QTest::newRow("version") << "--version" << "version";
}

void TCommandLineTest::readsOptions()
{
    QFETCH(QString, Line);
    QFETCH(QString, Expected);
    const auto Parsed = ParseCommandLine(Words(Line));
    const auto *Read = std::get_if<CommandLine>(&Parsed);
    // std::get throws when the variant holds the other type, so the error's message is fetched
    // only if parsing failed.
    QVERIFY2(Read, Read ? "" : qPrintable(std::get<CommandLineError>(Parsed).Message));
    QCOMPARE(Described(*Read), Expected);
}

void TCommandLineTest::readsDialogTexts()
{
    // The dialog's texts have spaces in them, so they come as one argument each.
    const auto Parsed = ParseCommandLine({"-f", "yuv 422 10-bit", "-c", "BT.2020 limited"});
    QCOMPARE(Described(std::get<CommandLine>(Parsed)), "fmt=" + QString::number(YUV422P10) + " matrix=2 range=0");
}

void TCommandLineTest::refusesWithOneLineNamingTheOption_data()
{
    QTest::addColumn<QString>("Line");
    // Said need only be a part of the message, so a row can leave out the wording it doesn't care
    // about.
    QTest::addColumn<QString>("Said");
    QTest::newRow("unknown") << "--bogus" << "unknown option \"--bogus\"";
    QTest::newRow("size words") << "-s big" << "-s/--size: \"big\" is not a size";
    // One past the largest side allowed, 16384.
    QTest::newRow("size too large") << "-s 16385x16" << "-s/--size: \"16385x16\" is not a size: give WxH, each side 1 to 16384";
    QTest::newRow("size zero") << "--size 0x10" << "is not a size";
    // The width is beyond a 32-bit integer, and must be refused rather than wrapped into some
    // smaller size.
    QTest::newRow("size overflowing") << "-s 99999999999x1" << "is not a size";
    QTest::newRow("layout") << "-f yuv420p9le" << "-f/--pix-fmt: \"yuv420p9le\" is not a layout the player reads: give one of yuv420p,";
    QTest::newRow("rate zero") << "-r 0" << "-r/--fps: \"0\" is not a frame rate from 1 to 1000";
    QTest::newRow("rate over") << "-r 1001" << "is not a frame rate";
    QTest::newRow("rate by zero") << "-r 30/0" << "is not a frame rate";
    QTest::newRow("colours") << "-c rgb" << "-c/--colours: \"rgb\" is not a colour choice";
    // The value starts with a dash but is still taken as the frame number, not as another option.
    QTest::newRow("frame") << "--frame -3" << "--frame: \"-3\" is not a frame number";
    QTest::newRow("value missing") << "-s" << "-s/--size needs WxH";
    // --export takes two values, the frames and then OUT; here only the first is there.
    QTest::newRow("export value missing") << "--export 1" << "--export needs OUT";
    QTest::newRow("flag with value") << "--play=yes" << "--play takes no value";
    QTest::newRow("two files") << "a.yuv b.yuv" << "one FILE at most: \"b.yuv\" is a second";
    QTest::newRow("export frames") << "--export 5-2 a.png" << "--export: \"5-2\" is not a list of frames";
    QTest::newRow("export type") << "--export 1 a.jpg" << "--export: \"a.jpg\" is not a picture file name: it must end in .bmp or .png";
    // Two frames can't share one fixed name, so a list of several needs a number pattern.
    QTest::newRow("export number") << "--export 1,2 a.png" << "put %d (or %05d) where the frame number goes";
    QTest::newRow("export pattern") << "--export 1 a%s.png" << "a %, as %d or %05d, stands for the frame number";
    QTest::newRow("Qt value missing") << "-style" << "-style needs a value";
}

void TCommandLineTest::refusesWithOneLineNamingTheOption()
{
    QFETCH(QString, Line);
    QFETCH(QString, Said);
    const auto Parsed = ParseCommandLine(Words(Line));
    const auto *Error = std::get_if<CommandLineError>(&Parsed);
    QVERIFY2(Error, qPrintable(Line));
    QVERIFY2(Error->Message.contains(Said), qPrintable(Error->Message));
    QVERIFY(!Error->Message.contains(QLatin1Char('\n')));
}

void TCommandLineTest::readsExportRequests()
{
    const auto Parsed = ParseCommandLine(Words("--export 0-9,20,3-3 out_%04d.PNG clip.yuv"));
    const CommandLine &Line = std::get<CommandLine>(Parsed);
    QVERIFY(Line.Export);
    // The list keeps its typed order, unsorted: 0-9, then 20, then 3-3. A failed check leaves the
    // test here, before the indexing below could run past the end.
    QCOMPARE(Line.Export->Frames.size(), 3);
    QCOMPARE(Line.Export->Frames[0].First, 0);
    QCOMPARE(Line.Export->Frames[0].Last, 9);
    QCOMPARE(Line.Export->Frames[1].First, 20);
    // A single number becomes a range whose ends are equal.
    QCOMPARE(Line.Export->Frames[1].Last, 20);
    QCOMPARE(Line.Export->Frames[2].First, 3);
    // The ending is matched whatever its case: the name typed ends in .PNG.
    QCOMPARE(Line.Export->Type, PictureType::PNG);
    QCOMPARE(Line.File, QByteArray("clip.yuv"));
    // One frame needs no number in the name.
    const auto One = ParseCommandLine(Words("--export 7 one.bmp x"));
    QVERIFY(std::get_if<CommandLine>(&One));
}

void TCommandLineTest::namesExportedFiles()
{
    QCOMPARE(ExportFileName("out_%d.png", 7), QString("out_7.png"));
    QCOMPARE(ExportFileName("out_%05d.bmp", 42), QString("out_00042.bmp"));
    // A doubled %% comes out as one %, and every %d gets the same frame number.
    QCOMPARE(ExportFileName("100%%_%d_%d.png", 3), QString("100%_3_3.png"));
    QCOMPARE(ExportFileName("one.png", 3), QString("one.png"));
}

void TCommandLineTest::keepsFileNameBytes()
{
    // Not UTF-8: the bytes reach the file system as they were typed.
    const QByteArray Latin1Name("caf\xe9.yuv");
    const auto Parsed = ParseCommandLine({Latin1Name});
    // Compared as raw bytes: byte E9 before a dot is not valid UTF-8, so a trip through QString
    // would replace it and lose the name.
    QCOMPARE(*std::get<CommandLine>(Parsed).File, Latin1Name);
}

void TCommandLineTest::helpListsEveryOption()
{
    const QString Help = HelpText();
    for (const OptionInfo &Option : PlayerOptions) {
        QVERIFY2(Help.contains(OptionSynopsis(Option)), Option.Long);
        // Aliases sit in one string with spaces between them; an option without any adds no check.
        for (const QString &Alias : QString::fromLatin1(Option.Aliases).split(' ', Qt::SkipEmptyParts))
            QVERIFY2(Help.contains(Alias), qPrintable(Alias));
    }
    // Walking the tables themselves means a row added later fails here until the help names it.
    for (const LayoutInfo &Layout : Layouts)
        QVERIFY2(Help.contains(QLatin1String(Layout.FFmpegName)), Layout.FFmpegName);
    // Keeps the help within a terminal 80 columns wide.
    for (const QString &Line : Help.split('\n'))
        QVERIFY2(Line.size() <= 80, qPrintable(Line));
}

// Runs without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TCommandLineTest)
#include "tst_commandline.moc"
