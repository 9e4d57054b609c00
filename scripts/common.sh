# Shared by scripts/run and scripts/test: installs what is missing (Debian
# packages only) and builds. Source it; it changes nothing when all is there.

set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

BUILD_PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-declarative-dev libgl-dev
  libqt6sql6-sqlite libqt6sql6-psql libpq-dev
  qtkeychain-qt6-dev pxlib-dev
  libzip-dev libfreexl-dev
  fonts-dejavu-core
  libzint-dev
  # The electronic tax invoices: their XML checked against the state's schema.
  libxml2-dev
  # The templates' default family: metric-compatible with the office fonts,
  # with every Ukrainian letter.
  fonts-liberation2
  # Read back what the report engine writes (PDF text, barcodes in images).
  poppler-utils zbar-tools
  # The Ukrainian interface: lupdate/lrelease with their CMake functions, and
  # Qt's own Ukrainian texts.
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # A printer queue that writes PDF files, to print documents on a machine
  # without a printer.
  cups printer-driver-cups-pdf
  # The embedded database's own library, linked by the build.
  libsqlite3-dev
)

# What scripts/test-package needs besides the build: the package's tools
# (dpkg-shlibdeps), the validators of its desktop files, a virtual screen.
PACKAGE_TEST_PACKAGES=(
  dpkg-dev desktop-file-utils appstream xvfb xauth x11-utils
)

# Installs the named packages that are not installed yet.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

build() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  { cmake --build "$BUILD" -- --quiet || return 1; } | { grep -v '^ninja: no work to do' || true; }
}
