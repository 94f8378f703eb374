/*
 * Lets a program drive the real main window without a user, by running the event loop for a
 * bounded time and by opening a file while a timer answers the parameter dialog from inside the
 * blocking open call.
 */
#include "windowdriver.h"

#include "mainwindow.h"
#include "paramdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

void RunEventLoop(int Milliseconds, QPushButton *Stop)
{
    QEventLoop Loop;
    // With Loop as the context, a timeout still pending when Stop ends the wait early is dropped
    // along with Loop.
    QTimer::singleShot(Milliseconds, &Loop, &QEventLoop::quit);
    if (Stop)
        QObject::connect(Stop, &QPushButton::clicked, &Loop, &QEventLoop::quit);
    Loop.exec();
}

bool OpenAccepted(TMainWindow &Window, const QString &Path, int W, int H, int Format, int FPS)
{
    // Fires in every pass of whichever modal loop OpenFile runs, and dies with this call.
    QTimer Answer;
    Answer.setInterval(0);
    bool Accepted = false, Unexpected = false;
    QObject::connect(&Answer, &QTimer::timeout, [&] {
        QWidget *Modal = QApplication::activeModalWidget();
        if (!Modal || !Modal->isVisible())
            return;
        auto *Dialog = qobject_cast<TParamDialog *>(Modal);
        // Another kind of modal window, or one that appears after the parameters were accepted, is
        // closed so that OpenFile can return, and the open counts as failed.
        if (!Dialog || Accepted) {
            Unexpected = true;
            Modal->close();
            return;
        }
        Dialog->WidthComboBox->setEditText(QString::number(W));
        Dialog->HeightComboBox->setEditText(QString::number(H));
        // Format doubles as the index in the combo box, so the entries must keep the order of the
        // format values.
        Dialog->comboBox->setCurrentIndex(Format);
        Dialog->FPSSpinBox->setValue(FPS);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        // The click is handled before it returns, so a result other than Accepted means the dialog
        // refused the values.
        Accepted = Dialog->result() == QDialog::Accepted;
        if (!Accepted) {
            Unexpected = true;
            Dialog->reject();
        }
    });
    Answer.start();
    Window.OpenFile(Path);
    return Accepted && !Unexpected;
}
