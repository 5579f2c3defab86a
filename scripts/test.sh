#!/usr/bin/env bash
# Installs what is missing, builds the sanitized test build and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
screensa_install_missing "${SCREENSA_BUILD_PACKAGES[@]}" "${SCREENSA_TEST_PACKAGES[@]}"

build=build-test
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DSCREENSA_SANITIZE=ON -DSCREENSA_FUZZ=ON -DSCREENSA_BENCH=ON -DSCREENSA_TESTS=ON
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
