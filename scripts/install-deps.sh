#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Skips what is already installed, so running it twice costs nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libxkbcommon-dev
  qt6-svg-dev qt6-qpa-plugins
  qcoro-qt6-dev qtkeychain-qt6-dev
  nlohmann-json3-dev libgumbo-dev libcpp-httplib-dev libsqlite3-dev libsodium-dev
  zlib1g-dev libssl-dev libfontconfig-dev
  libbenchmark-dev python3
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  xvfb xauth dbus dbus-x11 gnome-keyring libsecret-tools
  fonts-dejavu-core woff2
  fonts-noto-color-emoji fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
