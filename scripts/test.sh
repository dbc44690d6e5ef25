#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (build/; start.sh builds
# the program apart in build-run/) and one with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/). The first
# UBSan report ends the test that caused it, so it cannot pass unnoticed.
# Then every fuzz target for FUZZ_SECONDS (default 5) on its corpus (build-fuzz/).
# The last line says how many tests ran in each build.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages
build "$TEST_DIR" "${TEST_BUILD[@]}"
run_tests "$TEST_DIR"
normal="$TESTS_RAN"
build build-asan "${SANITIZER_BUILD[@]}"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 run_tests build-asan
asan="$TESTS_RAN"
build build-fuzz "${FUZZ_BUILD[@]}"
fuzzed="$(bash "$ROOT/fuzz/run.sh" "$(build_dir build-fuzz)" "$FUZZ_SECONDS" | tee /dev/stderr | grep -c '^fuzz_[a-z]*: ')"
echo "test.sh: all passed: $normal tests in $TEST_DIR/, $asan in build-asan/, $fuzzed fuzz targets for ${FUZZ_SECONDS}s each in build-fuzz/"
