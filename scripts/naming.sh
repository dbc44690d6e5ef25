#!/usr/bin/env bash
# naming.sh check|fix [BUILD_DIR]: the naming rule of README "Code style"
# (.clang-tidy, readability-identifier-naming only) over every source file of
# src/, tests/, fuzz/ and bench/ in BUILD_DIR's compile_commands.json.
#   check  lists every name that breaks the rule; fails when there is one
#   fix    renames them all (clang-tidy's fixes, merged by
#          clang-apply-replacements), declarations and uses together
# Without BUILD_DIR it configures build-naming/ (tests and benchmarks on, no
# build needed). Re-run fix after a merge: it only touches what still breaks
# the rule, and check afterwards says whether anything is left.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

mode="${1:-check}"
jobs="${NAMING_JOBS:-4}"
case "$mode" in check | fix) ;; *)
  echo "usage: naming.sh check|fix [BUILD_DIR]" >&2
  exit 2
  ;;
esac
if [ $# -ge 2 ]; then
  dir="$(build_dir "$2")"
else
  dir="$(build_dir build-naming)"
  configure "$dir" -DTARVELO_TESTS=ON -DTARVELO_BENCH=ON -DTARVELO_FAULT_INJECTION=ON
fi
tidy="$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)"
if [ -z "$tidy" ] || [ ! -f "$dir/compile_commands.json" ]; then
  echo "naming.sh: needs run-clang-tidy (clang-tidy) and $dir/compile_commands.json" >&2
  exit 2
fi
files="^$ROOT/(src|tests|fuzz|bench)/"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

# One name is reported by every file that includes its header: list it once.
names() {
  sed 's/\x1b\[[0-9;]*m//g' "$log" |
    grep -E '(warning|error): ' | grep -v 'warnings\? generated' |
    sed -E "s#^$ROOT/##" | sort -u || true
}

if [ "$mode" = fix ]; then
  apply="$(command -v clang-apply-replacements-14 || command -v clang-apply-replacements)"
  fixes="$(mktemp -d)"
  trap 'rm -rf "$log" "$fixes"' EXIT
  "$tidy" -p "$dir" -quiet -j "$jobs" -export-fixes "$fixes/all.yaml" "$files" >"$log" 2>&1 || true
  mkdir "$fixes/apply"
  python3 "$ROOT/scripts/naming_fixes.py" "$fixes/all.yaml" "$fixes/apply/naming.yaml"
  "$apply" "$fixes/apply"
  echo "naming.sh fix: $(names | grep -c 'readability-identifier-naming' || true) names renamed"
  exit 0
fi
"$tidy" -p "$dir" -quiet -j "$jobs" "$files" >"$log" 2>&1 || true
found="$(names)"
if [ -n "$found" ]; then
  echo "$found"
  echo "naming.sh check: $(echo "$found" | wc -l) names break the rule (bash scripts/naming.sh fix renames them)" >&2
  exit 1
fi
echo "naming.sh check: every name follows the rule"
