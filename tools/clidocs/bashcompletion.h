#pragma once

#include <QString>

// The player's bash completion script: options, the words their values may be, and files.
QString BashCompletion();
