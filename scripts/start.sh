#!/usr/bin/env bash
# Builds the program and starts it in run/ on the shipped database.
# Arguments are passed on (for example INVOEREN for maintenance mode).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_TESTS=OFF

RUN="$ROOT/run"
mkdir -p "$RUN"
cp -n "$ROOT/data/MONO.DEF" "$ROOT/data/KLEUR.DEF" "$RUN/" 2>/dev/null || true
if [ ! -e "$RUN/houtnaam.dta" ]; then
  "$ROOT/build/tarvelomindax-db" import "$RUN" "$ROOT/data"
fi
cd "$RUN"
exec "$ROOT/build/tarvelomindax" "$@"
