#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (build/) and one with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/). The first
# UBSan report ends the test that caused it, so it cannot pass unnoticed.
# Then every fuzz target for FUZZ_SECONDS (default 5) on its corpus (build-fuzz/).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages
build build "${TEST_BUILD[@]}"
run_tests build
build build-asan "${SANITIZER_BUILD[@]}"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 run_tests build-asan
build build-fuzz "${FUZZ_BUILD[@]}"
bash "$ROOT/fuzz/run.sh" "$(build_dir build-fuzz)" "$FUZZ_SECONDS"
