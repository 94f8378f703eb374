# Sourced by the timing scripts, which set WORK to a scratch folder of theirs.
# best CMD...: the shortest wall-clock time of three runs of CMD, in seconds.
best() {
  local i t min=
  for i in 1 2 3; do
    /usr/bin/time -f %e -o "$WORK/time" "$@" >/dev/null 2>&1
    t=$(cat "$WORK/time")
    if [ -z "$min" ] || awk "BEGIN{exit !($t < $min)}"; then min=$t; fi
  done
  echo "$min"
}
