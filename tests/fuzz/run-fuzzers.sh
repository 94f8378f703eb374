#!/usr/bin/env bash
# run-fuzzers.sh BUILD_DIR SECONDS_EACH
#
# Runs every fuzz-* target of BUILD_DIR (configured with -DOSTREL_FUZZ=ON) for SECONDS_EACH
# seconds on a copy of its seed corpus, so the committed corpus never grows here. Prints per
# target the executions, libFuzzer's final coverage (cov: edges, ft: features) and the size
# of the corpus it ended with. Fails when any target finds a crash, a leak, undefined
# behaviour, a broken invariant or a timeout; the inputs that did are kept in
# BUILD_DIR/fuzz-findings/<what>/ and their logs' ends printed.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR SECONDS_EACH" >&2; exit 2; }
build=$(cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)

# The longest input worth trying, per target: what its input layout can use.
declare -A max_len=(
  [reader]=8192      # the calls, then a file of a few small frames or a Y4M header and frames
  [y4m]=8192         # the header window is 4096 bytes, then frames
  [filename]=256     # a file name
  [convert]=4096     # the choices, then frame bytes; the rest of a frame is generated
  [bmp]=4096         # the size, then pixels; the rest are generated
  [paramdialog]=64   # keys typed into two short fields
  [commandline]=512  # a command line, its words split at zero bytes
  [compare]=2048     # two layouts, a size, which bytes differ, the gain, then frame bytes
  [checksumlist]=4096 # a few lines of a checksum list
)

# Extra flags per target. The dialog's inputs leave Qt's caches (fonts, styles, key maps)
# a little fuller each time, which makes libFuzzer run a leak scan of the whole heap after
# nearly every input: it would run at a few inputs a second.
declare -A extra=(
  [paramdialog]=-detect_leaks=0
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

targets=$(find "$build/tests/fuzz" -maxdepth 1 -type f -executable -name 'fuzz-*' | sort)
[ -n "$targets" ] || { echo "no fuzz-* targets in $build/tests/fuzz" >&2; exit 2; }

results=()
failed=()
for bin in $targets; do
  name=$(basename "$bin")
  what=${name#fuzz-}
  [ -d "$here/corpus/$what" ] || { echo "no seed corpus for $name in $here/corpus/$what" >&2; exit 2; }
  corpus=$work/corpus-$what
  artifacts=$work/artifacts-$what
  log=$work/$what.log
  cp -r "$here/corpus/$what" "$corpus"
  mkdir -p "$artifacts"
  echo "==> $name: ${seconds}s, -max_len=${max_len[$what]:-4096}, $(ls "$corpus" | wc -l) seeds"
  status=ok
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 \
  LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_QPA_PLATFORM=offscreen \
    "$bin" -max_total_time="$seconds" -max_len="${max_len[$what]:-4096}" -timeout=30 ${extra[$what]:-} \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || status=FAILED

  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  final=$(grep -E '^#[0-9]+[[:space:]]+(DONE|INITED)' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$final")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$final")
  files=$(ls "$corpus" | wc -l)
  bytes=$(du -sb "$corpus" | cut -f1)
  results+=("$(printf '%-18s %-7s %10s %7s %7s %7s %9s' "$name" "$status" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$files" "$bytes")")
  if [ "$status" != ok ]; then
    failed+=("$name")
    mkdir -p "$build/fuzz-findings/$what"
    cp "$artifacts"/* "$build/fuzz-findings/$what/" 2>/dev/null || true
    cp "$log" "$build/fuzz-findings/$what/$what.log"
    echo "---- $name failed; the end of its log (whole log and inputs in $build/fuzz-findings/$what/):"
    tail -n 60 "$log"
  fi
done

echo
printf '%-18s %-7s %10s %7s %7s %7s %9s\n' target result executions cov ft corpus bytes
printf '%s\n' "${results[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}" >&2
  exit 1
fi
