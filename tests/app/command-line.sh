#!/bin/sh
# The program's own options, answered by the built program with no display,
# no session bus and no running copy to ask: --help and --version on standard
# output with exit code 0, anything else refused on standard error with 2.
# command-line.sh <vantrel>
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# run <args...>: code in $code, outputs in $work/out and $work/err
run() {
  timeout 30 "$program" "$@" >"$work/out" 2>"$work/err"
  code=$?
}

for flag in --help -h; do
  run "$flag"
  [ "$code" -eq 0 ] || fail "$flag ended with $code: $(cat "$work/err")"
  grep -q '^Usage: vantrel' "$work/out" || fail "$flag printed no usage line: $(cat "$work/out")"
  grep -q -- '--version' "$work/out" || fail "$flag does not name --version"
  [ ! -s "$work/err" ] || fail "$flag wrote to standard error: $(cat "$work/err")"
done

for flag in --version -v; do
  run "$flag"
  [ "$code" -eq 0 ] || fail "$flag ended with $code: $(cat "$work/err")"
  grep -qx 'Vantrel [0-9][0-9.]*' "$work/out" || fail "$flag printed no version: $(cat "$work/out")"
done

# A refusal: one sentence naming what was wrong, nothing on standard output.
for args in "--frobnicate" "-x" "--version=3" "somefile.txt"; do
  # shellcheck disable=SC2086
  run $args
  [ "$code" -eq 2 ] || fail "\"$args\" ended with $code, not 2"
  [ ! -s "$work/out" ] || fail "\"$args\" wrote to standard output: $(cat "$work/out")"
  word=${args#-}
  word=${word#-}
  word=${word%%=*}
  grep -q -- "$word" "$work/err" || fail "\"$args\" refused without naming it: $(cat "$work/err")"
  grep -q '\.$' "$work/err" || fail "\"$args\": the refusal is not a sentence: $(cat "$work/err")"
done

[ "$failed" -eq 0 ] && echo "command line: help, version and refusals answered without a display"
exit "$failed"
