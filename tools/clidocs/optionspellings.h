#pragma once

#include "optiontable.h"

#include <QStringList>

// Every way an option is typed: its one-letter form, its long form and its aliases.
QStringList OptionSpellings(const OptionInfo &Option);
