#!/bin/sh
# Builds a shared-mime-info database from the plan files' media type alone
# and checks that it gives *.zplan that type, a kind of JSON.
#   dist/check_mime_type.sh dist/zolvent-plan.xml SCRATCH_FOLDER
set -eu
database=$2
rm -rf "$database"
mkdir -p "$database/packages"
cp "$1" "$database/packages/"
update-mime-database "$database"
grep -qx '50:application/x-zolvent-plan:\*\.zplan' "$database/globs2" ||
    { echo "*.zplan is not application/x-zolvent-plan:" >&2; cat "$database/globs2" >&2; exit 1; }
grep -qx 'application/x-zolvent-plan application/json' "$database/subclasses" ||
    { echo "application/x-zolvent-plan is no kind of application/json" >&2; exit 1; }
echo "*.zplan: application/x-zolvent-plan, a kind of application/json"
