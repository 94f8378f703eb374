/*
 * Joins the forms in the order short, long, aliases; aliases are stored space-separated with their
 * own hyphens.
 */
#include "optionspellings.h"

QStringList OptionSpellings(const OptionInfo &Option)
{
    QStringList Spellings;
    if (Option.Short)
        Spellings << QStringLiteral("-") + QLatin1Char(Option.Short);
    Spellings << QStringLiteral("--") + QLatin1String(Option.Long);
    return Spellings + QString::fromLatin1(Option.Aliases).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
