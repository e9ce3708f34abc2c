#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks) and
# runs every test headless, then builds and runs them again under the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/prepare.sh"
# Every text of the sources has its English translation (the .ts file is left alone).
"$root/scripts/translations.sh" --check
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${MENSORIX_BUILD_DIR:-$root/build}" --output-on-failure -j2
# What cmake --install puts in place: the desktop entry and the AppStream metainfo.
install_dir=$(mktemp -d)
cmake --install "${MENSORIX_BUILD_DIR:-$root/build}" --prefix "$install_dir" >/dev/null
desktop-file-validate "$install_dir/share/applications/org.example.Mensorix.desktop"
appstreamcli validate --no-net "$install_dir/share/metainfo/org.example.Mensorix.metainfo.xml"
rm -rf "$install_dir"
# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# with a replay of every fuzz corpus.
"$root/scripts/sanitize.sh"
