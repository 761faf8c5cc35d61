#!/usr/bin/env bash
# A game that ends before its window shows fails a window test with how it ended and the end of what it wrote, at
# once, not a minute later with a bare "no game window". The game here stands in for one whose driver refused it: it
# writes a line to stderr and exits with status 3.
set -euo pipefail

session=$(cd "$(dirname "$0")/.." && pwd)/window_session.sh
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/game" <<'EOF'
#!/bin/sh
echo "no GL context for the window" >&2
exit 3
EOF
chmod +x "$dir/game"
cat >"$dir/window_test.sh" <<EOF
set -euo pipefail
source "$session"
window_session "\$@"
start_game --verbose
echo "a game window showed"
EOF

rc=0
said=$(timeout 30 bash "$dir/window_test.sh" "$dir/game" 2>&1) || rc=$?
fail() { echo "$1; the test said:"; echo "$said"; exit 1; }
[ "$rc" = 1 ] || fail "expected the window test to fail with status 1, it ended with $rc"
grep -qF "no game window: the game ended with exit status 3" <<<"$said" || fail "expected the game's exit status"
grep -qF "no GL context for the window" <<<"$said" || fail "expected the end of the game's stderr"
echo "ok"
