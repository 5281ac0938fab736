#!/usr/bin/env bash
# Builds Karvelo and starts it. With no display, the window opens on a virtual display and a
# screenshot is saved (its path is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target karvelo
exec bash tools/run-gui.sh build
