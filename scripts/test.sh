#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
ZORV_WITH_TESTS=1
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$ZORV_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
