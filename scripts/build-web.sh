#!/usr/bin/env bash
# Builds the phone page into web/: index.html, index.js, index.wasm and index.data (content + fonts),
# with Debian's emscripten at -Oz, then prints the download size raw and gzipped.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

# Debian packages only when dpkg says they are missing (the package lists are refreshed once first).
updated=0
install() {
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    if [ "$updated" = 0 ]; then $sudo apt-get update; updated=1; fi
    $sudo apt-get install -y "$@"
}
for pkg in emscripten libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core ninja-build; do
    dpkg -s "$pkg" >/dev/null 2>&1 || install "$pkg"
done
# emcc's optimizer passes run under node and need its system modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

out="$root/build/h-web"
inc="$out/include"
mkdir -p "$out" "$inc"

# Only the header-only libraries, never the whole of /usr/include.
[ -d "$inc/glm" ] || cp -r /usr/include/glm "$inc/glm"
[ -d "$inc/nlohmann" ] || cp -r /usr/include/nlohmann "$inc/nlohmann"
cp -u /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h "$inc/"
cat > "$out/StbImplementations.cpp.new" <<'CPP'
// The stb implementations the desktop gets from libstb; the phone build compiles them here.
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_image_write.h>
CPP
cmp -s "$out/StbImplementations.cpp.new" "$out/StbImplementations.cpp" || mv "$out/StbImplementations.cpp.new" "$out/StbImplementations.cpp"
rm -f "$out/StbImplementations.cpp.new"

# The desktop-only sources (SDL, SQLite, processes, the desktop mains) stay out.
sources=$(find src/engine src/game src/app/web -name '*.cpp' | sort | grep -v -E \
    '^src/engine/platform/(Window|SdlAudioDevice|DesktopPageOpener|DesktopHaptics|WritePng)\.cpp$|^src/engine/store/SqliteStore\.cpp$')

# clang 14 warns that the experimental coroutine names (the only ones libc++ 13 has) will go away.
cxxflags="-std=c++20 -Oz -Wall -Wextra -Werror -Wno-deprecated-experimental-coroutine -I$root/src -isystem $inc -DSHARK_CONTENT_DIR=\\\"/content\\\""
stbflags="-Oz -isystem $inc -w"
ldflags="-Oz -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 \
-sENVIRONMENT=web -sEXPORTED_FUNCTIONS=_main,_SharkDump,_SharkWidgetRect,_SharkPlatform,_malloc,_free -sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall \
--preload-file $root/content@/content \
--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/assets/DejaVuSans.ttf \
--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/assets/DejaVuSans-Bold.ttf"

{
    echo "cxxflags = $cxxflags"
    echo "stbflags = $stbflags"
    echo "ldflags = $ldflags"
    echo "rule cxx"
    echo "  command = em++ -MMD -MF \$out.d \$cxxflags -c \$in -o \$out"
    echo "  depfile = \$out.d"
    echo "  deps = gcc"
    echo "  description = em++ \$in"
    echo "rule stb"
    echo "  command = em++ -MMD -MF \$out.d \$stbflags -c \$in -o \$out"
    echo "  depfile = \$out.d"
    echo "  deps = gcc"
    echo "rule link"
    echo "  command = em++ \$in \$ldflags -o \$out"
    echo "  description = linking \$out"
    objs=""
    for s in $sources; do
        o="obj/${s%.cpp}.o"
        echo "build $o: cxx $root/$s"
        objs="$objs $o"
    done
    echo "build obj/StbImplementations.o: stb $out/StbImplementations.cpp"
    echo "build index.js | index.wasm index.data: link $objs obj/StbImplementations.o | $(find content -type f | sed "s|^|$root/|" | tr '\n' ' ')"
} > "$out/build.ninja.new"
cmp -s "$out/build.ninja.new" "$out/build.ninja" || mv "$out/build.ninja.new" "$out/build.ninja"
rm -f "$out/build.ninja.new"

ninja -C "$out" ${SHARK_WEB_NINJA_FLAGS:-} index.js

mkdir -p web
cp "$out/index.js" "$out/index.wasm" "$out/index.data" web/
cp src/web-page/* web/

# What a phone downloads: each file raw and gzipped.
printf '%-14s %10s %10s\n' file raw gzipped
total=0
totalGz=0
for f in web/*; do
    raw=$(stat -c %s "$f")
    gz=$(gzip -9 -c "$f" | wc -c)
    total=$((total + raw))
    totalGz=$((totalGz + gz))
    printf '%-14s %10d %10d\n' "$(basename "$f")" "$raw" "$gz"
done
awk -v t="$total" -v g="$totalGz" 'BEGIN { printf "%-14s %10d %10d  (%.2f MB gzipped; the goal is under 3 MB)\n", "total", t, g, g / 1048576 }'
