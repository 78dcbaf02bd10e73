#!/usr/bin/env bash
# Builds the phone page into web/: index.html, index.js, index.wasm and index.data (content + fonts),
# with Debian's emscripten at -Oz and link-time optimisation. The fonts are cut down to the characters
# the game's texts can show (scripts/web-glyphs.py), every file gets a precompressed .gz and .br beside
# it for the server to send as they are, and the download is printed raw, gzipped and in brotli.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

bash scripts/setup.sh --web
# emcc's optimizer passes run under node and need its system modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# The optimizer of the JavaScript glue (--closure 1) comes from npm, pinned; Debian's emscripten has none.
if [ ! -x scripts/web-tools/node_modules/.bin/google-closure-compiler ]; then
    (cd scripts/web-tools && npm ci --no-audit --no-fund)
fi
export EM_CLOSURE_COMPILER="$root/scripts/web-tools/node_modules/.bin/google-closure-compiler"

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

# The fonts hold only what the game can write: a new text in content/ or the code brings its letters in.
mkdir -p "$out/assets"
python3 scripts/web-glyphs.py "$root" > "$out/glyphs.txt.new"
for font in DejaVuSans DejaVuSans-Bold; do
    if [ ! -f "$out/assets/$font.ttf" ] || ! cmp -s "$out/glyphs.txt.new" "$out/glyphs.txt"; then
        pyftsubset "/usr/share/fonts/truetype/dejavu/$font.ttf" --text-file="$out/glyphs.txt.new" \
            --output-file="$out/assets/$font.ttf" --no-hinting --layout-features= \
            --drop-tables+=GSUB,GPOS,GDEF,kern,FFTM --name-IDs=1,2 --glyph-names=false
    fi
done
mv "$out/glyphs.txt.new" "$out/glyphs.txt"

# The content goes into the page without the spaces and line breaks between its JSON tokens (strings and
# numbers stay as written); a file that is not valid JSON goes as it is, for the game to report.
python3 - "$root/content" "$out/content" <<'PY'
import json, os, re, sys
source, target = sys.argv[1], sys.argv[2]
os.makedirs(target, exist_ok=True)
token = re.compile(r'"(?:[^"\\]|\\.)*"|\s+|[^"\s]+', re.S)
for name in sorted(os.listdir(source)):
    with open(os.path.join(source, name), "rb") as f:
        data = f.read()
    if name.endswith(".json"):
        try:
            text = data.decode("utf-8")
            json.loads(text)
            data = "".join(t for t in token.findall(text) if not t.isspace()).encode("utf-8")
        except ValueError:
            pass
    path = os.path.join(target, name)
    if not os.path.exists(path) or open(path, "rb").read() != data:
        with open(path, "wb") as f:
            f.write(data)
for name in set(os.listdir(target)) - set(os.listdir(source)):
    os.remove(os.path.join(target, name))
PY

# index.data: the content and the fonts in one download, unpacked by the page (shell.js) before the game
# starts: a 4-byte little-endian length, a JSON index {"content/food.json": [offset, size], ...}, the bytes.
python3 - "$out" <<'PY'
import json, os, struct, sys
out = sys.argv[1]
files = [(d + "/" + n, os.path.join(out, d, n)) for d in ("content", "assets") for n in sorted(os.listdir(os.path.join(out, d)))]
index, blobs, at = {}, [], 0
for name, path in files:
    with open(path, "rb") as f:
        blobs.append(f.read())
    index[name] = [at, len(blobs[-1])]
    at += len(blobs[-1])
head = json.dumps(index, separators=(",", ":")).encode("utf-8")
with open(os.path.join(out, "index.data"), "wb") as f:
    f.write(struct.pack("<I", len(head)) + head + b"".join(blobs))
PY

# The desktop-only sources (SDL, SQLite, processes, the desktop mains, stdio files) stay out.
sources=$(find src/engine src/game src/app/web -name '*.cpp' | sort | grep -v -E \
    '^src/engine/platform/(Window|SdlAudioDevice|DesktopPageOpener|DesktopHaptics|WritePng)\.cpp$|^src/engine/store/SqliteStore\.cpp$|^src/engine/core/ReadFile\.cpp$')

