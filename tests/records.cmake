# A record in every layout the reader knows, and the faults of hostile records.
diurnal_add_test(test_record_formats SOURCES test_record_formats.cpp record_fixture.h
    station_fixture.h LIBS station)
target_compile_definitions(test_record_formats PRIVATE DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
diurnal_add_test(test_record_faults SOURCES test_record_faults.cpp station_fixture.h LIBS station)
target_compile_definitions(test_record_faults PRIVATE DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
