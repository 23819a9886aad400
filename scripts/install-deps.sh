#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# With --fuzz (or cmake arguments turning DRELK_FUZZ on) also clang and its
# libFuzzer runtime for the fuzz targets.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-translations-l10n libgl-dev libjpeg-dev libexif-dev libpng-dev zlib1g-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev
  fonts-wqy-zenhei fonts-liberation hershey-fonts-data
)
for argument in "$@"; do
  case "$argument" in
    --fuzz | -DDRELK_FUZZ=ON | -DDRELK_FUZZ:BOOL=ON) packages+=(clang libclang-rt-14-dev python3) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
