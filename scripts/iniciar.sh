#!/usr/bin/env bash
# Builds the program, makes its application folder (build/Morvane) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh
scripts/compilar.sh
build/instalar build/Morvane
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla: el programa se ejecuta dentro de Xvfb (pantalla virtual)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/Morvane/morvane "$@"
fi
exec build/Morvane/morvane "$@"
