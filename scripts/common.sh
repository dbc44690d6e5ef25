# Shared by start.sh and test.sh: Debian packages, the CMake build, the tests.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libgmock-dev tmux strace python3
  libcairo2-dev libfontconfig-dev fonts-dejavu-core poppler-utils nlohmann-json3-dev
  clang libclang-rt-14-dev libcpp-httplib-dev chromium
  clang-tidy clang-tools clang-format libsqlite3-dev python3-yaml
  lintian dpkg-dev man-db bash-completion)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  else
    echo "These Debian packages are needed to build Tarvelomindax:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}

# The program's build for start.sh (build-run/) and the test build of test.sh
# (build/) live apart, so switching between the two rebuilds nothing.
RUN_DIR=build-run
TEST_DIR=build
RUN_BUILD=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_TESTS=OFF -DTARVELO_FAULT_INJECTION=OFF)
TEST_BUILD=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_TESTS=ON -DTARVELO_FAULT_INJECTION=ON)
# The libFuzzer targets of fuzz/: clang, every library under ASan and UBSan.
FUZZ_BUILD=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTARVELO_FUZZ=ON -DTARVELO_TESTS=OFF -DTARVELO_FAULT_INJECTION=OFF)
# Seconds each fuzz target runs in the test command.
FUZZ_SECONDS="${FUZZ_SECONDS:-5}"
SANITIZER_BUILD=(-DCMAKE_BUILD_TYPE=Debug -DTARVELO_SANITIZE=ON -DTARVELO_TESTS=ON -DTARVELO_FAULT_INJECTION=ON)

# A build directory: relative ones are inside the repository.
build_dir() {
  case "$1" in
    /*) echo "$1" ;;
    *) echo "$ROOT/$1" ;;
  esac
}

# configure DIR [cmake options...]: options given here override what the
# directory was configured with before.
configure() {
  local dir
  dir="$(build_dir "$1")"
  shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# build DIR [cmake options...]
build() {
  configure "$@"
  ninja -C "$(build_dir "$1")"
}

# run_tests DIR: every test of the build; a build that has no test fails.
# TESTS_RAN is set to the number of tests ctest ran.
run_tests() {
  local out rc=0
  out="$(mktemp)"
  ctest --test-dir "$(build_dir "$1")" --output-on-failure --no-tests=error -j "$(nproc)" | tee "$out" || rc=$?
  TESTS_RAN="$(sed -n 's/.*tests passed, [0-9]* tests\{0,1\} failed out of \([0-9]*\)$/\1/p' "$out" | tail -1)"
  rm -f "$out"
  return "$rc"
}

# find_file DIR NAME: the entry of DIR whose name matches NAME without regard
# to case, as the program looks its files up; fails when there is none.
find_file() {
  local found
  found="$(find "$1" -mindepth 1 -maxdepth 1 -iname "$2" -print -quit 2>/dev/null)"
  [ -n "$found" ] && echo "$found"
}

# prepare_run_dir DIR TOOL: the prepared colour schemes and, when DIR has no
# database yet, the shipped data imported with TOOL (tarvelomindax-db). A
# database or scheme copied from an old disk (HOUTNAAM.DTA, mono.def) counts
# as there, because the program finds it too: a second copy beside it would
# be the one the program opens.
prepare_run_dir() {
  local dir="$1" tool="$2" scheme
  mkdir -p "$dir"
  for scheme in MONO.DEF KLEUR.DEF; do
    find_file "$dir" "$scheme" >/dev/null || cp "$ROOT/data/$scheme" "$dir/"
  done
  find_file "$dir" houtnaam.dta >/dev/null || "$tool" import "$dir" "$ROOT/data"
}
