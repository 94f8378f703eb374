/*
 * Drives a real window with synthetic mouse, key and context menu events and checks what appears
 * against TMainWindow::Commands(), so the menu, the keys window and the README table have to
 * follow that table in content and order. One clip is written for the whole run, while each test
 * gets a fresh window with the stored settings cleared. Tests reach the menu through OpenMenu, and
 * Choose clicks one of its entries on top of that. The texts expected are built from the table
 * itself, with a few literal ones beside them to catch a mistake in the table.
 */
#include "keysdialog.h"
#include "mainwindow.h"
#include "mainwindowharness.h"
#include "oglwidget.h"

#include "compare/comparisonview.h"
#include "stated/filenameparams.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// The window's commands as the user reaches them: the view's right-click menu, the keys
// window (F1) and the README's key table, all from the one table of commands.
class TMainWindowCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuListsEveryCommandWithItsKey();
    void entriesAreGreyedWhereTheyDoNotApply_data();
    void entriesAreGreyedWhereTheyDoNotApply();
    void choosingAnEntryDoesWhatItsKeyDoes();
    void menuKeyOpensTheMenu();
    void keysWindowListsEveryKey();
    void readmeKeyTableIsTheCommandTable();

private:
    void OpenClip(bool WithReference);
    QMenu *OpenMenu();
    void Choose(const QString &Name);

    // Holds the clip for the whole run; it is removed with its contents when the test object goes,
    // after cleanup has closed the last window.
    QTemporaryDir Dir;
    TestClip Clip;
    // Lives from init to cleanup, so no state of a window passes from one test to the next.
    std::unique_ptr<TestWindow> Window;
};

namespace {

// The menu text of a command: a tab parts the name from the key, which QMenu draws in its shortcut
// column, as in "Next frame\tRight". A command without a key has no tab at all, as in "Open...".
QString EntryText(const WindowCommand &Command)
{
    const QString Key = KeyText(Command);
    return Key.isEmpty() ? Command.Name : Command.Name + '\t' + Key;
}

// Leaves out the separators, so that entry i of the result can be paired with command i of the
// table. The actions still belong to the menu.
QList<QAction *> Entries(const QMenu *Menu)
{
    QList<QAction *> Found;
    for (QAction *Action : Menu->actions())
        if (!Action->isSeparator())
            Found << Action;
    return Found;
}

} // namespace

void TMainWindowCommandsTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    // The 30 frames leave room for the steps taken below, which reach frame 11.
    Clip = WriteClip(Dir.filePath("clip.yuv"), 32, 16, YUV420, 30);
}

void TMainWindowCommandsTest::init()
{
    // Cleared before the window is built, so that nothing an earlier test stored can reach it.
    ClearStoredSettings();
    Window = std::make_unique<TestWindow>();
    QVERIFY(ShowAndWait(*Window));
}

void TMainWindowCommandsTest::cleanup()
{
    Window.reset();
}

void TMainWindowCommandsTest::OpenClip(bool WithReference)
{
    StatedParams Given;
    Given.Width = Clip.W;
    Given.Height = Clip.H;
    Given.Format = Clip.Format;
    // Stands by during both openings; a dialog raised by either would be noted in Unexpected and
    // fail the check below.
    ModalScript Script;
    Window->OpenFile(Clip.Path, Given, false);
    if (WithReference)
        Window->OpenReference(Clip.Path);
    QVERIFY(Script.Unexpected.isEmpty());
    // Checked both ways: Compared() has to be null when no reference was asked for.
    QCOMPARE(Window->Compared() != nullptr, WithReference);
}

// A right click on the view, as the platform delivers it.
QMenu *TMainWindowCommandsTest::OpenMenu()
{
    const QPoint At = Window->Screen->rect().center();
    QContextMenuEvent Click(QContextMenuEvent::Mouse, At, Window->Screen->mapToGlobal(At));
    // sendEvent returns once the handler has, so the menu must already be up at the next line. A
    // handler that ran the menu in a loop of its own would hold the test here.
    QCoreApplication::sendEvent(Window->Screen, &Click);
    auto *Menu = Window->findChild<QMenu *>("CommandMenu");
    // A menu closed earlier may still be found by its name, so only a visible one counts as
    // opened.
    return Menu && Menu->isVisible() ? Menu : nullptr;
}

