#!/usr/bin/env bash
# Installs what is missing, builds the program with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")"

./tools/setup.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQVN_BUILD_TESTS=ON -DQVN_BUILD_BENCH=ON >/dev/null
cmake --build build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300
