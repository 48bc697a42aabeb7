# The Python module's pytest suite, the network command's table and the Dask example, run with
# Debian's python3 against the module in the build tree.
set(DIURNAL_PYTEST_ENVIRONMENT
    "PYTHONPATH=${DIURNAL_PYTHON_PATH}"
    "PYTHONDONTWRITEBYTECODE=1"
    "DIURNAL_CLI=$<TARGET_FILE:diurnal-temp-cli>"
    "DIURNAL_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
# In a build under AddressSanitizer the module needs the sanitizer's runtime loaded before the
# interpreter, which is not built with it; the interpreter's own allocations are not ours to
# check for leaks.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    # The C++ runtime too: the sanitizer's interception of exceptions needs it already loaded,
    # and the interpreter itself does not link it.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
        OUTPUT_VARIABLE DIURNAL_ASAN_LIBRARY OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so
        OUTPUT_VARIABLE DIURNAL_CXX_LIBRARY OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(DIURNAL_ASAN_RUNTIME "${DIURNAL_ASAN_LIBRARY}:${DIURNAL_CXX_LIBRARY}")
    list(APPEND DIURNAL_PYTEST_ENVIRONMENT "LD_PRELOAD=${DIURNAL_ASAN_RUNTIME}"
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
    # The package's test imports the module too.
    set_tests_properties(package_deb PROPERTIES ENVIRONMENT
        "DIURNAL_PYTHON_PRELOAD=${DIURNAL_ASAN_RUNTIME}")
endif()
add_test(NAME python_module
    COMMAND ${DIURNAL_PYTHON} -m pytest -q -p no:cacheprovider ${CMAKE_SOURCE_DIR}/python/tests)
set_tests_properties(python_module PROPERTIES ENVIRONMENT "${DIURNAL_PYTEST_ENVIRONMENT}")

# The Dask example on a small synthetic grid checked against fit_many: the local cluster's two
# threads in one worker process (its default), and a worker process each.
add_test(NAME example_grid_dask
    COMMAND ${DIURNAL_PYTHON} ${CMAKE_SOURCE_DIR}/examples/grid_dask.py --synthetic 6 5
        --workers 2 --chunk 3 --check --output ${CMAKE_CURRENT_BINARY_DIR}/grid_dask_test.nc)
add_test(NAME example_grid_dask_processes
    COMMAND ${DIURNAL_PYTHON} ${CMAKE_SOURCE_DIR}/examples/grid_dask.py --synthetic 6 5
        --workers 2 --processes --chunk 3 --check
        --output ${CMAKE_CURRENT_BINARY_DIR}/grid_dask_processes_test.nc)
# The hours of a small synthetic CMIP-like grid rebuilt on the local cluster and written to Zarr
# chunk by chunk, checked against a rebuild in one process.
add_test(NAME example_hourly_grid
    COMMAND ${DIURNAL_PYTHON} ${CMAKE_SOURCE_DIR}/examples/hourly_grid.py --synthetic 5 6 50
        --workers 2 --days 20 --cells 3 --check
        --output ${CMAKE_CURRENT_BINARY_DIR}/hourly_grid_test.zarr)
set_tests_properties(example_grid_dask example_grid_dask_processes example_hourly_grid PROPERTIES
    ENVIRONMENT "${DIURNAL_PYTEST_ENVIRONMENT}")
