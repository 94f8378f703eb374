/*
 * Lists the commands that have keys in a two-column tree, under a heading for their group. The
 * tree is filled once, in the constructor, from the list passed in.
 */
#include "keysdialog.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

TKeysDialog::TKeysDialog(const QList<WindowCommand> &Commands, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("MainWindow", "Keys"));
    Keys = new QTreeWidget(this);
    Keys->setColumnCount(2);
    Keys->setHeaderLabels({QCoreApplication::translate("MainWindow", "key"),
                           QCoreApplication::translate("MainWindow", "does")});
    Keys->setRootIsDecorated(false);
    Keys->setFocusPolicy(Qt::NoFocus);
    QTreeWidgetItem *Group = nullptr;
    for (const WindowCommand &Command : Commands) {
        // Skipped before the heading is made, so a group without any keys gets no heading.
        if (Command.Keys.isEmpty())
            continue;
        // The heading carries its group's number. A new one starts at each change of group, so the
        // commands of a group must be adjacent in the list.
        if (!Group || Group->data(0, Qt::UserRole).toInt() != int(Command.Group)) {
            Group = new QTreeWidgetItem(Keys, {GroupTitle(Command.Group)});
            Group->setData(0, Qt::UserRole, int(Command.Group));
            Group->setFirstColumnSpanned(true);
        }
        new QTreeWidgetItem(Group, {KeyText(Command), Command.Does});
    }
    Keys->expandAll();
    Keys->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(Keys);
    resize(640, 560);
}
