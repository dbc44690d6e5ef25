#!/usr/bin/env bash
# Builds the program and starts it in run/ on the shipped database.
# Arguments are passed on (for example INVOEREN for maintenance mode).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages
build build "${RUN_BUILD[@]}"
prepare_run_dir "$ROOT/run" "$ROOT/build/tarvelomindax-db"
cd "$ROOT/run"
exec "$ROOT/build/tarvelomindax" "$@"
