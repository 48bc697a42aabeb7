# The dialog that makes a station of a record, driven through its widgets in both languages.
diurnal_add_test(test_window_new_station SOURCES test_window_new_station.cpp window_fixture.h
    LIBS ui)
target_compile_definitions(test_window_new_station PRIVATE
    DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}")
add_dependencies(test_window_new_station pictures)
