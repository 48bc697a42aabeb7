# A record in every layout the reader knows, and the faults of hostile records.
diurnal_add_test(test_record_formats SOURCES test_record_formats.cpp record_fixture.h
    station_fixture.h LIBS station)
target_compile_definitions(test_record_formats PRIVATE DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
diurnal_add_test(test_record_faults SOURCES test_record_faults.cpp station_fixture.h LIBS station)
target_compile_definitions(test_record_faults PRIVATE DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
# Compressed records written by the test.
find_package(ZLIB REQUIRED)
target_link_libraries(test_record_faults PRIVATE ZLIB::ZLIB)

# Downloads as the archives serve them, read by the command line and checked against an
# independent pandas/zoneinfo reading; the hints of the refusals followed.
add_test(NAME record_downloads
    COMMAND ${DIURNAL_PYTHON} -m pytest -q -p no:cacheprovider
        ${CMAKE_CURRENT_SOURCE_DIR}/downloads/test_downloads.py)
set_tests_properties(record_downloads PROPERTIES ENVIRONMENT
    "PYTHONDONTWRITEBYTECODE=1;DIURNAL_CLI=$<TARGET_FILE:diurnal-temp-cli>")
