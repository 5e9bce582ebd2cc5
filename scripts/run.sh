#!/usr/bin/env bash
# Builds Sitelarks in build/ (Release) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSITELARKS_BUILD_BENCH=OFF
cmake --build build --parallel "$(nproc)"

CLI=build/bin/sitelarks-cli
example=$(ls examples/*.orv 2>/dev/null | sort | head -n 1 || true)
if [[ -n "$example" ]]; then
  exec "$CLI" info "$example"
fi
"$CLI" checks || true
exec "$CLI" --help
