# The Python module's pytest suite, the network command's table and the Dask example, run with
# Debian's python3 against the module in the build tree.
set(DIURNAL_PYTEST_ENVIRONMENT
    "PYTHONPATH=$<TARGET_FILE_DIR:diurnal_temp>"
    "PYTHONDONTWRITEBYTECODE=1"
    "DIURNAL_CLI=$<TARGET_FILE:diurnal-temp-cli>"
    "DIURNAL_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
add_test(NAME python_module
    COMMAND ${DIURNAL_PYTHON} -m pytest -q -p no:cacheprovider ${CMAKE_SOURCE_DIR}/python/tests)
set_tests_properties(python_module PROPERTIES ENVIRONMENT "${DIURNAL_PYTEST_ENVIRONMENT}")
