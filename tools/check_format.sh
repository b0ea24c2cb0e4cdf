#!/usr/bin/env bash
# Lists the C++ files that .clang-format would change; any such file fails
# the run (LUMETRIX_FORMAT_STRICT=0 only reports them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
strict=${LUMETRIX_FORMAT_STRICT:-1}
jobs=${LUMETRIX_JOBS:-$(nproc 2>/dev/null || echo 2)}

if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing (Debian package clang-format)"
  [ "$strict" = 1 ] && exit 1
  exit 0
fi

cd "$root"
# clang-format names each file it would change in its warnings.
mapfile -t unformatted < <(git ls-files -z -- '*.cpp' '*.h' \
  | xargs -0 -r -P "$jobs" -n 16 clang-format --dry-run 2>&1 \
  | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)

if [ ${#unformatted[@]} -eq 0 ]; then
  echo "format: every file is formatted"
  exit 0
fi
echo "format: ${#unformatted[@]} files differ from .clang-format (clang-format -i FILE mends one):"
printf '  %s\n' "${unformatted[@]}"
if [ "$strict" = 1 ]; then
  exit 1
fi
echo "format: reported only (LUMETRIX_FORMAT_STRICT=0)"
