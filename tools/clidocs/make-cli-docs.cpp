// make-cli-docs MANPAGE COMPLETION: writes the player's manual page and its bash completion
// script, both made from the option table. Each file appears only once it is complete.

#include "bashcompletion.h"
#include "manpage.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

bool Write(const char *Path, const QString &Text)
{
    QSaveFile File(QFile::decodeName(Path));
    const QByteArray Bytes = Text.toUtf8();
    if (File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size() && File.commit())
        return true;
    std::fprintf(stderr, "make-cli-docs: cannot write %s: %s\n", Path, qPrintable(File.errorString()));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-cli-docs MANPAGE COMPLETION\n");
        return 2;
    }
    return Write(argv[1], ManualPage()) && Write(argv[2], BashCompletion()) ? 0 : 1;
}
