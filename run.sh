#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./tools/setup.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target quorvan quorvan-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the Content Manager is a desktop program and needs one." >&2
  echo "Start it from a desktop session, or with a virtual display: xvfb-run ./run.sh" >&2
  exit 1
fi
exec ./build/quorvan "$@"
