#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (build/) and one with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages
jobs="$(nproc)"
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$ROOT/build" --output-on-failure -j "$jobs"
build build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVELO_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$ROOT/build-asan" --output-on-failure -j "$jobs"
