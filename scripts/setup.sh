#!/usr/bin/env bash
# Installs what is needed (Debian 12), then configures and builds. Sourced by run.sh, which
# needs only the program and its data files, and by test.sh (ZORV_WITH_TESTS=1), which also
# needs the tests and benchmarks. Safe to run again: it installs only what is missing and
# rebuilds only what changed.
set -euo pipefail

ZORV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZORV_BUILD="${ZORV_BUILD:-$ZORV_ROOT/build}"

ZORV_WITH_TESTS="${ZORV_WITH_TESTS:-0}"

zorv_packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libsqlite3-dev sqlite3
  fonts-ipafont-gothic fonts-ipafont-mincho
)
if [[ "$ZORV_WITH_TESTS" == 1 ]]; then
  zorv_packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth poppler-utils)
fi

zorv_install_packages() {
  local missing=()
  for p in "${zorv_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

zorv_build() {
  local tests=OFF targets=(--target zorv period_files)
  if [[ "$ZORV_WITH_TESTS" == 1 ]]; then
    tests=ON
    targets=()
  fi
  cmake -S "$ZORV_ROOT" -B "$ZORV_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_TESTS="$tests" >/dev/null
  cmake --build "$ZORV_BUILD" --parallel "$(nproc)" "${targets[@]}"
}

zorv_install_packages
zorv_build
