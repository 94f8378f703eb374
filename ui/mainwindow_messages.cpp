// Message boxes and the help link.
#include "mainwindow.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

namespace {

// Settings can replace only the host; HelpButtonClicked_SLOT fixes the scheme, path and query.
const char HelpHostKey[] = "Help/Host";
const char DefaultHelpHost[] = "www.ostrel.com";

} // namespace

// The box is modal: the call returns once the user closes it, so a caller's next statement waits
// until then.
void TMainWindow::ErrorOccured_SLOT(QString ErrMsg)
{
    QMessageBox::critical(this, Text("Error"), ErrMsg, QMessageBox::Ok, QMessageBox::NoButton);
}

void TMainWindow::ShowWarning_SLOT(QString Msg)
{
    QMessageBox::warning(this, Text("Warning"), Msg, QMessageBox::Ok, QMessageBox::NoButton);
}

void TMainWindow::HelpButtonClicked_SLOT()
{
    QUrl Url;
    Url.setScheme(QStringLiteral("http"));
    // The default serves only while the key is absent from the settings.
    Url.setHost(Settings->value(QLatin1String(HelpHostKey), QLatin1String(DefaultHelpHost)).toString());
    Url.setPath(QStringLiteral("/en/solutions.php"));
    Url.setQuery(QStringLiteral("sub=8"));
    QDesktopServices::openUrl(Url);
}
