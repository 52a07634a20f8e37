#!/usr/bin/env bash
# Runs a --script and checks each output line against the extended regular expression on the
# same line of the expected file. The scripts hold bad lines on purpose, so the tool must also
# exit non-zero.
# usage: check_script.sh SIM SCRIPT EXPECTED [SIM ARGS...]
set -u
sim=$1 script=$2 expected=$3
shift 3
output=$("$sim" --script "$script" "$@")
status=$?
if [ "$status" -eq 0 ]; then
  echo "a script with bad lines must exit non-zero"
  exit 1
fi
mapfile -t lines <<<"$output"
mapfile -t patterns <"$expected"
if [ "${#lines[@]}" -ne "${#patterns[@]}" ]; then
  printf 'expected %d lines, got %d:\n%s\n' "${#patterns[@]}" "${#lines[@]}" "$output"
  exit 1
fi
for i in "${!patterns[@]}"; do
  if ! [[ ${lines[$i]} =~ ${patterns[$i]} ]]; then
    printf 'line %d:\n%s\ndoes not match\n%s\n' "$((i + 1))" "${lines[$i]}" "${patterns[$i]}"
    exit 1
  fi
done
