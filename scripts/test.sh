#!/usr/bin/env bash
# Installs what is missing, builds the program with gcc (a warning fails it), then
# builds the sanitized test build and runs the whole suite; arguments go on to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
screensa_install_missing "${SCREENSA_BUILD_PACKAGES[@]}" "${SCREENSA_TEST_PACKAGES[@]}"

cmake --preset gcc
cmake --build --preset gcc
cmake --preset test
cmake --build --preset test
ctest --preset test --parallel "$(nproc)" "$@"
