#!/bin/sh
# The game's picture on OpenGL ES 3.0 is the desktop core-profile picture: the same GamePlay frame shot on
# both kinds of context must match (picture_compare's limits). Arguments: the robocity and picture_compare
# executables and a scratch folder.
set -e
game="$1"; compare="$2"; dir="$3"
mkdir -p "$dir"
rm -f "$dir/core.png" "$dir/gles.png"
env -u ROBOCITY_GLES "$game" --save-dir "$dir/save-core" --scene GamePlay --seconds 5 --screenshot "$dir/core.png" --screenshot-at 4 \
    > "$dir/core.log" 2>&1 || { cat "$dir/core.log"; exit 1; }
"$game" --gles --save-dir "$dir/save-gles" --scene GamePlay --seconds 5 --screenshot "$dir/gles.png" --screenshot-at 4 \
    > "$dir/gles.log" 2>&1 || { cat "$dir/gles.log"; exit 1; }
grep -q "Render: OpenGL core context, asked for OpenGL 3.3 core" "$dir/core.log" || { cat "$dir/core.log"; exit 1; }
grep -q "Render: OpenGL ES context, asked for OpenGL ES 3.0" "$dir/gles.log" || { cat "$dir/gles.log"; exit 1; }
"$compare" "$dir/core.png" "$dir/gles.png"
