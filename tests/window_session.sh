# Sourced by the tests that play the game in a real window under Xvfb, driven from outside with xdotool.
# window_session "$@": on the first call runs the calling script again inside Xvfb with a private home of its own
# (save, log, settings and cache never touch the player's), removed afterwards; inside, sets exe, work and store.
window_session() {
  if [ "${1:-}" != --inner ]; then
    local home rc=0
    home=$(mktemp -d)
    XDG_DATA_HOME=$home XDG_STATE_HOME=$home XDG_CONFIG_HOME=$home XDG_CACHE_HOME=$home \
      xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" --inner "$1" "$home" || rc=$?
    rm -rf "$home"
    exit "$rc"
  fi
  exe=$2
  work=$3
  store=$work/store.sqlite3
}

# start_game [ARGS]: the game in a 1280x720 window on that save; sets game (its pid) and window (its id), or fails
# the test. The window is the one named Housebreak: the renderer has a hidden one of its own. With game_log set, the
# game's stderr (with --verbose, its log) goes to that file.
start_game() {
  "$exe" --size 1280x720 --store "$store" "$@" 2>"${game_log:-/dev/null}" &
  game=$!
  trap 'kill $game 2>/dev/null || true' EXIT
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
