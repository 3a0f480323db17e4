#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12 (as root, or with sudo).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev
          libgtest-dev libgmock-dev
          fonts-liberation2 fonts-dejavu-core
          shapelib python3-dbf qt6-translations-l10n
          dpkg-dev desktop-file-utils xvfb python3-xlib openbox
          poppler-utils libxlsxwriter-dev qt6-svg-dev
          cups printer-driver-cups-pdf cups-filters locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The users' Spanish locale, under which part of the suite runs a second time.
if ! locale -a 2>/dev/null | grep -qix 'es_ES.utf-\?8'; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" localedef -i es_ES -f UTF-8 es_ES.UTF-8
fi
