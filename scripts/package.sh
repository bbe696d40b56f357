#!/usr/bin/env bash
# Builds the Debian packages crm-veltan and veltan-portal with CPack from build/, and checks
# them: lintian reports no error, the desktop entry and the AppStream metainfo validate, every
# file lands where it should, and the programs start from the unpacked tree (the client's
# --version; the portal answers GET /api/update). The packages are left in build/packages.
# --no-build: set-up and build are done already (scripts/test.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
umask 022

if [ "${1:-}" != "--no-build" ]; then
  bash "$here/scripts/setup.sh"
  bash "$here/scripts/build.sh" --target crm-veltan veltan-portal veltan_changelog_client \
    veltan_changelog_portal
fi

work="$(mktemp -d)"
portal_pid=""
cleanup() {
  if [ -n "$portal_pid" ]; then kill "$portal_pid" 2>/dev/null || true; wait "$portal_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

rm -rf "$build/packages"
(cd "$build" && cpack -G DEB -B "$build/packages" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
client_deb="$(ls "$build"/packages/crm-veltan_*.deb)"
portal_deb="$(ls "$build"/packages/veltan-portal_*.deb)"

fail() { echo "package: $*" >&2; exit 1; }

for deb in "$client_deb" "$portal_deb"; do
  echo "== $(basename "$deb")"
  dpkg-deb -I "$deb" | sed -n '/Package:/,$p'
  dpkg-deb -c "$deb"
  dpkg-deb -x "$deb" "$work/root"
  # Errors fail the check; warnings are shown.
  lintian --allow-root --fail-on error --tag-display-limit 0 "$deb"
done

# Every file where it should be, with the modes it should have.
root="$work/root"
expect_file() { [ -f "$root$1" ] || fail "missing $1"; }
expect_mode() { [ "$(stat -c %a "$root$1")" = "$2" ] || fail "$1 has mode $(stat -c %a "$root$1"), not $2"; }
expect_file /usr/bin/crm-veltan
expect_mode /usr/bin/crm-veltan 755
expect_file /usr/share/applications/com.veltan.crm.desktop
expect_file /usr/share/metainfo/com.veltan.crm.metainfo.xml
for size in 16 32 48 64 128 256; do expect_file "/usr/share/icons/hicolor/${size}x${size}/apps/com.veltan.crm.png"; done
expect_file /usr/share/icons/hicolor/scalable/apps/com.veltan.crm.svg
expect_file /usr/bin/veltan-portal
expect_mode /usr/bin/veltan-portal 755
expect_file /lib/systemd/system/veltan-portal.service
expect_file /etc/veltan-portal/portal.env
expect_mode /etc/veltan-portal/portal.env 600
[ -d "$root/var/lib/veltan-portal" ] || fail "missing /var/lib/veltan-portal"
expect_file /usr/share/doc/veltan-portal/examples/nginx/veltan-portal.conf
expect_file /usr/share/doc/veltan-portal/examples/nginx/veltan-proxy.conf
for package in crm-veltan veltan-portal; do
  expect_file "/usr/share/doc/$package/copyright"
  expect_file "/usr/share/doc/$package/changelog.gz"
done
dpkg-deb -f "$portal_deb" Depends | grep -q adduser || fail "veltan-portal does not depend on adduser"
dpkg-deb --ctrl-tarfile "$portal_deb" | tar -t | grep -q conffiles || fail "veltan-portal has no conffiles"
depends="$(dpkg-deb -f "$client_deb" Depends)"
for module in qml6-module-qtquick qml6-module-qtquick-templates qml6-module-qtquick-layouts libqt6quick6 libqt6dbus6; do
  [[ "$depends" == *"$module"* ]] || fail "crm-veltan does not depend on $module"
done

desktop-file-validate "$root/usr/share/applications/com.veltan.crm.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/com.veltan.crm.metainfo.xml"

# The programs start from the unpacked tree.
version="$("$root/usr/bin/crm-veltan" --version)"
[ "$version" = "crm-veltan 1.0.0" ] || fail "crm-veltan --version said: $version"
echo "client: $version"

password="Package-Check-$RANDOM-$RANDOM"
VELTAN_ADMIN_PASSWORD="$password" "$root/usr/bin/veltan-portal" --listen 127.0.0.1:0 \
  --data "$work/data" --fast-hash --admin-email admin@package.test >"$work/portal.log" 2>&1 &
portal_pid=$!
for _ in $(seq 100); do
  grep -q '^listening on' "$work/portal.log" && break
  kill -0 "$portal_pid" 2>/dev/null || { cat "$work/portal.log"; fail "the portal ended at start"; }
  sleep 0.1
done
address="$(sed -n 's/^listening on //p' "$work/portal.log" | head -1)"
[ -n "$address" ] || fail "the portal did not start"
login="$(curl -sf -H 'Content-Type: application/json' \
  -d "{\"email\":\"admin@package.test\",\"password\":\"$password\"}" "http://$address/api/auth/login")"
token="$(python3 -c 'import json,sys; print(json.load(sys.stdin)["access_token"])' <<<"$login")"
update="$(curl -sf -H "Authorization: Bearer $token" "http://$address/api/update")"
python3 -c 'import json,sys; assert json.load(sys.stdin)["message"]' <<<"$update" ||
  fail "GET /api/update answered: $update"
echo "portal: GET /api/update -> $update"
echo "package: ok ($(basename "$client_deb"), $(basename "$portal_deb"))"
