"""The package's build step: the compiled part _diurnal_temp is built by the project's CMake (the
target diurnal_temp) and put beside the package's Python files; the metadata is in
pyproject.toml.

An existing CMake build tree is reused where there is one for this source (DIURNAL_CMAKE_BUILD,
else ./build): only the module's target is built, usually from what is already there. Without
one, a Release build is configured in ./build-python.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.build_py import build_py

SOURCE = pathlib.Path(__file__).resolve().parent
VERSION = re.search(r"project\(diurnal_temp VERSION ([0-9.]+)",
                    (SOURCE / "CMakeLists.txt").read_text()).group(1)


def build_tree():
    """A CMake build tree of this source, configured if need be."""
    for candidate in [os.environ.get("DIURNAL_CMAKE_BUILD"), SOURCE / "build"]:
        if not candidate:
            continue
        cache = pathlib.Path(candidate) / "CMakeCache.txt"
        if cache.is_file() and f"CMAKE_HOME_DIRECTORY:INTERNAL={SOURCE}\n" in cache.read_text():
            return pathlib.Path(candidate)
    tree = SOURCE / "build-python"
    if not (tree / "CMakeCache.txt").is_file():
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(tree), "-DCMAKE_BUILD_TYPE=Release",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
    return tree


class CMakeBuild(build_ext):
    """Builds _diurnal_temp with CMake and copies it where setuptools wants the extension."""

    def build_extension(self, ext):
        tree = build_tree()
        jobs = str(min(os.cpu_count() or 1, 4))
        subprocess.run(["cmake", "--build", str(tree), "--target", "diurnal_temp", "-j", jobs],
                       check=True)
        built = sorted((tree / "python" / "diurnal_temp").glob("_diurnal_temp*.so"))
        if not built:
            raise RuntimeError(f"CMake built no _diurnal_temp in {tree}/python/diurnal_temp")
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[-1], target)


class BuildPy(build_py):
    """The Python files, and _version.py with the project's version (CMake writes the same)."""

    def run(self):
        super().run()
        version = pathlib.Path(self.build_lib) / "diurnal_temp" / "_version.py"
        version.write_text(f'"""The package\'s version, the project\'s."""\n\n'
                           f'__version__ = "{VERSION}"\n')


setup(
    version=VERSION,
    ext_modules=[Extension("diurnal_temp._diurnal_temp", sources=[])],
    cmdclass={"build_ext": CMakeBuild, "build_py": BuildPy},
    # setuptools' own build directory out of the CMake tree ./build.
    options={"build": {"build_base": "build-python/setuptools"},
             "egg_info": {"egg_base": "build-python"}},
)
