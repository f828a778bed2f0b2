#!/usr/bin/env bash
# Installs what the build and the program need (Debian 12), then configures and builds.
# Sourced by run.sh and test.sh; safe to run again: it installs only what is missing
# and rebuilds only what changed.
set -euo pipefail

ZORV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZORV_BUILD="${ZORV_BUILD:-$ZORV_ROOT/build}"

zorv_packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xauth poppler-utils
)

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
  cmake -S "$ZORV_ROOT" -B "$ZORV_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$ZORV_BUILD" --parallel "$(nproc)"
}

zorv_install_packages
zorv_build
