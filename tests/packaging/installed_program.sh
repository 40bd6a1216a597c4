#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks every file is where desktops look for it,
# and starts the installed program offscreen from a folder without a resource archive: its
# status bar must differ from the one the same program shows when its installation holds no
# archive, which tells that it found and read the installed one.
#   installed_program.sh BUILD_DIR WORK_DIR APP_ID STATUS_BAR_DIFFERS
set -euo pipefail
build="$1"
work="$2"
id="$3"
status_bar_differs="$4"
prefix="$work/prefix"
fail() {
  echo "installed_program: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/empty" "$work/config" "$work/data-home" "$work/data-dirs"
install -d -m 700 "$work/runtime"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

expected=(bin/tessaline libexec/tessaline/build_resources "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg" share/doc/tessaline/copyright)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/tessaline" ] || fail "bin/tessaline is not executable"
[ -x "$prefix/libexec/tessaline/build_resources" ] || fail "the resource builder is not executable"

archive="$prefix/share/tessaline/minecraft_vanilla.zip"
if [ ! -f "$archive" ]; then
  # The source tree holds no archive, so none was installed; a small one stands in for it. Its
  # release record shows in the status bar.
  mkdir -p "$work/fixture" "$(dirname "$archive")"
  printf '{"items": "9.9", "recipes": "9.8"}' >"$work/fixture/releases.json"
  (cd "$work/fixture" && cmake -E tar cf "$archive" --format=zip releases.json)
fi

# Offscreen, in an empty folder, with data and settings folders of its own and no game searched
# for, so nothing the machine has installed or remembered takes part.
start() {
  (cd "$work/empty" &&
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen TESSALINE_SCREENSHOT="$1" \
      XDG_DATA_HOME="$work/data-home" XDG_DATA_DIRS="$work/data-dirs" \
      XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TESSALINE_GAME_DIR= \
      "$prefix/bin/tessaline") || fail "the program failed ($1)"
}
start "$work/with-archive.png"
mv "$archive" "$work/moved-away.zip"
start "$work/without-archive.png"
start "$work/again-without-archive.png"

# Two starts alike must show the same status bar, or a difference would prove nothing.
set +e
"$status_bar_differs" "$work/without-archive.png" "$work/again-without-archive.png"
alike=$?
"$status_bar_differs" "$work/with-archive.png" "$work/without-archive.png"
differ=$?
set -e
[ "$alike" -eq 1 ] || fail "two starts without an archive show different status bars"
[ "$differ" -eq 0 ] || fail "the installed program did not read $archive"
echo "installed_program: installed into $prefix, started, read its installed archive"
