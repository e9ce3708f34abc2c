#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and benchmarking
# use, configures ./build the first time and builds the given targets (all
# without any). Run by run.sh, test.sh and bench/run.sh.
# Usage: scripts/prepare.sh [target ...]
set -euo pipefail

packages=(
  cmake ninja-build make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  qt6-charts-dev libqt6opengl6-dev
  libjpeg-dev libjpeg-turbo-progs
  libtiff-dev libtiff-tools
  libij-java default-jre-headless xvfb xauth
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev llvm-14
  fonts-dejavu-core
  qt6-translations-l10n qt6-image-formats-plugins
  qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools
  desktop-file-utils appstream
  python3
  libtesseract-dev tesseract-ocr-eng
  zlib1g-dev
  libopencv-imgproc-dev
)

# One query for all packages keeps a start with nothing to install quick.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "ii  $p" <<<"$installed" || missing+=("$p")
done

# Quiet while it works; the whole output when it fails.
quietly() {
  local output
  if ! output=$("$@" 2>&1); then
    printf '%s\n' "$output" >&2
    echo "Failed: $*" >&2
    exit 1
  fi
}

if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    quietly apt-get update
    quietly apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${MENSORIX_BUILD_DIR:-$root/build}
# Configured once; the build itself reruns CMake when a CMakeLists.txt changes.
# Ninja finds that there is nothing to build in a fraction of a second.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
