#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, test and run Sitelarks.
# Does nothing (not even apt-get update) when all of them are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-image-formats-plugins qt6-svg-dev
  openclipart-svg
  libgl-dev libgif-dev libimagequant-dev libzip-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fontconfig
  xvfb xauth
  sox espeak-ng time imagemagick gifsicle unzip hyperfine strace
  nodejs chromium
  clang libclang-rt-14-dev
)
# Debian's npm comes apart from nodejs; other builds of nodejs bring their own.
if ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(npm)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  if [[ "$status" != "installed" ]]; then
    missing+=("$pkg")
  fi
done

# The browser player's test tools (player/package.json and its lock file):
# playwright-core drives the Debian chromium; it never downloads a browser.
# Nothing is fetched when node_modules already holds the locked versions.
install_player_modules() {
  local dir
  dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/player"
  [[ -f "$dir/package-lock.json" ]] || return 0
  if [[ -f "$dir/node_modules/.package-lock.json" ]] \
     && node -e 'const a=require(process.argv[1]).packages,b=require(process.argv[2]).packages;
                 for (const k of Object.keys(a)) if (k && (!b[k] || b[k].version!==a[k].version)) process.exit(1)' \
          "$dir/package-lock.json" "$dir/node_modules/.package-lock.json"; then
    return 0
  fi
  (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts)
}

if [[ ${#missing[@]} -eq 0 ]]; then
  install_player_modules
  exit 0
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "install-deps.sh: missing packages (${missing[*]}) and not root; install them as root." >&2
    exit 1
  fi
fi

echo "Installing: ${missing[*]}"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
install_player_modules
