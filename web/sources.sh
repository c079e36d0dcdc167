#!/usr/bin/env bash
# Makes Debian's source packages reachable for web/libs.sh: adds the archive's deb-src lines
# when none are configured (as root; as another user it prints what to add and stops).
set -euo pipefail
if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  exit 0
fi
list=/etc/apt/sources.list.d/vortelan-deb-src.sources
lines='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
if [[ $(id -u) -ne 0 ]]; then
  echo "The browser build needs Debian's source packages. Run this once, then try again:" >&2
  echo "  printf '%s\n' '${lines//$'\n'/\\n}' | sudo tee $list && sudo apt-get update" >&2
  exit 1
fi
echo "Adding the Debian archive's source packages to apt ($list)."
printf '%s\n' "$lines" >"$list"
apt-get update -qq
