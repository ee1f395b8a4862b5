#!/usr/bin/env bash
# Installs what the build needs (Debian packages, only those missing), then
# configures and builds into build/. Sourced by ./run and ./test.
set -euo pipefail

HYGROVIA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HYGROVIA_BUILD="${HYGROVIA_BUILD:-$HYGROVIA_ROOT/build}"

packages=(
  g++ cmake ninja-build pkgconf
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev
  fonts-dejavu-core fonts-liberation
  qt6-translations-l10n
  xvfb xauth
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$HYGROVIA_BUILD/build.ninja" ]; then
  cmake -S "$HYGROVIA_ROOT" -B "$HYGROVIA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$HYGROVIA_BUILD" -j"$(nproc)"
