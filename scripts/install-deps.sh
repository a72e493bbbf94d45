#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with. Idempotent: when everything is
# already present it says so and does nothing; otherwise it names what it installs.
set -euo pipefail

PACKAGES=(
  libbullet-dev librecast-dev libplist-dev nlohmann-json3-dev libglm-dev libsdl2-dev libepoxy-dev
  libfreetype-dev fonts-dejavu-core libstb-dev libopenal-dev libimgui-dev libspdlog-dev libfmt-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev sound-theme-freedesktop xvfb xauth
  libgl1-mesa-dri libegl-mesa0 libegl-dev cmake g++ make pkg-config python3
  # the OpenGL ES 3 header the renderer is compile-checked against (gles3_header_check)
  libgles-dev
  # the fuzz build (scripts/fuzz.sh): clang and its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: not root and no sudo; install these packages: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
