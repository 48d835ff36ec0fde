#!/bin/sh
# The arrival of the players' AK data files: fixed stamps, one day apart at
# 20:00 local time, in the order the list file is sorted by. Run in a folder
# that holds copies of the samples' AK data files.
set -e
day=12
for f in LANCER BLADE TITAN VIPER FALCON HORNET KAISER COBRA BARON ARROW AEGIS RAVEN GHOST RELIC NITRO; do
    touch -d "2026-10-$day 20:00" "$f.DAT"
    day=$((day + 1))
done
