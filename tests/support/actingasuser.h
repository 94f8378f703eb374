#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/types.h>
#include <unistd.h>

// Permissions do not bind root: while this lives, the process is an ordinary user, for the
// checks that ask access() (the real user) as for those the kernel makes on open (the
// effective user). Root stays the saved user, so it is taken back at the end; connections
// the process already holds (the X server's among them) stay usable. Run as an ordinary
// user, it changes nothing.
class ActingAsUser
{
public:
    static constexpr uid_t Nobody = 65534;
    ActingAsUser() { Switched = geteuid() == 0 && setresuid(Nobody, Nobody, 0) == 0; }
    ~ActingAsUser()
    {
        if (Switched && setresuid(0, 0, 0) != 0)
            qFatal("cannot take back root's rights");
    }
    ActingAsUser(const ActingAsUser &) = delete;
    ActingAsUser &operator=(const ActingAsUser &) = delete;

    // Gives Path to the user this acts as, when the test runs as root.
    static bool HandOver(const QByteArray &Path)
    {
        return geteuid() != 0 || chown(Path.constData(), Nobody, Nobody) == 0;
    }

private:
    bool Switched = false;
};
