#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it.
# Arguments are passed on (/c for the settings); without any it runs the saver (/s).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
screensa_install_missing "${SCREENSA_BUILD_PACKAGES[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target screensa
[ $# -eq 0 ] && set -- /s
exec build/screensa "$@"
