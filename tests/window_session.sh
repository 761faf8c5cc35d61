# Sourced by the tests that play the game in a real window under Xvfb, driven from outside with xdotool.
# window_session "$@": on the first call runs the calling script again inside Xvfb with a private home of its own
# (save, log, settings and cache never touch the player's), removed afterwards; inside, sets exe, work and store.
window_session() {
  if [ "${1:-}" != --inner ]; then
    local home rc=0
    home=$(mktemp -d)
    XDG_DATA_HOME=$home XDG_STATE_HOME=$home XDG_CONFIG_HOME=$home XDG_CACHE_HOME=$home \
      xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" --inner "$1" "$home" || rc=$?
    # A game that was still closing may write its shader cache a moment longer: try again before giving up.
    for _ in 1 2 3 4 5; do rm -rf "$home" 2>/dev/null && break; sleep 1; done
    exit "$rc"
  fi
  exe=$2
  work=$3
  store=$work/store.sqlite3
}

# stop_game: ends the game and waits for it (ten seconds, then a kill), so it is gone before the display and its
# private home are: a game still closing would write its shader cache into a folder being removed.
stop_game() {
  kill "$game" 2>/dev/null || return 0
  for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}

# start_game [ARGS]: the game in a 1280x720 window on that save; sets game (its pid) and window (its id), or fails
# the test. The window is the one named Housebreak: the renderer has a hidden one of its own. With game_log set, the
# game's stderr (with --verbose, its log) goes to that file.
start_game() {
  "$exe" --size 1280x720 --store "$store" "$@" 2>"${game_log:-/dev/null}" &
  game=$!
  trap stop_game EXIT
  window=""
  # Generous: a sanitizer build's first start on a loaded machine (a parallel test run) takes many seconds.
  for _ in $(seq 600); do
    window=$(xdotool search --all --pid "$game" --name '^Housebreak$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  echo "no game window"
  exit 1
}

# wait_for_line TEXT [AFTER] [SECONDS]: waits until game_log (the game started with --verbose) holds a line with TEXT
# after its first AFTER lines (default 0), for at most SECONDS (default 120: a loaded machine stretches every frame);
# fails the test when it never comes. Prints the line count so far, for the next wait's AFTER.
wait_for_line() {
  local text=$1 after=${2:-0} seconds=${3:-120} waited=0
  until tail -n +"$((after + 1))" "$game_log" | grep -qF -- "$text"; do
    if [ "$waited" -ge "$((seconds * 10))" ]; then
      echo "waited ${seconds} s for \"$text\"; the game said:" >&2
      tail -n 20 "$game_log" >&2
      exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  wc -l <"$game_log"
}

# wait_for_store KEY VALUE [SECONDS]: waits until the save holds KEY=VALUE, or fails the test.
wait_for_store() {
  local key=$1 value=$2 seconds=${3:-60} waited=0
  until [ "$("$exe" store --store "$store" | sed -n "s/^$key=//p")" = "$value" ]; do
    if [ "$waited" -ge "$((seconds * 10))" ]; then
      echo "waited ${seconds} s for $key=$value in the save" >&2
      exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
}
