#!/usr/bin/env bash
# Builds everything and runs every test: the full build (engine, command line, window program,
# GUI tests on Qt's offscreen platform, the resource cycles), then everything again under
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run: the engine,
# the command line, the window layer, the dialogs and the import, and a random session of 2,000
# steps on the real window; last, the chain searches that share their work among threads, under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh

jobs=$(nproc)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

echo "== Build and test (Release)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARVELO_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Everything under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVELO_GUI=ON \
      -DKARVELO_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== The chain searches shared among threads, under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVELO_GUI=OFF \
      "-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer" \
      -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
cmake --build build-tsan -j "$jobs" --target karvelo_logic_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/logic/karvelo_logic_tests --gtest_filter='ChainSteps.*'
