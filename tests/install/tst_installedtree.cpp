// The installed tree, as a desktop and a shell see it: the build installs into a temporary
// prefix, where every file of the desktop integration is in its place, passes the
// freedesktop validators, names the others consistently, carries the window icon's artwork
// at the sizes it claims, and makes the shared MIME database recognise the files it opens;
// the manual page and the bash completion name every option of the table, the page renders
// without a warning, and the completion offers what each place on the command line takes.

#include "optiontable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

class TestInstalledTree : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFile_data();
    void installedFile();
    void validatorsAccept_data();
    void validatorsAccept();
    void filesNameEachOtherAlike();
    void pngIconHasItsSize_data();
    void pngIconHasItsSize();
    void iconIsTheWindowIcon();
    void scalableIconIsSvg();
    void mimeDatabaseRecognises_data();
    void mimeDatabaseRecognises();
    void docsNameEveryOption_data();
    void docsNameEveryOption();
    void manPageRendersWithoutWarnings();
    void completionOffers_data();
    void completionOffers();

private:
    QString Installed(const QString &Relative) const;

    QTemporaryDir Prefix;
};

namespace {

const QString AppId = APP_ID;
const QString BinDir = BIN_DIR;
const QString DataDir = DATA_DIR;
const QString ManPage = QString(MAN_DIR) + "/man1/ostrel-yuv-player.1.gz";
const QString Completion = DataDir + "/bash-completion/completions/ostrel-yuv-player";
const QString DocDir = DataDir + "/doc/ostrel-yuv-player";

struct ToolRun {
    bool Finished = false;
    int ExitCode = -1;
    QByteArray Output;   // standard output and error together
};

ToolRun Run(const QString &Program, const QStringList &Arguments,
            const QProcessEnvironment &Environment = QProcessEnvironment::systemEnvironment())
{
    QProcess Tool;
    Tool.setProcessEnvironment(Environment);
    Tool.setProcessChannelMode(QProcess::MergedChannels);
    Tool.start(Program, Arguments);
    ToolRun Result;
    Result.Finished = Tool.waitForFinished(120000) && Tool.exitStatus() == QProcess::NormalExit;
    Result.ExitCode = Tool.exitCode();
    Result.Output = Tool.readAll();
    return Result;
}

QList<int> IconSizes()
{
    QList<int> Sizes;
    for (const QString &Size : QString(ICON_SIZES).split(' ', Qt::SkipEmptyParts))
        Sizes.append(Size.toInt());
    return Sizes;
}

QString PngIconPath(int Size)
{
    return QString("%1/icons/hicolor/%2x%2/apps/%3.png").arg(DataDir).arg(Size).arg(AppId);
}

// The [Desktop Entry] group of a desktop file, key by key.
QMap<QString, QString> DesktopEntry(const QString &Path)
{
    QFile File(Path);
    QMap<QString, QString> Keys;
    if (!File.open(QIODevice::ReadOnly | QIODevice::Text))
        return Keys;
    bool InEntry = false;
    for (const QString &Line : QString::fromUtf8(File.readAll()).split('\n')) {
        if (Line.startsWith('['))
            InEntry = Line == "[Desktop Entry]";
        else if (InEntry && Line.contains('='))
            Keys.insert(Line.section('=', 0, 0), Line.section('=', 1));
    }
    return Keys;
}

// The text of every element of that name, or the given attribute of it where one is named.
QStringList XmlValues(const QString &Path, const QString &Element, const QString &Attribute = {})
{
    QFile File(Path);
    QStringList Values;
    if (!File.open(QIODevice::ReadOnly))
        return Values;
    QXmlStreamReader Xml(&File);
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement || Xml.name() != Element)
            continue;
        Values.append(Attribute.isEmpty() ? Xml.readElementText()
                                          : Xml.attributes().value(Attribute).toString());
    }
    return Xml.hasError() ? QStringList{"XML error: " + Xml.errorString()} : Values;
}

