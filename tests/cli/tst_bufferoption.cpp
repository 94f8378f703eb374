// --buffer: how much of a live input is kept, in bytes or with K, M or G, and the one-line
// refusal of anything else.
#include "commandline.h"

#include <QtTest>

class TBufferOptionTest : public QObject
{
    Q_OBJECT

private slots:
    void readsSizes_data();
    void readsSizes();
    void refusesWhatIsNotASize_data();
    void refusesWhatIsNotASize();
};

void TBufferOptionTest::readsSizes_data()
{
    QTest::addColumn<QByteArrayList>("Arguments");
    QTest::addColumn<qint64>("Bytes");

    // The units are powers of 1024: 64K is 64 * 1024 = 65536, and 512m, in lower case, is 512 *
    // 1048576 = 536870912.
    QTest::newRow("bytes") << QByteArrayList{"--buffer", "1048576"} << qint64(1048576);
    QTest::newRow("K") << QByteArrayList{"--buffer", "64K"} << qint64(65536);
    QTest::newRow("m") << QByteArrayList{"--buffer", "512m"} << qint64(536870912);
    // 2G is 2^31, one more than a signed 32-bit integer holds, so the size has to be kept in 64
    // bits.
    QTest::newRow("G, with =") << QByteArrayList{"--buffer=2G"} << qint64(2147483648);
    // 1048576G is 2^20 * 2^30 = 2^50 bytes, the upper limit itself, which is still accepted.
    QTest::newRow("the most") << QByteArrayList{"--buffer", "1048576G"} << (qint64(1) << 50);
}

void TBufferOptionTest::readsSizes()
{
    QFETCH(QByteArrayList, Arguments);
    QFETCH(qint64, Bytes);
    const auto Parsed = ParseCommandLine(Arguments);
    const auto *Line = std::get_if<CommandLine>(&Parsed);
    // std::get would throw on a variant that holds a CommandLine, so the error's text is asked for
    // only when Line is null.
    QVERIFY2(Line, Line ? "" : qPrintable(std::get<CommandLineError>(Parsed).Message));
    QCOMPARE(Line->Buffer, std::optional<qint64>(Bytes));
}

void TBufferOptionTest::refusesWhatIsNotASize_data()
{
    QTest::addColumn<QByteArray>("Value");

    QTest::newRow("zero") << QByteArray("0");
    QTest::newRow("negative") << QByteArray("-5M");
    QTest::newRow("fraction") << QByteArray("1.5G");
    QTest::newRow("unit of its own") << QByteArray("T");
    QTest::newRow("unknown unit") << QByteArray("2T");
    // One G above the accepted limit.
    QTest::newRow("past the most") << QByteArray("1048577G");
    // Twenty nines exceed 2^64, so the digits alone cannot be held, whatever the unit.
    QTest::newRow("past 64 bits") << QByteArray("99999999999999999999");
}

void TBufferOptionTest::refusesWhatIsNotASize()
{
    QFETCH(QByteArray, Value);
    const auto Parsed = ParseCommandLine({"--buffer", Value});
    const auto *Error = std::get_if<CommandLineError>(&Parsed);
    QVERIFY(Error);
    // The whole message is compared, so a change of its wording has to be made here too.
    QCOMPARE(Error->Message, "--buffer: \"" + QString::fromLatin1(Value)
                                 + "\" is not a memory size: a whole number of bytes, or of K, M or G (such as 512M "
                                   "or 2G), from 1 byte to 1048576G");
}

QTEST_GUILESS_MAIN(TBufferOptionTest)
#include "tst_bufferoption.moc"
