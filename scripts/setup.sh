#!/usr/bin/env bash
# Installs what building and testing need (Debian packages, only those
# missing; the pt_BR.UTF-8 locale for the tests of numbers under a
# decimal-comma locale), then configures and builds into build/. Sourced by
# ./run and ./test. Extra cmake options: HYGROVIA_CMAKE_OPTIONS (see
# scripts/common.sh).
set -euo pipefail

# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
HYGROVIA_BUILD="${HYGROVIA_BUILD:-$HYGROVIA_ROOT/build}"

hygrovia_install_missing "${HYGROVIA_PACKAGES[@]}"
hygrovia_ensure_locale pt_BR.UTF-8

hygrovia_configure "$HYGROVIA_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$HYGROVIA_BUILD" -j"$(nproc)"
