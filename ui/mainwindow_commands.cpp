// The window's commands: the one table of them, and the keys, the view's menu and the keys
// window that follow from it.
#include "mainwindow.h"

#include "compare/comparisonview.h"
#include "keysdialog.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

// keyPressEvent runs the first row that matches, so two rows may share a key only if their
// modifier rules keep them apart: R with OnlyControl opens a reference, and R with None shows it.
// Rows of one group must stay together, as the menu's separators and the keys window's headings
// follow each change of group. Actions that have a button click it, so that all receivers wired to
// it in ConnectAll run in their order.
const QList<WindowCommand> &TMainWindow::Commands()
{
    using G = CommandGroup;
    using M = KeyModifiers;
    using N = CommandNeeds;
    using Mods = Qt::KeyboardModifiers;
    // Built once, at the first call, and then kept for the life of the process. The texts are
    // translated at that moment, so a translator installed later does not change them. The menu's
    // entries rely on the rows keeping their index.
    static const QList<WindowCommand> Table = {
        {G::File, Text("Open..."), Text("open a file"), {}, M::Any, N::Nothing,
         [](TMainWindow &W, Mods) { W.OpenButton->click(); }},
        {G::File, Text("Parameters..."), Text("the picture's parameters"), {}, M::Any, N::Nothing,
         [](TMainWindow &W, Mods) { W.SettingsButton->click(); }},
        {G::File, Text("Open reference..."), Text("open a reference to compare the file with"),
         {Qt::Key_R}, M::OnlyControl, N::File,
         [](TMainWindow &W, Mods) {
             // Playback stops first, as for the open command.
             W.StopButtonClicked_SLOT();
             // With the slot call above, this repeats what a click on OpenButton does before its
             // own slot: first the stop slot, then the timer.
             W.PlayTimer->stop();
             W.AskReference();
         }},
        {G::File, Text("Save as BMP..."), Text("save the frame on screen as a picture file"), {}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.SaveToBMPButton->click(); }},
        {G::File, Text("Copy frame"), Text("copy the frame on screen as an image"), {Qt::Key_C}, M::Control, N::File,
         [](TMainWindow &W, Mods) { W.CopyFrameToClipboard(); }},

        {G::Playback, Text("Play or stop"), Text("play or stop"), {Qt::Key_Space}, M::Any, N::File,
         [](TMainWindow &W, Mods) {
             // The timer is the test for playing: when it is active the key acts as Stop,
             // otherwise as Play.
             if (W.PlayTimer->isActive())
                 W.StopButton->click();
             else
                 W.PlayButton->click();
         }},
        {G::Playback, Text("Next frame"), Text("next frame"), {Qt::Key_Right}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.MoveBy(1); }},
        {G::Playback, Text("Previous frame"), Text("previous frame"), {Qt::Key_Left}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.MoveBy(-1); }},
        {G::Playback, Text("10 frames forward"), Text("10 frames forward"), {Qt::Key_Up}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.MoveBy(10); }},
        {G::Playback, Text("10 frames back"), Text("10 frames back"), {Qt::Key_Down}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.MoveBy(-10); }},
        {G::Playback, Text("A fifth forward"), Text("a fifth of the file forward"), {Qt::Key_PageUp}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.MoveBy(W.horizontalSlider->pageStep()); }},
        {G::Playback, Text("A fifth back"), Text("a fifth of the file back"), {Qt::Key_PageDown}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.MoveBy(-W.horizontalSlider->pageStep()); }},
        {G::Playback, Text("First frame"), Text("first frame"), {Qt::Key_Home}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.horizontalSlider->setValue(0); }},
        {G::Playback, Text("Last frame"), Text("last frame"), {Qt::Key_End}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.horizontalSlider->setValue(W.horizontalSlider->maximum()); }},

        {G::View, Text("Fit"), Text("fit the picture to the view"), {Qt::Key_0}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.ShowFitted(); }},
        {G::View, Text("Actual size"), Text("actual size"), {Qt::Key_1}, M::Any, N::File,
         [](TMainWindow &W, Mods) { W.ShowActualSize(); }},
        // The unshifted key of '+' counts as '+'.
        {G::View, Text("Zoom in"), Text("zoom in about the view's centre (keypad too; Ctrl: finer steps)"),
         {Qt::Key_Plus, Qt::Key_Equal}, M::Any, N::File,
         [](TMainWindow &W, Mods Held) { W.Screen->ZoomAtCentre(1, Held & Qt::ControlModifier); }},
        {G::View, Text("Zoom out"), Text("zoom out about the view's centre (keypad too; Ctrl: finer steps)"),
         {Qt::Key_Minus}, M::Any, N::File,
         [](TMainWindow &W, Mods Held) { W.Screen->ZoomAtCentre(-1, Held & Qt::ControlModifier); }},
        {G::View, Text("Readout"), Text("the readout of the pixel under the pointer, on or off"), {Qt::Key_I}, M::Any,
         N::File, [](TMainWindow &W, Mods) { W.ToggleReadout(); }},
        {G::View, Text("Y plane alone"), Text("show the Y plane alone (any modifier works)"), {Qt::Key_Y}, M::Some,
         N::File, [](TMainWindow &W, Mods) { W.ShowPlanes(true, false, false); }},
        {G::View, Text("U plane alone"), Text("show the U plane alone (any modifier works)"), {Qt::Key_U}, M::Some,
         N::File, [](TMainWindow &W, Mods) { W.ShowPlanes(false, true, false); }},
        {G::View, Text("V plane alone"), Text("show the V plane alone (any modifier works)"), {Qt::Key_V}, M::Some,
         N::File, [](TMainWindow &W, Mods) { W.ShowPlanes(false, false, true); }},
        {G::View, Text("All planes"), Text("show all three planes"), {Qt::Key_K}, M::Some, N::File,
         [](TMainWindow &W, Mods) { W.ShowPlanes(true, true, true); }},

        // The letters take no modifier, so that the plane keys' Ctrl+U and the like stay
        // theirs; the brackets and the offset keys whatever the keyboard needs for them.
        {G::Comparison, Text("File"), Text("with a reference open: show the file"), {Qt::Key_F}, M::None,
         N::Reference, [](TMainWindow &W, Mods) { W.ShowCompared(ComparedPicture::File); }},
        {G::Comparison, Text("Reference"), Text("with a reference open: show the reference"), {Qt::Key_R}, M::None,
         N::Reference, [](TMainWindow &W, Mods) { W.ShowCompared(ComparedPicture::Reference); }},
        {G::Comparison, Text("Difference"), Text("with a reference open: show their difference"), {Qt::Key_D},
         M::None, N::Reference, [](TMainWindow &W, Mods) { W.ShowCompared(ComparedPicture::Difference); }},
        {G::Comparison, Text("Split"), Text("with a reference open: show the two split by a line"), {Qt::Key_S},
         M::None, N::Reference, [](TMainWindow &W, Mods) { W.ShowCompared(ComparedPicture::Split); }},
        {G::Comparison, Text("More gain"), Text("the difference picture's gain, doubled (up to 256)"),
         {Qt::Key_BracketRight}, M::Any, N::Reference, [](TMainWindow &W, Mods) { W.StepGain(true); }},
        {G::Comparison, Text("Less gain"), Text("the difference picture's gain, halved (down to 1)"),
         {Qt::Key_BracketLeft}, M::Any, N::Reference, [](TMainWindow &W, Mods) { W.StepGain(false); }},
        {G::Comparison, Text("Numbers"), Text("the numbers of the comparison, on or off"), {Qt::Key_N}, M::None,
         N::Reference, [](TMainWindow &W, Mods) { W.ToggleNumbers(); }},
        {G::Comparison, Text("Offset one more"), Text("with a reference open: its offset one frame more"),
         {Qt::Key_Period}, M::Any, N::Reference,
         [](TMainWindow &W, Mods) { W.SetReferenceOffset(W.Comparison->Offset() + 1); }},
        {G::Comparison, Text("Offset one less"), Text("with a reference open: its offset one frame less"),
         {Qt::Key_Comma}, M::Any, N::Reference,
         [](TMainWindow &W, Mods) { W.SetReferenceOffset(W.Comparison->Offset() - 1); }},
        {G::Comparison, Text("Find offset"), Text("with a reference open: find its offset and set it"),
         {Qt::Key_A}, M::None, N::Reference, [](TMainWindow &W, Mods) { W.FindReferenceOffset(); }},

        {G::Help, Text("Keys..."), Text("every key and what it does, in a window of its own"), {Qt::Key_F1}, M::Any,
         N::Nothing, [](TMainWindow &W, Mods) { W.ShowKeys(); }},
        {G::Help, Text("Help page"), Text("the product's page on the web"), {}, M::Any, N::Nothing,
         [](TMainWindow &W, Mods) { W.HelpButton->click(); }},
    };
    return Table;
}

