// The player where no OpenGL context can be had: it says so and exits with status 1, where
// it used to crash in Qt's flush of a window it could not draw.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

class TPlayerNoOpenGLTest : public QObject
{
    Q_OBJECT

private slots:
    void saysSoAndExitsWithStatusOne_data();
    void saysSoAndExitsWithStatusOne();
};

void TPlayerNoOpenGLTest::saysSoAndExitsWithStatusOne_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::newRow("no file") << QStringList();
    QTest::newRow("a file") << QStringList({"clip.yuv"});
}

void TPlayerNoOpenGLTest::saysSoAndExitsWithStatusOne()
{
    QFETCH(QStringList, Arguments);
    QTemporaryDir Settings;
    QVERIFY(Settings.isValid());
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform has no OpenGL here; the settings stay out of the user's.
    Environment.insert("QT_QPA_PLATFORM", "offscreen");
    Environment.insert("XDG_CONFIG_HOME", Settings.path());
    // Under the sanitizers, as for the GUI tests: system libraries keep allocations to exit.
    if (Environment.contains("ASAN_OPTIONS"))
        Environment.insert("ASAN_OPTIONS", Environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    QProcess Player;
    Player.setProcessEnvironment(Environment);
    Player.setProcessChannelMode(QProcess::SeparateChannels);
    Player.start(PLAYER, Arguments);
    QVERIFY(Player.waitForFinished(30000));
    const QString Said = QString::fromLocal8Bit(Player.readAllStandardError());
    QVERIFY2(Player.exitStatus() == QProcess::NormalExit && Player.exitCode() == 1,
             qPrintable(QString("exit code %1; it said: %2").arg(Player.exitCode()).arg(Said)));
    QVERIFY2(Said.contains("ostrel-yuv-player: no OpenGL context can be had on this display (Qt platform \"offscreen\")"),
             qPrintable(Said));
    QVERIFY(Player.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(TPlayerNoOpenGLTest)
#include "tst_player_noopengl.moc"
