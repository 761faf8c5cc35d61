# Sourced by the tests that play the game in a real window under Xvfb, driven from outside with xdotool.
# window_session "$@": on the first call runs the calling script again inside Xvfb with a private home of its own
# (save, log, settings and cache never touch the player's), removed afterwards; inside, sets exe, work and store.
# The screen is 1280x720 unless window_screen says another WIDTHxHEIGHT. No window manager runs on it.
window_session() {
  if [ "${1:-}" != --inner ]; then
    local home rc=0
    home=$(mktemp -d)
    XDG_DATA_HOME=$home XDG_STATE_HOME=$home XDG_CONFIG_HOME=$home XDG_CACHE_HOME=$home \
      xvfb-run -a -s "-screen 0 ${window_screen:-1280x720}x24" bash "$0" --inner "$1" "$home" || rc=$?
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

# start_game [ARGS]: the game in a 1280x720 window (or window_size) on that save; sets game (its pid) and window (its id), or fails
# the test. The window is the one named Housebreak: the renderer has a hidden one of its own. With game_log set, the
# game's stderr (with --verbose, its log) goes to that file, else to game.stderr in the private home. A game that
# shows no window fails the test with how it ended and the end of what it wrote.
start_game() {
  game_stderr=${game_log:-$work/game.stderr}
  "$exe" --size "${window_size:-1280x720}" --store "$store" "$@" 2>"$game_stderr" &
  game=$!
  trap stop_game EXIT
  window=""
  # Generous: a sanitizer build's first start on a loaded machine (a parallel test run) takes many seconds.
  for _ in $(seq 600); do
    window=$(xdotool search --all --pid "$game" --name '^Housebreak$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return 0
    # A game that has ended will never show one: say how it ended rather than wait on.
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  no_game_window
}

# no_game_window: fails the test, saying whether the game still runs or with what status it ended, and the last
# lines of its stderr and of its log file.
no_game_window() {
  local status=0 file
  if kill -0 "$game" 2>/dev/null; then
    echo "no game window: the game still runs, a minute after its start"
  else
    wait "$game" 2>/dev/null || status=$?
    echo "no game window: the game ended with exit status $status"
  fi
  for file in "$game_stderr" "$work/housebreak/housebreak.log"; do
    if [ -s "$file" ]; then
      echo "the end of $file:"
      tail -n 20 "$file"
    else
      echo "$file: empty or missing"
    fi
  done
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

# hold KEY SECONDS: the key held down that long, as a player holds it.
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

# park_in_zone: after the drive up to the parking zone, mends the stop with short pushes (on when the car never got
# into the zone, back when it rolled out of it), as a player would on a machine so loaded that the car stopped short
# or beyond, until the player is out of the car or thirty tries are spent. Reads the game's log through the calling
# script's `logged LINE` (whether the log holds it) and `count LINE` (how many times).
park_in_zone() {
  local entered left
  for _ in $(seq 30); do
    logged "Parking: the player is out of the car" && return 0
    entered=$(count "Parking: the car is in the zone")
    left=$(count "Parking: the car left the zone")
    if [ "$entered" -gt "$left" ]; then
      sleep 0.5   # in the zone: the bar fills in five seconds
      continue
    fi
    if [ "$entered" = 0 ]; then hold w 0.5; else hold s 0.5; fi
    hold space 1
  done
}