// Both the keys and the menu ask here, so a command that is greyed in the menu does nothing by key
// either.
bool TMainWindow::Applies(const WindowCommand &Command) const
{
    switch (Command.Needs) {
    case CommandNeeds::Nothing:
        return true;
    case CommandNeeds::File:
        // An open file is not enough: until the reader has a picture width above 0, the commands
        // that need a file stay off.
        return Reader->IsOpen() && Reader->GetWidth() > 0;
    case CommandNeeds::Reference:
        return Comparison != nullptr;
    }
    // Reached only by a value outside the three enumerators; such a command never applies.
    return false;
}

// Looks the key up in the table and runs its command with the modifiers held, which the zoom rows
// read to choose finer steps for Ctrl. The event goes on to QMainWindow in every case, whether or
// not a command ran.
void TMainWindow::keyPressEvent(QKeyEvent *e)
{
    for (const WindowCommand &Command : Commands()) {
        if (KeyMatches(Command, e->key(), e->modifiers())) {
            if (Applies(Command))
                Command.Run(*this, e->modifiers());
            // The search ends at the first match even when that command does not apply. Without a
            // reference, a plain F matches its row, does nothing, and no later row is tried.
            break;
        }
    }
    QMainWindow::keyPressEvent(e);
}

// Refills the menu at each opening, so the entries are enabled by the state of that moment.
// clear() deletes the old actions, which the menu owns, and their connections go with them;
// without it each opening would add the whole table again.
void TMainWindow::ShowCommandMenu(QPoint Global)
{
    CommandMenu->clear();
    const QList<WindowCommand> &Table = Commands();
    for (int i = 0; i < Table.size(); ++i) {
        // The first row has no row before it to compare with, and so no separator above it.
        if (i > 0 && Table[i].Group != Table[i - 1].Group)
            CommandMenu->addSeparator();
        // Empty for a command without keys, whose entry then shows the name alone, without a tab.
        const QString Key = KeyText(Table[i]);
        // After the tab the menu shows the key in its column, without taking it as a
        // shortcut: the keys stay keyPressEvent's, with their modifier rules.
        QAction *Entry = CommandMenu->addAction(Key.isEmpty() ? Table[i].Name : Table[i].Name + '\t' + Key);
        Entry->setEnabled(Applies(Table[i]));
        // The entry captures the index by value, because popup() returns at once and the loop is
        // long over when an entry is chosen. It passes no modifier, so "Zoom in" from the menu
        // takes the ordinary step even with Ctrl held.
        connect(Entry, &QAction::triggered, this, [this, i] { Commands()[i].Run(*this, Qt::NoModifier); });
    }
    CommandMenu->popup(Global);
}

