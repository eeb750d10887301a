#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# and nothing when they are all present.
set -euo pipefail
paquetes=(build-essential cmake ninja-build pkg-config qt6-base-dev libsqlcipher-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
          qt6-translations-l10n qt6-l10n-tools qt6-tools-dev)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${faltan[@]}"
fi
