# Shared by scripts/run and scripts/test: installs the Debian packages that are missing and starts a
# private Xvfb. The builds use CMakePresets.json, each preset in build/<preset>, with
# $CMAKE_BUILD_PARALLEL_LEVEL jobs (default: one per processor). Sourced, not run.

KORVANTA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

korvanta_packages=(
  cmake g++ make ninja-build pkg-config clang clang-tidy clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core fonts-liberation2
  xvfb xauth xdotool x11-utils imagemagick openbox libx11-dev
  binutils-mingw-w64-x86-64
  desktop-file-utils appstream
  strace dbus-daemon at-spi2-core
)

korvanta_install_missing() {
  local missing=()
  for package in "${korvanta_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them as root with:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null || {
    echo "apt-get could not install: ${missing[*]}" >&2
    exit 1
  }
}

# korvanta_build PRESET: configures and builds one preset of CMakePresets.json.
korvanta_build() {
  (cd "$KORVANTA_ROOT" && cmake --preset "$1" >/dev/null && cmake --build --preset "$1") || exit 1
}

# Starts a private Xvfb on a free display; sets KORVANTA_XVFB_PID and DISPLAY.
korvanta_start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  KORVANTA_XVFB_PID=$!
  local number
  read -r -t 10 number <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
}
