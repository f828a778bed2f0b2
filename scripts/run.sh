#!/usr/bin/env bash
# Installs what is missing, builds, prepares the data folder and starts the program there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
ZORV_DATA="${ZORV_DATA:-$HOME/zorv-data}"
mkdir -p "$ZORV_DATA"
cd "$ZORV_DATA"
exec "$ZORV_BUILD/src/zorv" "$@"
