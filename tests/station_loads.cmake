# What repeated station loads keep, by the reader and in the window.
diurnal_add_test(test_station_loads SOURCES test_station_loads.cpp window_fixture.h LIBS ui)
target_compile_definitions(test_station_loads PRIVATE DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}"
    DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
add_dependencies(test_station_loads pictures)
