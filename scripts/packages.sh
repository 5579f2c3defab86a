# The Debian packages the project needs; sourced by run.sh and test.sh.
# screensa_install_missing PACKAGE... installs those not yet installed.
screensa_install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

SCREENSA_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools libgl-dev libx11-dev libfontconfig-dev
  fonts-liberation
  qt6-wayland libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev xkb-data
  libjpeg62-turbo-dev libspng-dev libwebp-dev libgif-dev libheif-dev
)
SCREENSA_TEST_PACKAGES=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev feh nsxiv libjpeg-turbo-progs libvips-tools libxcb1-dev libxcb-shm0-dev
  xvfb xauth xdotool xsel openbox fluxbox x11-apps x11-utils imagemagick
  xscreensaver x11-xserver-utils desktop-file-utils libxml2-utils groff-base dpkg-dev lintian python3 clang-format-14
  sway swayidle grim wtype cage xwayland weston
  qt6-image-formats-plugins
  libfuse3-dev fuse3
)