QStringList Sorted(QStringList List)
{
    List.sort();
    return List;
}

// Every spelling of every option, read off the table.
QStringList TableSpellings()
{
    QStringList Spellings;
    for (const OptionInfo &Option : PlayerOptions) {
        if (Option.Short)
            Spellings << QString("-") + Option.Short;
        Spellings << QString("--") + Option.Long;
        Spellings += QString(Option.Aliases).split(' ', Qt::SkipEmptyParts);
    }
    return Spellings;
}

QStringList StartingWith(const QStringList &Words, const QString &Prefix)
{
    QStringList Matching;
    for (const QString &Word : Words)
        if (Word.startsWith(Prefix))
            Matching << Word;
    return Sorted(Matching);
}

} // namespace

QString TestInstalledTree::Installed(const QString &Relative) const
{
    return Prefix.filePath(Relative);
}

void TestInstalledTree::initTestCase()
{
    QVERIFY(Prefix.isValid());
    const ToolRun Install = Run(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", Prefix.path()});
    QVERIFY2(Install.Finished && Install.ExitCode == 0, Install.Output.constData());
}

void TestInstalledTree::installedFile_data()
{
    QTest::addColumn<QString>("Path");
    QTest::addColumn<bool>("Executable");
    QTest::newRow("program") << BinDir + "/ostrel-yuv-player" << true;
    QTest::newRow("desktop entry") << DataDir + "/applications/" + AppId + ".desktop" << false;
    QTest::newRow("metainfo") << DataDir + "/metainfo/" + AppId + ".metainfo.xml" << false;
    QTest::newRow("MIME package") << DataDir + "/mime/packages/" + AppId + ".xml" << false;
    QTest::newRow("scalable icon") << DataDir + "/icons/hicolor/scalable/apps/" + AppId + ".svg" << false;
    QTest::newRow("manual page") << ManPage << false;
    QTest::newRow("bash completion") << Completion << false;
    QTest::newRow("copyright") << DocDir + "/copyright" << false;
    QTest::newRow("changelog") << DocDir + "/changelog.gz" << false;
    for (int Size : IconSizes())
        QTest::newRow(qPrintable(QString("icon %1").arg(Size))) << PngIconPath(Size) << false;
}

void TestInstalledTree::installedFile()
{
    QFETCH(QString, Path);
    QFETCH(bool, Executable);
    const QFileInfo File(Installed(Path));
    QVERIFY2(File.isFile() && File.size() > 0, qPrintable(Path + " is missing or empty"));
    QCOMPARE(File.isExecutable(), Executable);
}

void TestInstalledTree::validatorsAccept_data()
{
    QTest::addColumn<QString>("Validator");
    QTest::addColumn<QString>("Package");
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QString>("Path");
    QTest::newRow("desktop entry") << "desktop-file-validate" << "desktop-file-utils" << QStringList()
                                   << DataDir + "/applications/" + AppId + ".desktop";
    QTest::newRow("metainfo") << "appstreamcli" << "appstream" << QStringList{"validate", "--no-net"}
                              << DataDir + "/metainfo/" + AppId + ".metainfo.xml";
}

// Both validators pass; desktop-file-validate also warns with a zero exit code, so it
// has to say nothing at all.
void TestInstalledTree::validatorsAccept()
{
    QFETCH(QString, Validator);
    QFETCH(QString, Package);
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Path);
    const QString Program = QStandardPaths::findExecutable(Validator);
    QVERIFY2(!Program.isEmpty(), qPrintable(Validator + " is missing: install " + Package));
    const ToolRun Check = Run(Program, Arguments << Installed(Path));
    QVERIFY2(Check.Finished && Check.ExitCode == 0, Check.Output.constData());
    if (Validator == "desktop-file-validate")
        QVERIFY2(Check.Output.trimmed().isEmpty(), Check.Output.constData());
}

