"""Builds the binding lunation._lunation with the project's CMake, then lets
setuptools package it beside python/lunation/ (pyproject.toml)."""

import os
import pathlib
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = pathlib.Path(__file__).resolve().parent


class CMakeBuild(build_ext):
    """Configures the project with the interpreter that runs pip, builds the
    target _lunation and puts it where the package is being assembled."""

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve().parent
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build), "-DBUILD_TESTING=OFF", "-DLUNATION_BENCHMARKS=OFF",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        jobs = os.environ.get("LUNATION_BUILD_JOBS", "3")
        subprocess.run(["cmake", "--build", str(build), "--target", "_lunation", "-j", jobs], check=True)
        built = next((build / "python" / "package" / "lunation").glob("_lunation*.so"))
        target.mkdir(parents=True, exist_ok=True)
        self.copy_file(str(built), str(target / built.name))


setup(ext_modules=[Extension("lunation._lunation", sources=[])], cmdclass={"build_ext": CMakeBuild})
