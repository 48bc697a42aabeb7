set(DIURNAL_TEST_DATA_DEFINITION DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
diurnal_add_test(test_station_file SOURCES test_station_file.cpp station_fixture.h LIBS station)
diurnal_add_test(test_observations SOURCES test_observations.cpp station_fixture.h LIBS station)
diurnal_add_test(test_place_sun SOURCES test_place_sun.cpp LIBS station)
# libnova's sun is the reference the program's own solar coordinates keep to.
target_include_directories(test_place_sun PRIVATE ${NOVA_INCLUDE_DIR})
target_link_libraries(test_place_sun PRIVATE ${NOVA_LIBRARY})
diurnal_add_test(test_station_command SOURCES test_station_command.cpp station_fixture.h
    LIBS cli_core)
foreach(test test_station_file test_observations test_station_command)
    target_compile_definitions(${test} PRIVATE ${DIURNAL_TEST_DATA_DEFINITION})
endforeach()
diurnal_add_test(test_station_fit SOURCES test_station_fit.cpp station_fixture.h LIBS station)
target_compile_definitions(test_station_fit PRIVATE ${DIURNAL_TEST_DATA_DEFINITION})
diurnal_add_test(test_cli_station SOURCES test_cli_station.cpp cli_runner.h LIBS Qt6::Core)
target_compile_definitions(test_cli_station PRIVATE ${DIURNAL_TEST_DATA_DEFINITION}
    DIURNAL_CLI="$<TARGET_FILE:diurnal-temp-cli>")
add_dependencies(test_cli_station diurnal-temp-cli)
diurnal_add_test(test_cli_golden SOURCES test_cli_golden.cpp LIBS Qt6::Core)
target_compile_definitions(test_cli_golden PRIVATE ${DIURNAL_TEST_DATA_DEFINITION}
    DIURNAL_CLI="$<TARGET_FILE:diurnal-temp-cli>")
add_dependencies(test_cli_golden diurnal-temp-cli)
diurnal_add_test(test_parallel_stations SOURCES test_parallel_stations.cpp station_fixture.h
    LIBS station)
target_compile_definitions(test_parallel_stations PRIVATE ${DIURNAL_TEST_DATA_DEFINITION})
# A station's daily record of Tmin and Tmax.
diurnal_add_test(test_daily_record SOURCES test_daily_record.cpp station_fixture.h LIBS station)
target_compile_definitions(test_daily_record PRIVATE ${DIURNAL_TEST_DATA_DEFINITION})
# The command line's hours from daily extremes and its measure of them.
diurnal_add_test(test_cli_daily SOURCES test_cli_daily.cpp cli_runner.h LIBS Qt6::Core)
target_compile_definitions(test_cli_daily PRIVATE DIURNAL_CLI="$<TARGET_FILE:diurnal-temp-cli>")
add_dependencies(test_cli_daily diurnal-temp-cli)
# Every file the command line writes: the targets it refuses and those it writes through.
diurnal_add_test(test_cli_writes SOURCES test_cli_writes.cpp cli_runner.h LIBS Qt6::Core)
target_compile_definitions(test_cli_writes PRIVATE DIURNAL_CLI="$<TARGET_FILE:diurnal-temp-cli>")
add_dependencies(test_cli_writes diurnal-temp-cli)
