#!/usr/bin/env bash
# Installs what is missing, builds the program and its sample-log writer (and
# nothing else), and starts Lumetrix: ./run.sh [logfile]
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/tools/setup.sh"
cmake --build "$build" -j "$jobs" --target Lumetrix sample_logs

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: start Lumetrix on a desktop, or without one as: xvfb-run ./run.sh [logfile] (Debian package xvfb)"
  exit 1
fi
exec "$root/build/Lumetrix" "$@"
