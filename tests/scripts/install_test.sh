#!/usr/bin/env bash
# The installed tree as a user meets it: installed from the build into a
# temporary prefix and run in tmux as an ordinary user (made for the test
# when run as root) with an empty HOME. First start from an empty directory,
# second start, the manual pages, two programs on one database (one with
# INVOEREN), a read-only handbook, and the Debian package with lintian.
# usage: install_test.sh BUILD_DIR
set -uo pipefail

build="${1:?usage: install_test.sh BUILD_DIR}"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
for tool in tmux man lintian cpack; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/common.sh lists it)"; exit 0; }
done

tmp="$(mktemp -d /tmp/tarvelo-install.XXXXXX)"
chmod 755 "$tmp"
user="$(id -un)"
made_user=""
# One private tmux server per program (tm NAME COMMAND...).
sessions=()
tm() {
  local name="$1"
  shift
  tmux -u -L "tarvelo-install-$$-$name" -f /dev/null "$@"
}
cleanup() {
  local name
  for name in "${sessions[@]}"; do
    tm "$name" kill-server 2>/dev/null
    rm -f "/tmp/tmux-$(id -u)/tarvelo-install-$$-$name"
  done
  chmod -R u+w "$tmp" 2>/dev/null
  rm -rf "$tmp"
  [ -n "$made_user" ] && userdel "$made_user" 2>/dev/null
}
trap cleanup EXIT

# Root may write anywhere: the program runs as an ordinary user.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  user="tarvelotest"
  if ! id "$user" >/dev/null 2>&1; then
    useradd --no-create-home --home-dir /nonexistent --shell /bin/sh "$user" || { echo "FAILED: useradd"; exit 1; }
    made_user="$user"
  fi
  as_user=(runuser -u "$user" --)
fi
in_user() { "${as_user[@]}" "$@"; }

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }
home="$tmp/home"
empty="$tmp/empty"
mkdir -p "$home" "$empty" "$tmp/tmpdir"
chown "$user" "$home" "$empty" "$tmp/tmpdir" 2>/dev/null
handbook="$home/.local/share/tarvelomindax"
term=screen-256color
infocmp tmux-256color >/dev/null 2>&1 && term=tmux-256color

# start NAME DIR [VAR=VALUE...] -- [ARGS...]: the installed program in its own
# tmux session, as the user, with nothing of this environment but what is given.
start() {
  local name="$1" dir="$2"
  shift 2
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  # The pane's shell stays after the program to show its status; it is not
  # the user's, so the end of the tmux server ends it.
  local cmd=(sh -c '"$@"; echo "[exit $?]"; exec sleep 600' sh
    "${as_user[@]}" env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" LC_ALL=C.UTF-8 TERM="$term"
    TMPDIR="$tmp/tmpdir" "${env[@]}" sh -c 'cd "$0" || exit 99; exec tarvelomindax "$@"' "$dir" "$@")
  sessions+=("$name")
  tm "$name" start-server \; set -g default-size 80x25 \; set -g status off \; \
    new-session -d -x 80 -y 25 -s "$name" "${cmd[@]}" \; \
    set -g remain-on-exit on \; set -g remain-on-exit-format '' \; pipe-pane -O 'exec cat >/dev/null'
  tm "$name" set -g window-size manual
  tm "$name" resize-window -t "$name" -x 80 -y 25
}
screen() { tm "$1" capture-pane -p -t "$1"; }
# wait_for NAME TEXT: up to 15 s.
wait_for() {
  local i
  for i in $(seq 300); do
    screen "$1" | grep -qF -- "$2" && return 0
    sleep 0.05
  done
  echo "--- $1 did not show: $2" >&2
  screen "$1" >&2
  return 1
}
keys() { tm "$1" send-keys -t "$@"; }
# exit_code NAME: the program's exit status once it has ended.
exit_code() {
  wait_for "$1" "[exit " >/dev/null || { echo -1; return; }
  screen "$1" | sed -n 's/.*\[exit \([0-9]*\)\].*/\1/p' | head -1
}
# to_main_menu NAME: past the title window.
to_main_menu() {
  wait_for "$1" "TARVELOMINDAXDISKETTE" && keys "$1" Enter && wait_for "$1" "Hoofdmenu"
}
# wait_gone NAME TEXT: up to 15 s.
wait_gone() {
  local i
  for i in $(seq 300); do
    screen "$1" | grep -qF -- "$2" || return 0
    sleep 0.05
  done
  echo "--- $1 still shows: $2" >&2
  return 1
}
# names_list NAME: Namen lists the species of the handbook (a full page of
# numbered names); Esc back to the main menu.
names_list() {
  keys "$1" -l N && wait_for "$1" "HOUTSOORTEN" || return 1
  local rows
  rows="$(screen "$1" | grep -cE '║ +[0-9]+ [[:alpha:]]')"
  [ "$rows" -ge 10 ] || { echo "--- $1 lists $rows species" >&2; return 1; }
  keys "$1" Escape && wait_gone "$1" "HOUTSOORTEN"
}
stop() {
  keys "$1" -l S
  local rc
  rc="$(exit_code "$1")"
  [ "$rc" = 0 ] || fail "$1: exit code ${rc:-none} after Stoppen"
}
tree_sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# --- The manual pages render, without warnings.
for page in tarvelomindax tarvelomindax-db; do
  file="$prefix/share/man/man1/$page.1.gz"
  out="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$tmp/man.err")" || fail "man -l $page"
  [ -s "$tmp/man.err" ] && fail "man -l $page warns: $(cat "$tmp/man.err")"
  for section in NAAM OVERZICHT BESTANDEN OMGEVING AFSLUITSTATUS VOORBEELDEN; do
    grep -q "^$section" <<<"$out" || fail "$page: no section $section"
  done