// Clicks the menu's entry of the command of that name.
void TMainWindowCommandsTest::Choose(const QString &Name)
{
    QMenu *Menu = OpenMenu();
    QVERIFY(Menu);
    // The click needs the menu on screen and laid out, since its position comes from the entry's
    // geometry.
    QVERIFY(QTest::qWaitForWindowExposed(Menu));
    for (QAction *Entry : Entries(Menu)) {
        // The part before the tab is the name, "Next frame" out of "Next frame\tRight". The match
        // is exact, so the dots of "Keys..." have to be given.
        if (Entry->text().section('\t', 0, 0) == Name) {
            QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Entry).center());
            // Waits for the menu to close, so that the next Choose opens it anew.
            QTRY_VERIFY(!Menu->isVisible());
            return;
        }
    }
    QFAIL(qPrintable("no entry " + Name));
}

void TMainWindowCommandsTest::menuListsEveryCommandWithItsKey()
{
    // No file is open here: the entries that do not apply have to be listed all the same, greyed
    // and not left out.
    QMenu *Menu = OpenMenu();
    QVERIFY(Menu);
    QStringList Expected, Listed;
    for (const WindowCommand &Command : TMainWindow::Commands())
        Expected << EntryText(Command);
    for (const QAction *Entry : Entries(Menu))
        Listed << Entry->text();
    QCOMPARE(Listed, Expected);
    // The groups are parted by lines.
    int Separators = 0;
    for (const QAction *Action : Menu->actions())
        Separators += Action->isSeparator();
    // With the groups numbered from 0 and Help the last, its value is the number of gaps between
    // groups: n + 1 groups are parted by n lines, with none before the first or after the last.
    QCOMPARE(Separators, int(CommandGroup::Help));
    // A few the user looks for, as they read.
    for (const char *Entry : {"Next frame\tRight", "Y plane alone\tCtrl+Y", "Zoom in\t+, =", "Difference\tD",
                              "Open reference...\tCtrl+R", "Keys...\tF1", "Open..."})
        QVERIFY2(Listed.contains(Entry), Entry);
}

void TMainWindowCommandsTest::entriesAreGreyedWhereTheyDoNotApply_data()
{
    QTest::addColumn<bool>("File");
    QTest::addColumn<bool>("Reference");

    // A reference without a file is not a row, since a reference is opened beside a file.
    QTest::newRow("nothing open") << false << false;
    QTest::newRow("a file") << true << false;
    QTest::newRow("a file and its reference") << true << true;
}

void TMainWindowCommandsTest::entriesAreGreyedWhereTheyDoNotApply()
{
    QFETCH(bool, File);
    QFETCH(bool, Reference);

    if (File)
        OpenClip(Reference);
    QMenu *Menu = OpenMenu();
    QVERIFY(Menu);
    const QList<QAction *> Listed = Entries(Menu);
    const QList<WindowCommand> &Table = TMainWindow::Commands();
    // Compared before the loop, which pairs the two lists by index.
    QCOMPARE(Listed.size(), Table.size());
    for (int i = 0; i < Table.size(); ++i) {
        // With a file alone, a command that needs nothing or a file applies and one that needs a
        // reference does not. Reference alone is enough for the last case, because the row that
        // sets it has a file too.
        const bool Applies = Table[i].Needs == CommandNeeds::Nothing
                             || (Table[i].Needs == CommandNeeds::File && File) || Reference;
        QVERIFY2(Listed[i]->isEnabled() == Applies, qPrintable(Table[i].Name));
    }
}

void TMainWindowCommandsTest::choosingAnEntryDoesWhatItsKeyDoes()
{
    // Opened with a reference, so that the entries of the comparison used at the end are enabled.
    OpenClip(true);

    Choose("Next frame");
    // The slider counts from 0: one step gives 1, and ten more give 11.
    QCOMPARE(Window->horizontalSlider->value(), 1);
    Choose("10 frames forward");
    QCOMPARE(Window->horizontalSlider->value(), 11);

    Choose("U plane alone");
    QVERIFY(!Window->YCheckBox->isChecked() && Window->UCheckBox->isChecked() && !Window->VCheckBox->isChecked());
    Choose("All planes");
    QVERIFY(Window->YCheckBox->isChecked() && Window->UCheckBox->isChecked() && Window->VCheckBox->isChecked());

    // Taken before zooming, as the fitted scale depends on the size of the view.
    const float Fitted = Window->Screen->ShownAxis(Qt::Horizontal).Zoom;
    Choose("Zoom in");
    QVERIFY(Window->Screen->ShownAxis(Qt::Horizontal).Zoom > Fitted);
    Choose("Actual size");
    QVERIFY(Window->ActualSizeCheckBox->isChecked());
    Choose("Fit");
    QVERIFY(!Window->ActualSizeCheckBox->isChecked());
    // Fitted to the view the actual size has grown to.
    QVERIFY(Window->Screen->ShownAxis(Qt::Horizontal).Zoom > 1);

    Choose("Difference");
    QCOMPARE(Window->Compared()->Shown(), ComparedPicture::Difference);
    Choose("More gain");
    // One step up from the gain a new comparison starts with.
    QCOMPARE(Window->Compared()->Gain(), 16);
    Choose("Offset one more");
    QCOMPARE(Window->Compared()->Offset(), 1);
}

