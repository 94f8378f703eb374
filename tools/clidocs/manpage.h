#pragma once

#include <QString>

// The player's manual page, in roff with the man(7) macros.
QString ManualPage();
