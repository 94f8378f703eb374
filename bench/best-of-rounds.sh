# Sourced by the speed scripts. best: the shortest wall-clock time of each command named in
# the array columns, over ROUNDS rounds, printed in the columns' order in seconds to the
# millisecond; the commands take turns, one of each a round, so a machine that gets busier
# part way slows them all alike.
best() {
  local round name start t
  local -A min=()
  for round in $(seq "$ROUNDS"); do
    for name in "${columns[@]}"; do
      start=$EPOCHREALTIME
      "$name" >/dev/null 2>&1
      t=$(awk "BEGIN{printf \"%.3f\", $EPOCHREALTIME - $start}")
      if [ -z "${min[$name]:-}" ] || awk "BEGIN{exit !($t < ${min[$name]})}"; then min[$name]=$t; fi
    done
  done
  for name in "${columns[@]}"; do printf ' %11s' "${min[$name]}"; done
  echo
}
