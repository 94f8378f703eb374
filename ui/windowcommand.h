#pragma once

#include <QList>
#include <QString>
#include <Qt>

class TMainWindow;

// The window's command groups, in the order the menu and the keys window show them.
enum class CommandGroup { File, Playback, View, Comparison, Help };

// Which modifiers a command's key takes.
enum class KeyModifiers {
    Any,         // whatever is held
    None,        // nothing held
    Some,        // anything but nothing (shown as Ctrl)
    Control,     // Ctrl, with anything else
    OnlyControl, // Ctrl and nothing else
};

// What a command needs before it applies.
enum class CommandNeeds { Nothing, File, Reference };

// One command of the window: the key handling, the view's menu, the keys window and the
// README's key table all follow from these rows.
struct WindowCommand
{
    CommandGroup Group;
    QString Name;          // as the menu reads
    QString Does;          // as the keys window and the README tell it
    QList<Qt::Key> Keys;   // empty for a command without a key
    KeyModifiers Modifiers;
    CommandNeeds Needs;
    // Modifiers are the key's (none from the menu): the zoom steps finer with Ctrl.
    void (*Run)(TMainWindow &Window, Qt::KeyboardModifiers Modifiers);
};

bool KeyMatches(const WindowCommand &Command, int Key, Qt::KeyboardModifiers Modifiers);
// The command's keys as the user reads them ("Ctrl+Y", "+, ="); empty without a key.
QString KeyText(const WindowCommand &Command);
QString GroupTitle(CommandGroup Group);