void TMainWindowCommandsTest::menuKeyOpensTheMenu()
{
    // Sent to the window and not to the view, with empty positions: a menu asked for by key has no
    // pointer position to open at.
    QContextMenuEvent Key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QCoreApplication::sendEvent(Window.get(), &Key);
    auto *Menu = Window->findChild<QMenu *>("CommandMenu");
    QVERIFY(Menu && Menu->isVisible());
    QCOMPARE(Entries(Menu).size(), TMainWindow::Commands().size());
}

void TMainWindowCommandsTest::keysWindowListsEveryKey()
{
    QTest::keyClick(Window.get(), Qt::Key_F1);
    auto *Keys = Window->findChild<TKeysDialog *>();
    QVERIFY(Keys);
    QVERIFY(QTest::qWaitForWindowExposed(Keys));
    // Not modal and a window of its own, so the main window goes on taking keys while it is open;
    // the F1 sent at the end relies on that.
    QVERIFY(!Keys->isModal());
    QVERIFY(Keys->isWindow());

    QStringList Expected, Listed;
    for (const WindowCommand &Command : TMainWindow::Commands())
        if (!Command.Keys.isEmpty())
            Expected << KeyText(Command) + " | " + Command.Does;
    // Walks the groups in order and their rows in order, which flattens the tree back into the
    // order of the table. Column 0 is the key, column 1 what it does.
    for (int g = 0; g < Keys->Keys->topLevelItemCount(); ++g) {
        const QTreeWidgetItem *Group = Keys->Keys->topLevelItem(g);
        for (int i = 0; i < Group->childCount(); ++i)
            Listed << Group->child(i)->text(0) + " | " + Group->child(i)->text(1);
    }
    QCOMPARE(Listed, Expected);
    QCOMPARE(Keys->Keys->topLevelItem(0)->text(0), GroupTitle(CommandGroup::File));

    // One at a time: F1 again, or the menu's entry, brings back the same window.
    Keys->close();
    Choose("Keys...");
    QTRY_VERIFY(Keys->isVisible());
    QTest::keyClick(Window.get(), Qt::Key_F1);
    // findChildren counts hidden windows too, so a closed one left beside a new one would give 2.
    QCOMPARE(Window->findChildren<TKeysDialog *>().size(), 1);
}

// The README's key table is made from the command table: on a difference the message
// gives the rows to paste in.
void TMainWindowCommandsTest::readmeKeyTableIsTheCommandTable()
{
    QFile Readme(QStringLiteral(OSTREL_README));
    // Text mode turns CRLF into a plain newline, so a line compares equal whatever line ends the
    // README was saved with.
    QVERIFY(Readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList Lines = QString::fromUtf8(Readme.readAll()).split('\n');
    const int Header = Lines.indexOf("| key | does |");
    // A missing header gives -1, which must not become the start of the loop.
    QVERIFY(Header >= 0);
    QStringList Documented;
    // The table ends at the first line that does not start with a bar.
    for (int i = Header; i < Lines.size() && Lines[i].startsWith('|'); ++i)
        Documented << Lines[i];

    QStringList Expected{"| key | does |", "|---|---|"};
    // Each key gets backquotes of its own: "+, =" becomes "| `+`, `=` | " followed by what the
    // command does.
    for (const WindowCommand &Command : TMainWindow::Commands())
        if (!Command.Keys.isEmpty())
            // A '|' in a key would end the cell; the keys in backquotes read as typed.
            Expected << "| `" + KeyText(Command).replace(", ", "`, `") + "` | " + Command.Does + " |";
    QVERIFY2(Documented == Expected, qPrintable("README key table should read:\n" + Expected.join('\n')));
}

// The class is declared in this source file, so the moc output included below has to come after
// it.
QTEST_MAIN(TMainWindowCommandsTest)
#include "tst_mainwindow_commands.moc"
