#!/bin/sh
# Installs the Debian packages the build and the tests need, when any is missing.
# As root it runs apt-get; otherwise it prints the exact command and fails.
set -e
PACKAGES="cmake g++ make pkg-config libsqlite3-dev libfreetype-dev libicu-dev libpng-dev
libsdl2-dev libical-dev libcurl4-openssl-dev libxml2-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
fonts-wine fonts-dejavu-core xvfb xauth python3 python3-dateutil radicale"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y$missing" >&2
  exit 1
fi