// What no validator cross-checks: the entry's icon is the installed one, the types it opens
// are those the MIME package defines and the metainfo declares, and the metainfo
// launches this entry.
void TestInstalledTree::filesNameEachOtherAlike()
{
    const QString DesktopFile = AppId + ".desktop";
    const QMap<QString, QString> Entry = DesktopEntry(Installed(DataDir + "/applications/" + DesktopFile));
    QCOMPARE(Entry.value("Icon"), AppId);
    QCOMPARE(Entry.value("Exec"), QString("ostrel-yuv-player %f"));

    const QStringList Types = Sorted({MIME_RAW_YUV, MIME_Y4M});
    QCOMPARE(Sorted(Entry.value("MimeType").split(';', Qt::SkipEmptyParts)), Types);
    const QString Package = Installed(DataDir + "/mime/packages/" + AppId + ".xml");
    QCOMPARE(Sorted(XmlValues(Package, "mime-type", "type")), Types);

    const QString Metainfo = Installed(DataDir + "/metainfo/" + AppId + ".metainfo.xml");
    QCOMPARE(XmlValues(Metainfo, "id"), QStringList{AppId});
    QCOMPARE(XmlValues(Metainfo, "launchable"), QStringList{DesktopFile});
    QCOMPARE(Sorted(XmlValues(Metainfo, "mediatype")), Types);
}

void TestInstalledTree::pngIconHasItsSize_data()
{
    QTest::addColumn<int>("Size");
    for (int Size : IconSizes())
        QTest::newRow(qPrintable(QString::number(Size))) << Size;
}

// Each PNG is as large as the folder it sits in says, with a transparent background.
void TestInstalledTree::pngIconHasItsSize()
{
    QFETCH(int, Size);
    QImageReader Reader(Installed(PngIconPath(Size)));
    QCOMPARE(Reader.format(), QByteArray("png"));
    const QImage Icon = Reader.read();
    QVERIFY2(!Icon.isNull(), qPrintable(Reader.errorString()));
    QCOMPARE(Icon.size(), QSize(Size, Size));
    QVERIFY(Icon.hasAlphaChannel());
    QCOMPARE(qAlpha(Icon.pixel(0, 0)), 0);
}

// The 32-pixel icon is the window icon's picture: the window icon keeps the pixels that
// are at least half opaque, in the same colours up to its palette's rounding.
void TestInstalledTree::iconIsTheWindowIcon()
{
    if (!IconSizes().contains(32))
        QSKIP("no 32-pixel icon is installed");
    const QImage Window = QImage(":/Img/A.ico").convertToFormat(QImage::Format_ARGB32);
    const QImage Desktop = QImage(Installed(PngIconPath(32))).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(Window.size(), QSize(32, 32));
    QCOMPARE(Desktop.size(), QSize(32, 32));
    constexpr int Rounding = 8;
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 32; ++X) {
            const QRgb W = Window.pixel(X, Y);
            const QRgb D = Desktop.pixel(X, Y);
            const QString Where = QString("at (%1, %2)").arg(X).arg(Y);
            QVERIFY2((qAlpha(D) >= 128) == (qAlpha(W) > 0), qPrintable("coverage differs " + Where));
            if (qAlpha(W) > 0)
                QVERIFY2(qAbs(qRed(W) - qRed(D)) <= Rounding && qAbs(qGreen(W) - qGreen(D)) <= Rounding
                             && qAbs(qBlue(W) - qBlue(D)) <= Rounding,
                         qPrintable("colour differs " + Where));
        }
}

// The scalable icon is an SVG document with a square view box.
void TestInstalledTree::scalableIconIsSvg()
{
    QFile File(Installed(DataDir + "/icons/hicolor/scalable/apps/" + AppId + ".svg"));
    QVERIFY(File.open(QIODevice::ReadOnly));
    QXmlStreamReader Xml(&File);
    QVERIFY(Xml.readNextStartElement());
    QCOMPARE(Xml.name(), QStringView(u"svg"));
    QCOMPARE(Xml.namespaceUri(), QStringView(u"http://www.w3.org/2000/svg"));
    const QStringList ViewBox = Xml.attributes().value("viewBox").toString().split(' ');
    QCOMPARE(ViewBox.size(), 4);
    QCOMPARE(ViewBox[2], ViewBox[3]);
    while (!Xml.atEnd())
        Xml.readNext();
    QVERIFY2(!Xml.hasError(), qPrintable(Xml.errorString()));
}

