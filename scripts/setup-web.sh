#!/usr/bin/env bash
# Sets up the web build: Debian's emscripten and chromium, and SDL2, Bullet,
# SQLite and stb built for WebAssembly into .web-deps/prefix (the `web` CMake
# preset looks there). Sources come from Debian's source packages through a
# private apt configuration under .web-deps/apt (nothing in /etc changes);
# glm and nlohmann-json are header-only and come from the installed packages.
# Emscripten's own ports download from the internet and are not used.
#
# Idempotent: every step leaves a stamp, and a second run does nothing.
#   scripts/setup-web.sh            # everything
#   JOBS=2 scripts/setup-web.sh     # fewer compile jobs (default 3)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEPS="$ROOT/.web-deps"
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"
APTDIR="$DEPS/apt"
JOBS="${JOBS:-3}"
SRC_PACKAGES=(libsdl2 bullet sqlite3)

# Debian's emcc runs its JavaScript tools with Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

log() { echo "setup-web: $*"; }

# --- Debian packages -------------------------------------------------------
PACKAGES=(emscripten chromium dpkg-dev cmake ninja-build pkg-config tcl libglm-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core nodejs npm xz-utils)
missing=()
for pkg in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
# npm may come with a node that is not Debian's: then it is there already.
if command -v npm >/dev/null 2>&1; then
  tmp=()
  for p in "${missing[@]}"; do [[ "$p" == npm || "$p" == nodejs ]] || tmp+=("$p"); done
  missing=("${tmp[@]+"${tmp[@]}"}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then SUDO=(); elif command -v sudo >/dev/null 2>&1; then SUDO=(sudo); else
    echo "setup-web: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig" "$SRC" "$DEPS/stamps"
stamp() { [ -f "$DEPS/stamps/$1" ]; }
done_stamp() { touch "$DEPS/stamps/$1"; }

# --- Sources, through a private apt configuration ----------------------------
# deb-src lines for the archives this machine already uses for binaries.
apt_private() {
  apt-get -o Dir::Etc::SourceList="$APTDIR/sources.list" -o Dir::Etc::SourceParts="$APTDIR/sources.list.d" \
    -o Dir::State="$APTDIR/state" -o Dir::Cache="$APTDIR/cache" -o Debug::NoLocking=1 "$@"
}
if ! stamp sources; then
  mkdir -p "$APTDIR/sources.list.d" "$APTDIR/state/lists/partial" "$APTDIR/cache/archives/partial"
  : >"$APTDIR/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb[[:space:]]/deb-src /p' "$f" >>"$APTDIR/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$APTDIR/sources.list.d/$(basename "$f")"
  done
  log "reading the source package lists"
  apt_private update -qq
  (cd "$SRC" && for p in "${SRC_PACKAGES[@]}"; do
    log "fetching the source of $p"
    apt_private source -qq --download-only "$p" >/dev/null
  done)
  # Unpacked by hand: the package's own patches are for Debian's build, not ours.
  (cd "$SRC" && for dsc in *.dsc; do dpkg-source -x --skip-patches "$dsc" >/dev/null; done)
  done_stamp sources
fi
srcdir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sort | tail -1; }

TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake_web() {
  local src="$1" build="$2"
  shift 2
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" "$@" >"$build.log" 2>&1 ||
    { tail -30 "$build.log"; exit 1; }
  cmake --build "$build" -j"$JOBS" >>"$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  rm -rf "$build"  # installed: the objects are not needed again
}

# --- SDL2 ------------------------------------------------------------------
if ! stamp sdl2; then
  log "building SDL2 for the web"
  cmake_web "$(srcdir libsdl2)" "$DEPS/build-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  done_stamp sdl2
fi

# --- Bullet ------------------------------------------------------------------
if ! stamp bullet; then
  log "building Bullet for the web"
  cmake_web "$(srcdir bullet)" "$DEPS/build-bullet" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
    -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_OPENVR=OFF -DCMAKE_CXX_FLAGS="-Wno-everything"
  done_stamp bullet
fi

# --- SQLite ------------------------------------------------------------------
# The amalgamation is made natively (its generators are small C programs and
# Tcl), then compiled once for the web. One thread, no extensions loaded.
if ! stamp sqlite; then
  log "building SQLite for the web"
  s="$(srcdir sqlite3)"
  b="$DEPS/build-sqlite"
  mkdir -p "$b"
  (cd "$b" && "$s/configure" --disable-tcl >configure.log 2>&1 && make -j"$JOBS" sqlite3.c >make.log 2>&1) ||
    { tail -30 "$b/make.log" "$b/configure.log" 2>/dev/null; exit 1; }
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$PREFIX/include/"
  done_stamp sqlite
fi

# --- Header libraries and stb --------------------------------------------------
if ! stamp headers; then
  log "copying glm, nlohmann-json and stb headers"
  rm -rf "$PREFIX/include/glm" "$PREFIX/include/nlohmann" "$PREFIX/include/stb"
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/stb "$PREFIX/include/"
  mkdir -p "$PREFIX/share/cmake"
  for d in nlohmann_json glm; do
    for where in /usr/share/cmake /usr/lib/cmake /usr/lib/x86_64-linux-gnu/cmake; do
      [ -d "$where/$d" ] && cp -r "$where/$d" "$PREFIX/share/cmake/"
    done
  done
  # The installed configs name /usr/include; point them at the copies.
  { grep -rl '/usr/include' "$PREFIX/share/cmake" 2>/dev/null || true; } | xargs -r sed -i "s|/usr/include|$PREFIX/include|g"
  # Debian's libstb holds the implementations natively; the web needs its own.
  cat >"$DEPS/stb.c" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
EOF
  emcc -O2 -I"$PREFIX/include/stb" -c "$DEPS/stb.c" -o "$DEPS/stb.o"
  emar rcs "$PREFIX/lib/libstb.a" "$DEPS/stb.o"
  cat >"$PREFIX/lib/pkgconfig/stb.pc" <<EOF
prefix=$PREFIX
Name: stb
Description: stb image, image writer and font rasteriser for the web
Version: 0.0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include/stb
EOF
  done_stamp headers
fi

# --- The browser test's driver ---------------------------------------------------
if [ ! -d "$ROOT/tools/web/node_modules/puppeteer-core" ]; then
  log "installing the browser test's packages (tools/web)"
  (cd "$ROOT/tools/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
