#pragma once

#include "windowcommand.h"

#include <QDialog>

class QTreeWidget;

// Every key of the window and what it does, by group; a window of its own beside the
// player, not modal.
class TKeysDialog : public QDialog
{
    Q_OBJECT

public:
    TKeysDialog(const QList<WindowCommand> &Commands, QWidget *parent = nullptr);

    QTreeWidget *Keys;
};
