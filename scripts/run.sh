#!/usr/bin/env bash
# Installs what is missing, builds, prepares the data folder and starts the program there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
ZORV_DATA="${ZORV_DATA:-$HOME/zorv-data}"
export ZORV_DATA
# The master and the sample period files and QXDBPATH.txt, each only when absent.
bash "$ZORV_ROOT/scripts/prepare_data.sh" "$ZORV_BUILD/data"
cd "$ZORV_DATA"
exec "$ZORV_BUILD/src/zorv" "$@"