done
LC_ALL=C.UTF-8 man -l "$prefix/share/man/man1/tarvelomindax.1.gz" 2>/dev/null | grep -q TARVELOMINDAX_DATA ||
  fail "tarvelomindax(1) does not name TARVELOMINDAX_DATA"

# --- The tool's bash completion: commands, options and their values.
completion="$prefix/share/bash-completion/completions/tarvelomindax-db"
complete_words() {
  bash -c 'source /usr/share/bash-completion/bash_completion && source "$0" || exit 1
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _tarvelomindax_db tarvelomindax-db "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"; echo "${COMPREPLY[*]}"' \
    "$completion" "$@"
}
# The words typed so far, the last one being completed (- for an empty one) | the candidates.
while IFS='|' read -r words expected; do
  read -ra typed <<<"$words"
  [ "${typed[-1]}" = "-" ] && typed[-1]=""
  got="$(cd "$tmp" && complete_words tarvelomindax-db "${typed[@]}")"
  [ "$got" = "$expected" ] || fail "completion of '$words': '$got', not '$expected'"
done <<'EOF'
-|check dump rebuild import export prn pdf query like compare sheet
check pre|prefix
query prefix --cites -|I II III geen
query prefix --n|--naamland --naamregio --near
sheet prefix azobe --p|--pdf
EOF

# --- First start from an empty directory: the user's handbook is made there, not here.
start first "$empty" --
to_main_menu first || fail "first start: no main menu"
names_list first || fail "first start: the handbook has no species"
stop first
[ -z "$(ls -A "$empty")" ] || fail "the start directory was written: $(ls -A "$empty")"
for f in houtnaam.dta helptxt.dta TX_Print.dta MONO.DEF KLEUR.DEF Kleuren.Def; do
  [ -f "$handbook/$f" ] || fail "the user's handbook has no $f"
done
[ "$(stat -c %U "$handbook/houtnaam.dta" 2>/dev/null)" = "$user" ] || fail "the handbook is not the user's"

# --- A second start uses it as it is (an import would replace the file).
inode="$(stat -c %i "$handbook/houtnaam.dta")"
start second "$empty" --
to_main_menu second || fail "second start: no main menu"
stop second
[ "$(stat -c %i "$handbook/houtnaam.dta")" = "$inode" ] || fail "the second start imported the handbook again"

# --- Two programs on one database: one maintains, the other consults a copy.
start keeper "$empty" -- INVOEREN
to_main_menu keeper || fail "INVOEREN: no main menu"
screen keeper | grep -q "Bestand" || fail "INVOEREN: no Bestand block"
start reader "$empty" --
wait_for reader "Het handboek is in gebruik bij een ander programma." || fail "no consulting notice"
keys reader Enter
to_main_menu reader || fail "consulting: no main menu"
[ -n "$(ls -A "$tmp/tmpdir")" ] || fail "consulting: no private copy in TMPDIR"
start refused "$empty" -- INVOEREN
wait_for refused "al in gebruik bij een" || fail "a second INVOEREN was not refused"
keys refused Enter
[ "$(exit_code refused)" = 1 ] || fail "the refused INVOEREN did not end with 1"
in_user env HOME="$home" "$prefix/bin/tarvelomindax-db" import "$handbook" "$prefix/share/tarvelomindax" \
  >/dev/null 2>"$tmp/import.err" && fail "import ran beside the maintaining program"
names_list reader || fail "consulting: Namen does not list the species"
names_list keeper || fail "maintaining: Namen does not list the species"
stop reader
stop keeper
[ -z "$(ls -A "$tmp/tmpdir")" ] || fail "the private copy was left: $(ls -A "$tmp/tmpdir")"
check_out="$(in_user "$prefix/bin/tarvelomindax-db" check "$handbook" 2>&1)" || fail "check after two programs: $check_out"

# --- A read-only handbook is consulted through a copy; maintenance is refused.
ro="$tmp/readonly"
cp -r "$handbook" "$ro"
chmod -R a-w "$ro"
before="$(tree_sums "$ro")"
start ro "$ro" --
wait_for ro "U raadpleegt een eigen kopie" || fail "read-only: no notice"
keys ro Enter
to_main_menu ro || fail "read-only: no main menu"
names_list ro || fail "read-only: Namen does not list the species"
stop ro
start ro_maint "$ro" -- INVOEREN
wait_for ro_maint "kunnen niet worden gewijzigd" || fail "read-only: INVOEREN was not refused"
keys ro_maint Enter
[ "$(exit_code ro_maint)" = 1 ] || fail "read-only: the refused INVOEREN did not end with 1"
[ "$(tree_sums "$ro")" = "$before" ] || fail "the read-only handbook changed"
[ -z "$(ls -A "$tmp/tmpdir")" ] || fail "read-only: the private copy was left"

# --- The Debian package: built, and lintian finds no errors.
mkdir -p "$tmp/pkg"
chown "$user" "$tmp/pkg" 2>/dev/null
if (cd "$tmp/pkg" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1); then
  deb="$(ls "$tmp"/pkg/*.deb 2>/dev/null | head -1)"
  if [ -z "$deb" ]; then
    fail "cpack made no .deb"
  else
    dpkg-deb -f "$deb" Depends | grep -q libncursesw6 || fail "the package does not depend on ncurses"
    in_user env HOME="$tmp/pkg" lintian "$deb" >"$tmp/lintian.out" 2>&1
    grep -q '^E: ' "$tmp/lintian.out" && fail "lintian errors: $(grep '^E: ' "$tmp/lintian.out")"
  fi
else
  fail "cpack: $(tail -5 "$tmp/cpack.log")"
fi

[ "$failures" -eq 0 ] && echo "all install checks passed"
exit "$failures"
