#!/bin/sh
# The game's picture on OpenGL ES 3.0 is the desktop core-profile picture: the same GamePlay frame shot on
# both kinds of context must match (picture_compare's limits). Arguments: the robocity and picture_compare
# executables and a scratch folder. Exit 77 (skipped) where either kind of context cannot be made.
set -e
game="$1"; compare="$2"; dir="$3"
mkdir -p "$dir"
rm -rf "$dir/core.png" "$dir/gles.png" "$dir/save-core" "$dir/save-gles"  # both start from no saves
env -u ROBOCITY_GLES "$game" --save-dir "$dir/save-core" --scene GamePlay --seconds 5 \
    --screenshot "$dir/core.png" --screenshot-at 4 > "$dir/core.log" 2>&1 || { cat "$dir/core.log"; exit 1; }
"$game" --gles --save-dir "$dir/save-gles" --scene GamePlay --seconds 5 \
    --screenshot "$dir/gles.png" --screenshot-at 4 > "$dir/gles.log" 2>&1 || { cat "$dir/gles.log"; exit 1; }
# A machine without one of the two kinds of context skips the comparison (77: skipped for ctest).
if grep -q "no offscreen .* context" "$dir/core.log" "$dir/gles.log"; then
    echo "no offscreen context of both kinds here: comparison skipped"; exit 77
fi
grep -q "Render: OpenGL core context, asked for OpenGL 3.3 core" "$dir/core.log" || { cat "$dir/core.log"; exit 1; }
grep -q "Render: OpenGL ES context, asked for OpenGL ES 3.0" "$dir/gles.log" || { cat "$dir/gles.log"; exit 1; }
"$compare" "$dir/core.png" "$dir/gles.png"
