/*
 * Presses the help button and checks which address the window asks the desktop to open. A handler
 * registered for http takes the request, so no browser starts and the address is recorded instead.
 * The handler is installed before each row and removed after it, along with the recorded
 * addresses.
 */
#include "mainwindow.h"
#include "mainwindowharness.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QUrl>

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> Opened;

public slots:
    // Qt calls this by the name given to setUrlHandler(), so renaming it means changing that
    // string too.
    void Open(const QUrl &Url) { Opened << Url; }
};

class TMainWindowHelpTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensTheProductPage_data();
    void opensTheProductPage();

private:
    UrlCatcher Catcher;
};

void TMainWindowHelpTest::init()
{
    ClearStoredSettings();
    QDesktopServices::setUrlHandler("http", &Catcher, "Open");
}

void TMainWindowHelpTest::cleanup()
{
    QDesktopServices::unsetUrlHandler("http");
    // The comparison expects exactly one address, so one left from the previous row would fail the
    // next.
    Catcher.Opened.clear();
}

void TMainWindowHelpTest::opensTheProductPage_data()
{
    QTest::addColumn<QString>("StoredHost");
    QTest::addColumn<QString>("Expected");

    QTest::newRow("default host") << "" << "http://www.ostrel.com/en/solutions.php?sub=8";
    QTest::newRow("host from the settings") << "help.example.org" << "http://help.example.org/en/solutions.php?sub=8";
}

void TMainWindowHelpTest::opensTheProductPage()
{
    QFETCH(QString, StoredHost);
    QFETCH(QString, Expected);

    // An empty host writes nothing, which leaves the window to its default. The value is stored
    // before the window is built.
    if (!StoredHost.isEmpty())
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "OstrelYUVPlayer")
            .setValue("Help/Host", StoredHost);
    TMainWindow Window;
    QVERIFY(ShowAndWait(Window));
    QTest::mouseClick(Window.HelpButton, Qt::LeftButton);
    QCOMPARE(Catcher.Opened, QList<QUrl>({QUrl(Expected)}));
}

QTEST_MAIN(TMainWindowHelpTest)
#include "tst_mainwindow_help.moc"
