#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$ZORV_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