void TestInstalledTree::mimeDatabaseRecognises_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QByteArray>("Contents");
    QTest::addColumn<QString>("Type");
    const QByteArray Y4m = "YUV4MPEG2 W2 H2 F25:1 Ip A1:1 C420jpeg\nFRAME\n" + QByteArray(6, '\x80');
    QTest::newRow("raw frames by name") << "clip_176x144.yuv" << QByteArray(176 * 144 * 3 / 2, '\x10')
                                        << MIME_RAW_YUV;
    QTest::newRow("Y4M by name") << "clip.y4m" << Y4m << MIME_Y4M;
    QTest::newRow("Y4M by its header alone") << "capture" << Y4m << MIME_Y4M;
}

// With the installed package added to the database, GIO (which file managers ask) gives
// each file our type.
void TestInstalledTree::mimeDatabaseRecognises()
{
    QFETCH(QString, Name);
    QFETCH(QByteArray, Contents);
    QFETCH(QString, Type);
    const QString Update = QStandardPaths::findExecutable("update-mime-database");
    const QString Gio = QStandardPaths::findExecutable("gio");
    if (Update.isEmpty() || Gio.isEmpty())
        QSKIP("needs update-mime-database (shared-mime-info) and gio (libglib2.0-bin)");

    const QString MimeDir = Installed(DataDir + "/mime");
    const ToolRun Build = Run(Update, {MimeDir});
    QVERIFY2(Build.Finished && Build.ExitCode == 0, Build.Output.constData());

    QTemporaryDir Work;
    QVERIFY(Work.isValid());
    QFile Sample(Work.filePath(Name));
    QVERIFY(Sample.open(QIODevice::WriteOnly) && Sample.write(Contents) == Contents.size());
    Sample.close();

    // Only the installed tree and the system's own database, never the user's.
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert("XDG_DATA_DIRS", Installed(DataDir) + ":/usr/local/share:/usr/share");
    Environment.insert("XDG_DATA_HOME", Work.filePath("no-user-data"));
    const ToolRun Query = Run(Gio, {"info", "--attributes=standard::content-type", Sample.fileName()},
                              Environment);
    QVERIFY2(Query.Finished && Query.ExitCode == 0, Query.Output.constData());
    QVERIFY2(Query.Output.contains("standard::content-type: " + Type.toUtf8() + '\n'),
             Query.Output.constData());
}

void TestInstalledTree::docsNameEveryOption_data()
{
    QTest::addColumn<QString>("Path");
    QTest::newRow("manual page") << ManPage;
    QTest::newRow("bash completion") << Completion;
}

// Each spelling stands as a word of its own: in the manual, within the OPTIONS section,
// as the examples use some of them too.
void TestInstalledTree::docsNameEveryOption()
{
    QFETCH(QString, Path);
    QString Text;
    if (Path == ManPage) {
        const ToolRun Unpack = Run("gzip", {"-dc", Installed(Path)});
        QVERIFY2(Unpack.Finished && Unpack.ExitCode == 0, Unpack.Output.constData());
        Text = QString::fromUtf8(Unpack.Output).section(".SH OPTIONS\n", 1).section("\n.SH ", 0, 0);
        Text.remove(QRegularExpression(R"(\\f[BIRP])")).replace("\\-", "-");
    } else {
        QFile File(Installed(Path));
        QVERIFY(File.open(QIODevice::ReadOnly));
        Text = QString::fromUtf8(File.readAll());
    }
    QVERIFY(!Text.isEmpty());
    for (const QString &Spelling : TableSpellings()) {
        const QRegularExpression Word("(?<![\\w-])" + QRegularExpression::escape(Spelling) + "(?![\\w-])");
        QVERIFY2(Text.contains(Word), qPrintable(Spelling + " is missing from " + Path));
    }
}

