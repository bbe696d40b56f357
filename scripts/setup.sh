#!/usr/bin/env bash
# Installs every Debian and npm package the build, the run and the tests need.
# Idempotent: when everything is already there it only checks and returns.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

debian_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-qpa-plugins libgl1-mesa-dri libglx-mesa0
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qttest
  qml6-module-qtqml-models qml6-module-qtquick-dialogs
  # The file chooser: Qt's platform dialog interface (private headers), and the desktop portal
  # with a back-end that draws the desktop's own chooser.
  qt6-base-private-dev xdg-desktop-portal xdg-desktop-portal-gtk
  qtkeychain-qt6-dev libgumbo-dev libqrcodegencpp-dev libicu-dev
  libcpp-httplib-dev libboost1.81-dev libsqlite3-dev libsodium-dev nlohmann-json3-dev libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev
  postgresql-15 libpq-dev nginx
  gnome-keyring dbus
  # The Debian packages' checks (scripts/package.sh).
  lintian desktop-file-utils appstream dpkg-dev
  python3 python3-fonttools python3-brotli
  curl
  zbar-tools
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${debian_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  # nginx and postgresql-15 come with system services; the tests run private instances, so
  # none is started during the install (policy-rc.d) nor left enabled for the next boot.
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo_cmd tee /usr/sbin/policy-rc.d >/dev/null
    $sudo_cmd chmod 755 /usr/sbin/policy-rc.d
    trap '$sudo_cmd rm -f /usr/sbin/policy-rc.d' EXIT
  fi
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
  for unit in nginx postgresql; do
    if [[ " ${missing[*]}" == *" $unit"* ]] && command -v systemctl >/dev/null; then
      $sudo_cmd systemctl disable --quiet "$unit" 2>/dev/null || true
    fi
  done
fi

command -v npm >/dev/null || { echo "setup: Node.js with npm is required" >&2; exit 1; }

# Typeface, icons and the code highlighter come from npm; only the files the build uses are read.
# They are installed again whenever the lock file names other versions than those installed.
lock_file="$here/third_party/package-lock.json"
installed_lock="$here/third_party/node_modules/.installed-package-lock.json"
if ! cmp -s "$lock_file" "$installed_lock"; then
  (cd "$here/third_party" && npm ci --no-audit --no-fund --silent)
  cp "$lock_file" "$installed_lock"
fi
echo "setup: ok"
