# Sourced by the screenshot scripts: sets SCREENSA to the program they
# photograph, a Release build without sanitizers in build-screenshots/ unless
# SCREENSA already names one. Run from the project's folder.
if [ -z "${SCREENSA:-}" ]; then
  cmake -S . -B build-screenshots -G Ninja -DCMAKE_BUILD_TYPE=Release -DSCREENSA_TESTS=OFF >/dev/null
  cmake --build build-screenshots --parallel "$(nproc)" --target screensa
  SCREENSA=$PWD/build-screenshots/screensa
fi
mkdir -p docs
docs=$PWD/docs
