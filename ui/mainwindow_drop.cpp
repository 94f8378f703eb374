// Files dropped on the window open as a file named on the command line does.
#include "mainwindow.h"

#include "input/filepath.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// The first dropped item when it is a local file; empty otherwise. The name's bytes are
// taken from the URL's own percent-encoding, so a name that is not UTF-8 survives.
QString DroppedFilePath(const QMimeData *Data)
{
    if (!Data || !Data->hasUrls())
        return QString();
    const QList<QUrl> Urls = Data->urls();
    if (Urls.isEmpty() || !Urls.first().isLocalFile())
        return QString();
    const QUrl &Url = Urls.first();
    // A file URL with a host names a file on another machine.
    if (!Url.host().isEmpty() && Url.host() != QLatin1String("localhost"))
        return QString();
    const QByteArray Name = QByteArray::fromPercentEncoding(Url.path(QUrl::FullyEncoded).toLatin1());
    return Name.isEmpty() ? QString() : PathFromBytes(Name);
}

} // namespace

void TMainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    if (!DroppedFilePath(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent *e)
{
    const QString Path = DroppedFilePath(e->mimeData());
    if (Path.isEmpty())
        return;
    e->acceptProposedAction();
    // Shift held: the file is the reference of the one shown.
    const bool AsReference = e->modifiers() & Qt::ShiftModifier;
    // The parameters dialog is modal: opened from inside the drop it would hold the
    // application the file came from until it closes.
    QTimer::singleShot(0, this, [this, Path, AsReference] {
        // Playback stops first, as for the open command.
        StopButtonClicked_SLOT();
        PlayTimer->stop();
        if (AsReference)
            OpenReference(Path);
        else
            OpenFile(Path);
    });
}
