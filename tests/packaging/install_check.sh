#!/usr/bin/env bash
# Installs the game from the build folder as a packager would (DESTDIR), checks the menu entry, the software-centre
# page and the man page with their own tools, moves the installed tree elsewhere and wins level 1 with it, and builds
# the .deb. Usage: install_check.sh BUILD_DIR APP_ID CMAKE CPACK
set -euo pipefail
build=$1 app_id=$2 cmake=$3 cpack=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /usr >/dev/null
usr="$work/stage/usr"
expected=(
  bin/housebreak
  share/housebreak/build.json
  share/housebreak/fonts/DejaVuSans.ttf
  share/housebreak/fonts/DejaVuSans-LICENSE.txt
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  share/man/man6/housebreak.6.gz
  share/doc/housebreak/README.md
  share/doc/housebreak/copyright
)
icon_sizes=(16 32 48 64 128 256 512)
for size in "${icon_sizes[@]}"; do expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
for file in "${expected[@]}"; do [ -f "$usr/$file" ] || fail "not installed: $file"; done
# The game alone: no test, bench or fuzz target.
[ "$(ls "$usr/bin")" = housebreak ] || fail "bin/ holds more than the game: $(ls "$usr/bin" | tr '\n' ' ')"

# Each PNG is square at the size its folder names (the PNG header's width and height).
for size in "${icon_sizes[@]}"; do
  got=$(python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' \
    "$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
  [ "$got" = "${size}x$size" ] || fail "the ${size}px icon is $got"
done

desktop-file-validate "$usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml"

# The man page renders without a warning and documents every option --help lists; --help points at it.
man_page="$usr/share/man/man6/housebreak.6.gz"
warnings=$(MANWIDTH=80 man -l --warnings "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page warnings: $warnings"
help=$("$usr/bin/housebreak" --help)
grep -q 'housebreak(6)' <<<"$help" || fail "--help does not name housebreak(6)"
page=$(MANWIDTH=200 man -l "$man_page" 2>/dev/null)
for option in $(grep -o -- '--[a-z]*' <<<"$help" | sort -u); do
  grep -q -- "$option" <<<"$page" || fail "the man page misses $option"
done
# The software-centre page's newest release and the man page's title are this version.
version=$("$usr/bin/housebreak" --version | cut -d' ' -f2)
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo has no release $version"
zcat "$man_page" | grep -q "^\.TH HOUSEBREAK 6 .* \"Housebreak $version\"" || fail "the man page is not of version $version"

# Installed elsewhere than it was staged, run from a folder with nothing else in it: the assets come from beside the
# executable, never from the source tree or this build folder.
mkdir -p "$work/elsewhere" "$work/home"
mv "$usr" "$work/elsewhere/game"
played=$(cd "$work/elsewhere" && env -u HOUSEBREAK_ASSETS HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  XDG_CONFIG_HOME="$work/home/config" XDG_STATE_HOME="$work/home/state" XDG_CACHE_HOME="$work/home/cache" \
  ./game/bin/housebreak --headless --autoplay 1 --verbose 2>&1) || fail "the installed game failed: $played"
grep -q "Assets: $work/elsewhere/game/share/housebreak\$" <<<"$played" ||
  fail "the installed game read other assets: $(grep Assets: <<<"$played")"
grep -q "autoplay: level 1 won in" <<<"$played" || fail "the installed game did not win level 1: $played"

# The package: built from this build folder, holding what was installed, its dependencies read from the libraries.
packed=$("$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" 2>&1) || fail "cpack failed: $packed"
deb=$(ls "$work"/deb/housebreak_*.deb)
contents=$(dpkg-deb --contents "$deb")
for file in "${expected[@]}"; do
  grep -q " \./usr/$file\$" <<<"$contents" || fail "the package misses /usr/$file"
done
depends=$(dpkg-deb --field "$deb" Depends)
for library in libsdl2-2.0-0 libbullet libsqlite3-0 libepoxy0 libc6; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
echo "install check: $(basename "$deb") ($(du -k "$deb" | cut -f1) kB), depends on $depends"
