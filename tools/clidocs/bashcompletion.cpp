/*
 * Builds the completion script by filling a fixed template with pieces generated from the option
 * table. When run, the script walks the words before the cursor and keeps a queue of the values
 * still owed to the last option. One set of generated arms fills that queue, and the other picks
 * the reply for the kind at its head. Both sets name kinds through the same function, so they have
 * to keep agreeing on those names.
 */
#include "bashcompletion.h"

#include "optiontable.h"

namespace {

// The script's name for a kind of value.
QString KindName(ValueKind Kind)
{
    // There is no default case, so a compiler can warn when a new kind has no name here.
    switch (Kind) {
    case ValueKind::None:
        break;
    case ValueKind::Size:
        return QStringLiteral("size");
    case ValueKind::PixelFormat:
        return QStringLiteral("pixel-format");
    case ValueKind::Number:
        return QStringLiteral("number");
    case ValueKind::Colours:
        return QStringLiteral("colours");
    case ValueKind::Frames:
        return QStringLiteral("frames");
    case ValueKind::InputFile:
        return QStringLiteral("input-file");
    case ValueKind::OutputFile:
        return QStringLiteral("output-file");
    }
    return QString();
}

// A single quote cannot be escaped inside single quotes, so each one closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
QString ShellQuoted(const QString &Text)
{
    return QLatin1Char('\'') + QString(Text).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// The words travel as one quoted argument, which compgen -W splits again; mapfile then stores one
// match per array element.
QString WordsReply(const QStringList &Words)
{
    return QStringLiteral("mapfile -t COMPREPLY < <(compgen -W %1 -- \"$cur\")").arg(ShellQuoted(Words.join(QLatin1Char(' '))));
}

const QString FilesReply = QStringLiteral("compopt -o filenames; mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")");

// One "case" arm for each option that takes values, setting the kinds of the values to come.
QString PendingArms()
{
    QString Arms;
    for (const OptionInfo &Option : PlayerOptions) {
        QStringList Kinds;
        // An option has at most two values, and a null value name ends the list early.
        for (int Index = 0; Index < 2 && Option.Values[Index]; ++Index)
            Kinds << KindName(Option.Kinds[Index]);
        if (!Kinds.isEmpty())
            Arms += QStringLiteral("            %1) pending=(%2) ;;\n")
                        .arg(OptionSpellings(Option).join(QLatin1Char('|')), Kinds.join(QLatin1Char(' ')));
    }
    return Arms;
}

// One "case" arm for each kind of value there is something to offer for; a number or a
// list of frames gets nothing.
QString ReplyArms()
{
    QList<ValueKind> Seen;
    QString Arms;
    for (const OptionInfo &Option : PlayerOptions) {
        for (int Index = 0; Index < 2 && Option.Values[Index]; ++Index) {
            const ValueKind Kind = Option.Kinds[Index];
            // The first option using a kind creates its arm; a repeated arm could never be
            // reached, as bash takes the first match.
            if (Seen.contains(Kind))
                continue;
            Seen << Kind;
            const QStringList Words = ValueWords(Kind);
            if (Kind == ValueKind::InputFile || Kind == ValueKind::OutputFile)
                Arms += QStringLiteral("        %1) %2 ;;\n").arg(KindName(Kind), FilesReply);
            else if (!Words.isEmpty())
                Arms += QStringLiteral("        %1) %2 ;;\n").arg(KindName(Kind), WordsReply(Words));
        }
    }
    return Arms;
}

// Take "--size=cif", where --size queues the kind size: the "=" leaves the queue alone and cif
// removes its head. With the cursor right after the "=", cur is emptied so that all words for the
// value match. An empty queue selects the '' arm, which offers options only for a word starting
// with a hyphen and before any "--".
const char Script[] = R"(# bash completion for %1, made from its option table.

%2()
{
    local cur=${COMP_WORDS[COMP_CWORD]} word i options_ended=
    local -a pending=()
    # "--size=cif" comes as "--size" "=" "cif".
    [[ $cur == = ]] && cur=
    # The values still owed to the last option before the word being completed.
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if ((${#pending[@]})); then
            [[ $word == = ]] || pending=("${pending[@]:1}")
            continue
        fi
        [[ -n $options_ended ]] && continue
        case $word in
            --) options_ended=1 ;;
%3        esac
    done
    case ${pending[0]-} in
%4        '')
            if [[ -z $options_ended && $cur == -* ]]; then
                %5
            else
                %6
            fi
            ;;
    esac
}
complete -F %2 %1
)";

} // namespace

QString BashCompletion()
{
    QStringList Options;
    for (const OptionInfo &Option : PlayerOptions)
        Options += OptionSpellings(Option);
    const QString Function = QLatin1Char('_') + QString::fromLatin1(ProgramName).replace(QLatin1Char('-'), QLatin1Char('_'));
    // A single arg() call with all the texts fills the markers in one pass, so a percent sign
    // inside inserted text is not taken for a marker, as it could be with chained calls.
    return QString::fromLatin1(Script).arg(QLatin1String(ProgramName), Function, PendingArms(), ReplyArms(),
                                           WordsReply(Options), FilesReply);
}
