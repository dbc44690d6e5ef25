#!/usr/bin/env bash
# The set-up commands as a new user meets them: start.sh's run directory with
# a database from an old disk, and the separate builds of start.sh and test.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# A stand-in for tarvelomindax-db that records each import it is asked for.
tool="$tmp/tool"
printf '#!/bin/sh\necho "$@" >>"%s/imports"\n' "$tmp" >"$tool"
chmod +x "$tool"
imports() { [ -f "$tmp/imports" ] && wc -l <"$tmp/imports" || echo 0; }

# An old-disk database and scheme in upper and lower case: used as they are.
old="$tmp/old"
mkdir -p "$old"
touch "$old/HOUTNAAM.DTA" "$old/mono.def"
prepare_run_dir "$old" "$tool"
[ "$(imports)" -eq 0 ] || fail "imported the shipped data beside HOUTNAAM.DTA"
[ ! -e "$old/houtnaam.dta" ] || fail "houtnaam.dta made beside HOUTNAAM.DTA"
[ ! -e "$old/MONO.DEF" ] || fail "MONO.DEF copied beside mono.def"
cmp -s "$old/KLEUR.DEF" "$ROOT/data/KLEUR.DEF" || fail "KLEUR.DEF not copied"
[ "$(find_file "$old" Houtnaam.Dta)" = "$old/HOUTNAAM.DTA" ] || fail "find_file does not ignore case"

# A name that only begins like the database's is no database.
fresh="$tmp/fresh"
mkdir -p "$fresh"
touch "$fresh/houtnaam.dta.bak"
prepare_run_dir "$fresh" "$tool"
[ "$(imports)" -eq 1 ] || fail "no import into a directory without a database"
cmp -s "$fresh/MONO.DEF" "$ROOT/data/MONO.DEF" || fail "MONO.DEF not copied"

# start.sh and test.sh build apart, so one never reconfigures the other's
# build; a build without tests is a failure, not "No tests were found" and
# success.
[ "$RUN_DIR" != "$TEST_DIR" ] || fail "start.sh and test.sh share $RUN_DIR/"
configure "$tmp/$RUN_DIR" "${RUN_BUILD[@]}"
if run_tests "$tmp/$RUN_DIR" >"$tmp/ctest.out" 2>&1; then fail "a build without tests passed"; fi
configure "$tmp/$TEST_DIR" "${TEST_BUILD[@]}"
grep -q '^TARVELO_TESTS:BOOL=OFF' "$tmp/$RUN_DIR/CMakeCache.txt" || fail "the test build changed start.sh's build"
listed="$(ctest --test-dir "$tmp/$TEST_DIR" -N | sed -n 's/^Total Tests: //p')"
[ "${listed:-0}" -gt 0 ] || fail "no tests configured in test.sh's build"

# The count on test.sh's last line is the one ctest reports, also for one test.
mkdir -p "$tmp/bin"
for n in 7 1; do
  printf '#!/bin/sh\necho "100%% tests passed, 0 tests failed out of %s"\n' "$n" >"$tmp/bin/ctest"
  chmod +x "$tmp/bin/ctest"
  PATH="$tmp/bin:$PATH" run_tests "$tmp/$TEST_DIR" >/dev/null
  [ "$TESTS_RAN" = "$n" ] || fail "run_tests counted '$TESTS_RAN' of $n tests"
done

[ "$failures" -eq 0 ] && echo "all script checks passed"
exit "$failures"
