# The main window's look kept pixel for pixel, and its behaviour under the keyboard, the mouse
# and cancelled work.
set(main_window_tests test_window_reference)
foreach(test ${main_window_tests})
    diurnal_add_test(${test} SOURCES ${test}.cpp window_fixture.h LIBS ui)
    target_compile_definitions(${test} PRIVATE DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}"
                                               DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
    add_dependencies(${test} pictures)
endforeach()