// A right-click on the view does not come this way: BuildCommandMenu has the view send a signal
// for it instead.
void TMainWindow::contextMenuEvent(QContextMenuEvent *e)
{
    // The Menu key: the view never has the focus, so its menu opens from the window.
    if (e->reason() == QContextMenuEvent::Keyboard)
        ShowCommandMenu(Screen->mapToGlobal(Screen->rect().center()));
    else
        QMainWindow::contextMenuEvent(e);
}

// The window is made at first use and then reused. Closing a dialog only hides it by default, so
// KeysDialog stays valid; setting WA_DeleteOnClose on it would leave the pointer dangling. As a
// child of the main window it is deleted along with it.
void TMainWindow::ShowKeys()
{
    if (!KeysDialog)
        KeysDialog = new TKeysDialog(Commands(), this);
    KeysDialog->show();
    // For a window that is already open, show() changes nothing; these two calls bring it to the
    // front and give it the keyboard.
    KeysDialog->raise();
    KeysDialog->activateWindow();
}

// Makes the menu empty, as ShowCommandMenu fills it at each opening. Screen must already exist.
void TMainWindow::BuildCommandMenu()
{
    CommandMenu = new QMenu(this);
    CommandMenu->setObjectName(QStringLiteral("CommandMenu"));
    // With this policy the view emits customContextMenuRequested instead of handling the request
    // itself. The position comes in the view's coordinates, while popup() wants global ones, hence
    // the mapping.
    Screen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Screen, &QWidget::customContextMenuRequested, this,
            [this](QPoint Pos) { ShowCommandMenu(Screen->mapToGlobal(Pos)); });
}
