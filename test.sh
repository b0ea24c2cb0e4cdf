#!/usr/bin/env bash
# Installs what is missing, checks the format, builds every target with
# warnings as errors, runs the fuzz smoke run and the whole suite headless,
# then builds again with AddressSanitizer/UndefinedBehaviorSanitizer into
# ./build-sanitize and runs the whole suite there too.
#   LUMETRIX_WERROR=0     warnings do not fail the build
#   LUMETRIX_SANITIZE=0   skips the sanitized build and its run
#   LUMETRIX_FORMAT_STRICT=0  an unformatted file is only reported (tools/check_format.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
started=$SECONDS
phase_start=$SECONDS
phase() {
  echo "test.sh: $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

werror=${LUMETRIX_WERROR:-1}
[ "$werror" = 0 ] && werror=OFF || werror=ON
configure_args=(-DLUMETRIX_WERROR="$werror")
source "$root/tools/setup.sh"
phase "set-up"

"$root/tools/check_format.sh"
phase "format check"

# A tree configured before with the other switch is configured again.
grep -qx "LUMETRIX_WERROR:BOOL=$werror" "$build/CMakeCache.txt" \
  || cmake -S "$root" -B "$build" -DLUMETRIX_WERROR="$werror" >/dev/null
cmake --build "$build" -j "$jobs"
phase "build"

"$root/tools/fuzz_smoke.sh"
phase "fuzz smoke run"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs"
phase "suite"

if [ "${LUMETRIX_SANITIZE:-1}" != 0 ]; then
  sanitize_build="$root/build-sanitize"
  # -O1 with line tables: a third less compile time than -O2 -g, and the
  # sanitizers' reports still name file and line.
  cmake -S "$root" -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DLUMETRIX_SANITIZE=ON -DLUMETRIX_BENCH=OFF -DLUMETRIX_WERROR="$werror" >/dev/null
  cmake --build "$sanitize_build" -j "$jobs"
  phase "sanitized build"

  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
  ctest --test-dir "$sanitize_build" --output-on-failure -j "$jobs"
  phase "sanitized suite"
fi
echo "test.sh: all passed in $((SECONDS - started)) s"
