# Shared by ./play and ./test: installs what is missing (Debian 12) and builds. Sourced, not run.
HB_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libx11-dev libepoxy-dev libglm-dev libbullet-dev librecast-dev
  libsqlite3-dev libembree-dev zlib1g-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xauth
  libgl1-mesa-dri libtsan2 xdotool python3 clang-14 libclang-rt-14-dev
  librsvg2-bin desktop-file-utils appstream man-db dpkg-dev)

hb_install_missing() {
  local missing=()
  for p in "${HB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "housebreak: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

hb_configure() {
  local dir=$1; shift
  cmake -S "$HB_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# Everything: the game, its icons and man page, the tests, benches and fuzz targets.
hb_build() {
  hb_configure "$@"
  cmake --build "$1" -j "$(hb_jobs)"
}

# The game alone, for playing: a first start need not wait for the tests.
hb_build_game() {
  hb_configure "$1"
  cmake --build "$1" -j "$(hb_jobs)" --target housebreak
}

# The sanitizer build (ASan+UBSan) is clang's, so that the fuzz targets share its objects. A build-asan made by
# another compiler starts over: CMake would otherwise drop every option along with the old compiler.
hb_asan_dir() {
  local dir="$HB_ROOT/build-asan"
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++-14$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  echo "$dir"
}
HB_ASAN_CMAKE=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DHB_SANITIZE=ON)

hb_jobs() {
  # Light on small machines: one job per core, at most eight, memory permitting.
  local n; n=$(nproc)
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}
