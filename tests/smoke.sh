#!/usr/bin/env bash
# Smoke run: the program started as the README's run command starts it (a prepared data
# folder as the current folder), on Qt's offscreen platform; its first window is saved as a
# picture under the build folder's artifacts.
#   tests/smoke.sh ZORV_BINARY BUILT_DATA_DIR ARTIFACTS_DIR
set -euo pipefail
binary="$1" built="$2" artifacts="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
ZORV_DATA="$work/zorv-data" bash "$root/scripts/prepare_data.sh" "$built" >/dev/null
cd "$work/zorv-data"
rm -f "$artifacts/smoke_main_window.png"
QT_QPA_PLATFORM=offscreen timeout 60 "$binary" --screenshot "$artifacts/smoke_main_window.png"
test -s "$artifacts/smoke_main_window.png"
