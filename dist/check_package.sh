#!/bin/sh
# Installs a Debian package of the programs into this machine, starts each
# installed program headless and lets it run with its window shown for a few
# seconds, then removes the package again. Needs root (or sudo).
#   dist/check_package.sh path/to/zolvent_*.deb
set -eu

deb="$(realpath "$1")"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$deb"
status=0
for program in zolvent calculate; do
    # A program that is still up after the timeout has shown its window and
    # is waiting for the user; timeout then ends it with status 124.
    rc=0
    QT_QPA_PLATFORM=offscreen timeout 4 "/usr/bin/$program" </dev/null || rc=$?
    if [ "$rc" -eq 124 ]; then
        echo "$program: started and ran with its window shown"
    else
        echo "$program: ended early with status $rc" >&2
        status=1
    fi
done
for file in /usr/share/applications/zolvent.desktop /usr/share/applications/calculate.desktop \
            /usr/share/icons/hicolor/32x32/apps/zolvent.png /usr/share/icons/hicolor/scalable/apps/zolvent.svg; do
    [ -f "$file" ] || { echo "missing after install: $file" >&2; status=1; }
done
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y zolvent
if [ -e /usr/bin/zolvent ] || [ -e /usr/bin/calculate ]; then
    echo "the programs are still installed after removal" >&2
    status=1
fi
exit "$status"
