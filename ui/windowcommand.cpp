/*
 * Matches a key press against a command's keys and modifier rule, and turns those same keys and
 * the command's group into text for the user.
 */
#include "windowcommand.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QStringList>

bool KeyMatches(const WindowCommand &Command, int Key, Qt::KeyboardModifiers Modifiers)
{
    // An empty key list contains nothing, so a command without a key never matches, whatever its
    // modifier rule.
    if (!Command.Keys.contains(Qt::Key(Key)))
        return false;
    switch (Command.Modifiers) {
    case KeyModifiers::Any:
        return true;
    case KeyModifiers::None:
        return Modifiers == Qt::NoModifier;
    case KeyModifiers::Some:
        return Modifiers != Qt::NoModifier;
    // Ctrl+Shift passes here but fails under OnlyControl, which compares the whole set of
    // modifiers.
    case KeyModifiers::Control:
        return Modifiers & Qt::ControlModifier;
    case KeyModifiers::OnlyControl:
        return Modifiers == Qt::ControlModifier;
    }
    return false;
}

QString KeyText(const WindowCommand &Command)
{
    // Some also accepts Shift or Alt alone, yet its text names only Ctrl; Any and None show the
    // bare key.
    const bool ShownWithControl = Command.Modifiers == KeyModifiers::Some
                                  || Command.Modifiers == KeyModifiers::Control
                                  || Command.Modifiers == KeyModifiers::OnlyControl;
    QStringList Texts;
    for (Qt::Key Key : Command.Keys)
        Texts << QKeySequence(ShownWithControl ? QKeyCombination(Qt::ControlModifier, Key) : QKeyCombination(Key))
                     .toString(QKeySequence::NativeText);
    return Texts.join(QStringLiteral(", "));
}

QString GroupTitle(CommandGroup Group)
{
    switch (Group) {
    case CommandGroup::File:
        return QCoreApplication::translate("MainWindow", "File");
    case CommandGroup::Playback:
        return QCoreApplication::translate("MainWindow", "Playback");
    case CommandGroup::View:
        return QCoreApplication::translate("MainWindow", "View");
    case CommandGroup::Comparison:
        return QCoreApplication::translate("MainWindow", "Comparison");
    case CommandGroup::Help:
        return QCoreApplication::translate("MainWindow", "Help");
    }
    // Reached only by a value outside the enumerators, which gets an empty title.
    return {};
}