# The glue keeps only what the page uses: WebGL2 without extensions or glGetError bookkeeping (the
# renderer asks for neither), the browsers' own TextDecoder, no deferred fullscreen or pointer-lock
# requests, canvases found by their CSS selector.
# clang 14 warns that the experimental coroutine names (the only ones libc++ 13 has) will go away.
cxxflags="-std=c++20 -Oz -flto -fno-exceptions -DJSON_NOEXCEPTION -Wall -Wextra -Werror -Wno-deprecated-experimental-coroutine -I$root/src -isystem $inc -DSHARK_CONTENT_DIR=\\\"/content\\\""
stbflags="-Oz -isystem $inc -w"
ldflags="-Oz -flto --closure 1 --closure-args=--externs=$root/src/app/web/closure-externs.js -sMALLOC=emmalloc -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 \
-sENVIRONMENT=web -sTEXTDECODER=2 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0 \
-sGL_POOL_TEMP_BUFFERS=0 -sGL_TRACK_ERRORS=0 -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0 \
-sDISABLE_DEPRECATED_FIND_EVENT_TARGET_BEHAVIOR=1 -sEXPORTED_FUNCTIONS=_main,_SharkDump,_SharkWidgetRect,_SharkPlatform,_malloc,_free -sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall,addRunDependency,removeRunDependency \
-sFILESYSTEM=0"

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
    echo "build index.js | index.wasm: link $objs obj/StbImplementations.o | $root/src/app/web/closure-externs.js"
} > "$out/build.ninja.new"
cmp -s "$out/build.ninja.new" "$out/build.ninja" || mv "$out/build.ninja.new" "$out/build.ninja"
rm -f "$out/build.ninja.new"

ninja -C "$out" ${SHARK_WEB_NINJA_FLAGS:-} index.js

# emcc runs binaryen's size passes once; running them until nothing changes takes about 2 % more off
# the wasm, in two seconds.
if [ ! -f "$out/index.opt.wasm" ] || [ "$out/index.wasm" -nt "$out/index.opt.wasm" ]; then
    wasm-opt "$out/index.wasm" --detect-features -Oz --converge -o "$out/index.opt.wasm"
fi

rm -rf web
mkdir -p web
cp "$out/index.js" "$out/index.data" web/
cp "$out/index.opt.wasm" web/index.wasm
cp src/web-page/* web/
# The page's own script, shortened the safe way (local names and spaces only: everything the game and the
# tests call it by stays).
"$EM_CLOSURE_COMPILER" --compilation_level SIMPLE --language_out ECMASCRIPT_2017 --js src/web-page/shell.js \
    --js_output_file web/shell.js

# What a phone downloads: each file raw, gzipped and in brotli; the compressed copies are what
# scripts/serve-web.sh (or any server that sends precompressed files) hands out.
printf '%-14s %10s %10s %10s\n' file raw gzip brotli
total=0
totalGz=0
totalBr=0
for f in web/*; do
    # zopfli writes plain gzip that any browser reads, about 5 % smaller than gzip -9.
    zopfli --gzip -c "$f" > "$f.gz"
    brotli -q 11 -c "$f" > "$f.br"
    raw=$(stat -c %s "$f")
    gz=$(stat -c %s "$f.gz")
    br=$(stat -c %s "$f.br")
    total=$((total + raw))
    totalGz=$((totalGz + gz))
    totalBr=$((totalBr + br))
    printf '%-14s %10d %10d %10d\n' "$(basename "$f")" "$raw" "$gz" "$br"
done
awk -v t="$total" -v g="$totalGz" -v b="$totalBr" 'BEGIN {
    printf "%-14s %10d %10d %10d  (%.0f KB gzip, goal 400; %.0f KB brotli, goal 330)\n", "total", t, g, b, g / 1024, b / 1024 }'
