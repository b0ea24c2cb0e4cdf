#!/usr/bin/env bash
# Builds the fuzz targets as real fuzzers with clang and runs each for a few
# seconds from its regression inputs, so that neither a clang-only build error
# nor a crash on the seeds can slip through. test.sh runs it after setup.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_build="$root/build-fuzz"
seconds=${LUMETRIX_FUZZ_SECONDS:-5}

targets=()
for dir in "$root"/fuzz/regressions/*/; do
  targets+=("$(basename "$dir")")
done
if [ ! -f "$fuzz_build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMETRIX_FUZZ=ON -DLUMETRIX_TESTS=OFF -DLUMETRIX_BENCH=OFF >/dev/null
fi
cmake --build "$fuzz_build" -j "${LUMETRIX_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "${targets[@]}"

for target in "${targets[@]}"; do
  work=$(mktemp -d)
  log=$(mktemp)
  binary=$(find "$fuzz_build/fuzz" -maxdepth 1 -type f -name "$target" | head -n 1)
  if ! QT_QPA_PLATFORM=offscreen "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
       -artifact_prefix="$work/" "$work" "$root/fuzz/regressions/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $target found a failure; the input is in $work"
    exit 1
  fi
  echo "fuzz: $target ran ${seconds} s from its regressions without a finding"
  rm -rf "$work" "$log"
done
