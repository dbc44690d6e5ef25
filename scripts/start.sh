#!/usr/bin/env bash
# Builds the program and starts it in run/ on the shipped database.
# Arguments are passed on (for example INVOEREN for maintenance mode).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages
build "$RUN_DIR" "${RUN_BUILD[@]}"
prepare_run_dir "$ROOT/run" "$(build_dir "$RUN_DIR")/tarvelomindax-db"
cd "$ROOT/run"
exec "$(build_dir "$RUN_DIR")/tarvelomindax" "$@"
