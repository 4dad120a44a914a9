#!/usr/bin/env bash
# Installs every Debian package the build, the program and its tests need.
# Safe to run again: packages already present are left as they are.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libsqlcipher-dev sqlcipher sqlite3
  libcurl4-openssl-dev libjpeg-dev libmd-dev libqpdf-dev
  libgtest-dev googletest
  fonts-wine fonts-liberation2 fontconfig python3-fonttools
  zbar-tools zint poppler-utils qpdf
  python3 python3-aiosmtpd openssl
  cups cups-bsd cups-client cups-filters libcups2-dev
  xvfb x11-apps imagemagick
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
