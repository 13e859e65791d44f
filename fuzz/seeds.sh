#!/usr/bin/env bash
# Writes the seed corpora made from the shipped files into <out>/<target>/, one input a file: what the game
# itself ships is what every target starts from. Inputs of several files are FileBundles
# (fuzz/support/FileBundle.h): the first file's bytes, then NUL, path, newline and bytes for each other.
# Usage: fuzz/seeds.sh <out>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1
assets=$root/assets
rm -rf "$out"
mkdir -p "$out"/{scene,models,sounds,settings,store,cmdline,session}

# Appends each file to the bundle on stdout, named by its path below <base> with <prefix> before it.
bundle_files() {
    local base=$1 prefix=$2 file
    shift 2
    for file in "$@"; do
        printf '\0%s\n' "$prefix${file#"$base"/}"
        cat "$file"
    done
}

# The shop as the game loads it: the scene, every file it includes, the palette, the sounds, the settings.
{
    cat "$assets/scenes/shop.json"
    bundle_files "$assets/scenes" scenes/ $(find "$assets/scenes/shop" -name '*.json' | sort)
    bundle_files "$assets" "" "$assets/palette.json" "$assets/sounds/sounds.json" \
        "$assets/resources/GameSettings.json"
} >"$out/scene/shop"
# The file and every file it includes, and theirs, each once (includes are relative to the including file).
with_includes() {
    local file=$1 include
    echo "$file"
    for include in $(grep -o '"include": *"[^"]*"' "$file" | sed 's/.*"\([^"]*\)"$/\1/'); do
        with_includes "$(dirname "$file")/$include"
    done
}
# Each part of the shop alone, as the one object of a scene (its references to the rest fail to resolve).
for part in $(cd "$assets/scenes" && find shop -name '*.json' | sort); do
    name=$(tr / - <<<"${part%.json}")
    {
        printf '{"name": "shop", "objects": [{"include": "%s"}]}' "$part"
        bundle_files "$assets/scenes" scenes/ $(with_includes "$assets/scenes/$part" | sort -u)
        bundle_files "$assets" "" "$assets/palette.json" "$assets/sounds/sounds.json"
    } >"$out/scene/$name"
done

# The models: each file alone with the shipped palette, and all of them together as the game reads them.
for file in "$assets"/models/*.json; do
    cp "$file" "$out/models/$(basename "$file" .json)"
done
{
    printf '{"models": {}}'
    bundle_files "$assets" "" "$assets"/models/*.json "$assets/palette.json"
} >"$out/models/all"
{
    printf '{"models": {}}'
    bundle_files "$root/tests/support/models" "" "$root"/tests/support/models/models/*.json \
        "$root/tests/support/models/palette.json"
} >"$out/models/test-models"

cp "$assets/sounds/sounds.json" "$out/sounds/sounds"
cp "$assets/resources/GameSettings.json" "$out/settings/GameSettings"
