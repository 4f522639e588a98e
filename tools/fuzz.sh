#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ (or FUZZ_BUILD_DIR) and runs each from its corpus for
# FUZZ_SECONDS seconds (30). A crash, a timeout, a leak or a sanitizer report
# fails the run after the input that caused it is printed.
# FUZZ_TARGETS="disc render" runs only those.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DSORVANE_FUZZ=ON -DSORVANE_TESTS=OFF -DSORVANE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_all

targets=${FUZZ_TARGETS:-$(cd "$root/fuzz" && ls ./*_fuzz.cpp | sed 's|^\./||; s|_fuzz\.cpp$||')}
failed=()
for t in $targets; do
  work=$(mktemp -d)
  mkdir -p "$work/corpus"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -close_fd_mask=1 -print_final_stats=1
        -artifact_prefix="$work/")
  if [[ -f "$root/fuzz/dict/$t.dict" ]]; then
    cp "$root/fuzz/dict/$t.dict" "$work/dict"
    # The options target's variable names, from the program's one list of them.
    [[ $t == options ]] && grep -o '"SORVANE_[A-Z0-9_]*"' "$root/runtime/variables.h" | sed 's/"$/="/' >>"$work/dict"
    args+=(-dict="$work/dict")
  fi
  echo "fuzz: $t for ${seconds} s"
  # New inputs go to the scratch corpus; the repository's stays as it is.
  if ! (cd "$work" && UBSAN_OPTIONS=print_stacktrace=1 "$build/fuzz/fuzz_$t" "${args[@]}" "$work/corpus" \
          "$root/fuzz/corpus/$t" 2>"$work/log"); then
    tail -n 80 "$work/log"
    for artifact in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-* "$work"/slow-unit-*; do
      [[ -f "$artifact" ]] || continue
      echo "fuzz: $t failed on $(basename "$artifact") ($(stat -c %s "$artifact") bytes), base64:"
      base64 -w 76 "$artifact" | head -n 400
      mkdir -p "$build/fuzz-failures"
      cp "$artifact" "$build/fuzz-failures/$t-$(basename "$artifact")"
      echo "fuzz: to reproduce: $build/fuzz/fuzz_$t $build/fuzz-failures/$t-$(basename "$artifact")"
    done
    failed+=("$t")
  else
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$work/log" || true
  fi
  rm -rf "$work"
done
if [[ ${#failed[@]} -ne 0 ]]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