// Rendered at the width lintian renders it at, the page gives no warning on standard error.
void TestInstalledTree::manPageRendersWithoutWarnings()
{
    const QString Man = QStandardPaths::findExecutable("man");
    if (Man.isEmpty())
        QSKIP("needs man (man-db)");
    QProcess Render;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert("MANWIDTH", "80");
    Render.setProcessEnvironment(Environment);
    Render.setStandardOutputFile(QProcess::nullDevice());
    Render.start(Man, {"--warnings", "-l", Installed(ManPage)});
    QVERIFY(Render.waitForFinished(120000));
    const QByteArray Warnings = Render.readAllStandardError();
    QVERIFY2(Render.exitStatus() == QProcess::NormalExit && Render.exitCode() == 0, Warnings.constData());
    QVERIFY2(Warnings.isEmpty(), Warnings.constData());
}

void TestInstalledTree::completionOffers_data()
{
    QTest::addColumn<QStringList>("Words");
    QTest::addColumn<QStringList>("Offered");
    QTest::newRow("options") << QStringList{"--p"} << StartingWith(TableSpellings(), "--p");
    QTest::newRow("layouts") << QStringList{"--pix-fmt", "y"} << StartingWith(ValueWords(ValueKind::PixelFormat), "y");
    QTest::newRow("sizes, by alias") << QStringList{"-video_size", ""} << Sorted(ValueWords(ValueKind::Size));
    QTest::newRow("colours after =") << QStringList{"--colours", "=", "bt7"}
                                     << StartingWith(ValueWords(ValueKind::Colours), "bt7");
    QTest::newRow("nothing for a frame number") << QStringList{"--frame", ""} << QStringList();
    QTest::newRow("nothing for the frames to export") << QStringList{"--export", ""} << QStringList();
    QTest::newRow("file to export to") << QStringList{"--export", "0-9", "c"} << QStringList{"clip.yuv"};
    QTest::newRow("file to open") << QStringList{"-s", "cif", "c"} << QStringList{"clip.yuv"};
    QTest::newRow("options after a complete export") << QStringList{"--export", "0", "a.png", "--pl"}
                                                     << QStringList{"--play"};
}

// The completion, called as bash calls it for the command line "ostrel-yuv-player WORDS",
// in a folder holding clip.yuv.
void TestInstalledTree::completionOffers()
{
    QFETCH(QStringList, Words);
    QFETCH(QStringList, Offered);
    QTemporaryDir Work;
    QVERIFY(Work.isValid());
    QFile Clip(Work.filePath("clip.yuv"));
    QVERIFY(Clip.open(QIODevice::WriteOnly));

    // compopt only works while bash itself is completing.
    const QString Call = R"sh(source "$1" && shift && compopt() { :; } &&
        read -r -a Spec <<<"$(complete -p ostrel-yuv-player)" &&
        COMP_WORDS=(ostrel-yuv-player "$@") && COMP_CWORD=$# && "${Spec[2]}" &&
        printf '%s\n' "${COMPREPLY[@]}")sh";
    QProcess Bash;
    Bash.setWorkingDirectory(Work.path());
    Bash.start("bash", QStringList{"-c", Call, "bash", Installed(Completion)} + Words);
    QVERIFY(Bash.waitForFinished(60000));
    const QByteArray Errors = Bash.readAllStandardError();
    QVERIFY2(Bash.exitCode() == 0 && Errors.isEmpty(), Errors.constData());
    QCOMPARE(Sorted(QString::fromUtf8(Bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)), Offered);
}

QTEST_GUILESS_MAIN(TestInstalledTree)
#include "tst_installedtree.moc"
