#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh
scripts/compilar.sh
cd build
# As many test programs (and shards of the long one) at once as there are cores.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
