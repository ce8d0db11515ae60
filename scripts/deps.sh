# Sourced by ./play and ./run-tests: makes sure the Debian packages the build,
# the tests and the game need are present.
QD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libpng-dev zlib1g-dev libgl-dev libgl1-mesa-dri
  xvfb xauth x11-apps x11-utils xdotool
)

qd_missing_packages() {
  local p missing=()
  for p in "${QD_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

qd_ensure_packages() {
  local missing
  missing=$(qd_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
  else
    echo "Missing Debian packages. Run this once, then try again:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

# qd_build PRESET [targets...]: configure when needed, then build.
qd_build() {
  local preset=$1; shift
  local dir
  case "$preset" in
    default) dir=build ;;
    sanitize) dir=build-sanitize ;;
    tsan) dir=build-tsan ;;
    *) echo "unknown preset $preset"; exit 2 ;;
  esac
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build "$dir" -j "$(nproc)" ${1:+--target "$@"}
}

# Runs a command under a virtual X server when there is no display.
qd_with_display() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1920x1200x24" "$@"
  fi
}
