#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the sample content.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
cd content
exec ../build/bin/Copperfen_Manor "$@"
