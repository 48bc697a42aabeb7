set(DIURNAL_TEST_DATA_DEFINITION DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
diurnal_add_test(test_station_file SOURCES test_station_file.cpp station_fixture.h LIBS station)
diurnal_add_test(test_observations SOURCES test_observations.cpp station_fixture.h LIBS station)
diurnal_add_test(test_place_sun SOURCES test_place_sun.cpp LIBS station)
diurnal_add_test(test_station_command SOURCES test_station_command.cpp station_fixture.h
    LIBS cli_core)
foreach(test test_station_file test_observations test_station_command)
    target_compile_definitions(${test} PRIVATE ${DIURNAL_TEST_DATA_DEFINITION})
endforeach()
