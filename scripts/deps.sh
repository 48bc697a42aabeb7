# Debian packages the project needs to build, test and run; sourced by run.sh and test.sh.
# Installs only what is missing, through sudo when not root.

DIURNAL_PACKAGES=(
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev libjpeg62-turbo-dev libbenchmark-dev
    qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
    nlohmann-json3-dev libcsv-dev libnova-dev libicu-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libboost-math-dev
    libcli11-dev
    libhowardhinnant-date-dev tzdata mawk zlib1g-dev
    fonts-dejavu-core fonts-liberation2 locales xvfb xauth librsvg2-bin
    python3-dev pybind11-dev python3-numpy python3-pandas python3-pytest
    python3-xarray python3-dask python3-distributed python3-netcdf4 python3-scipy
    python3-cftime python3-zarr
    python3-setuptools python3-wheel python3-build python3-venv python3-pip
)

ensure_packages() {
    local missing=() pkg
    for pkg in "${DIURNAL_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
    # The tests also check the program under a Russian locale.
    if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
        "${sudo[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen ||
            echo 'ru_RU.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
        "${sudo[@]}" locale-gen >/dev/null
    fi
}

configure_and_build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
    cmake --build build -j2
}
