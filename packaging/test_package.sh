#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a scratch root and runs the
# unpacked command line once.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$build"
cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/diurnal-temp_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libjpeg62-turbo libqt6widgets6 libqt6gui6; do
    grep -q "$needed" <<<"$depends" || { echo "missing dependency $needed"; exit 1; }
done
dpkg-deb -c "$deb" >"$scratch/contents"
for path in usr/bin/diurnal-temp usr/bin/diurnal-temp-cli \
    usr/share/diurnal-temp/pictures/Aver_Jan.jpg usr/share/diurnal-temp/pictures/Aver_Okt.jpg \
    usr/share/applications/diurnal-temp.desktop usr/share/man/man1/diurnal-temp-cli.1 \
    usr/share/icons/hicolor/scalable/apps/diurnal-temp.svg \
    "usr/lib/python3/dist-packages/diurnal_temp/_diurnal_temp.cpython-*.so" \
    usr/lib/python3/dist-packages/diurnal_temp/__init__.py; do
    grep -q "\./${path//\*/.*}\$" "$scratch/contents" || { echo "not in the package: $path"; exit 1; }
done
dpkg -x "$deb" "$scratch/root"
grep -qx 'Path=/usr/share/diurnal-temp/pictures' "$scratch/root/usr/share/applications/diurnal-temp.desktop"
output=$("$scratch/root/usr/bin/diurnal-temp-cli" run --month 1)
echo "$output"
grep -q '"steps":145' <<<"$output"
# The Python module, unpacked, imported by Debian's python3 and fitting the built-in station.
# A build under AddressSanitizer names its runtime in DIURNAL_PYTHON_PRELOAD: the interpreter
# is not built with it, so it has to be loaded first.
PYTHONPATH="$scratch/root/usr/lib/python3/dist-packages" \
    env ${DIURNAL_PYTHON_PRELOAD:+"LD_PRELOAD=$DIURNAL_PYTHON_PRELOAD" ASAN_OPTIONS=detect_leaks=0} \
    /usr/bin/python3 -c \
    'import diurnal_temp; print("python:", diurnal_temp.fit(None, 7).kDay)'
echo "package ok"
