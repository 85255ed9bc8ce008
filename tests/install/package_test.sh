#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks that it carries
# the programs and their files in their places and the libraries they need.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/quorvan_*_amd64.deb)
info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
fail=0
for dependency in libmediainfo0v5 libqt6widgets6 libqt6multimedia6 libcurl3-gnutls libzip4 fonts-liberation2; do
  grep -q "Depends:.*$dependency" <<<"$info" || { echo "missing dependency: $dependency"; fail=1; }
done
for file in ./usr/bin/quorvan ./usr/bin/quorvan-cli ./usr/share/quorvan/scripts/basic_frame.min.js \
    ./usr/share/applications/quorvan.desktop ./usr/share/metainfo/de.quorvan.ContentManager.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/quorvan.svg ./usr/share/man/man1/quorvan-cli.1.gz \
    ./usr/share/bash-completion/completions/quorvan-cli ./usr/share/doc/quorvan/copyright \
    ./usr/share/doc/quorvan/changelog.gz; do
  grep -q " $file\$" <<<"$contents" || { echo "missing file: $file"; fail=1; }
done
# Built hardened: relocations read-only before the program runs.
dpkg-deb -x "$deb" "$out/tree"
readelf -d "$out/tree/usr/bin/quorvan" | grep -q 'BIND_NOW\|FLAGS.*NOW' || { echo "not linked with -z now"; fail=1; }
grep -q '^ *Description: Autorenprogramm' <<<"$info" || { echo "the description starts with the package name"; fail=1; }
# As Debian checks its own packages: no errors (the one warning that stays
# is explained in the README).
errors=$(lintian "$deb" 2>/dev/null | grep '^E:' || true)
[ -z "$errors" ] || { echo "lintian: $errors"; fail=1; }
if [ $fail -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit $fail
