# The main window's look kept pixel for pixel; its behaviour under the mouse and the keyboard;
# the stations opened last; a user's station's picture; the guide.
set(main_window_tests test_window_reference test_window_input test_window_recent
    test_window_station_picture test_window_guide)
foreach(test ${main_window_tests})
    diurnal_add_test(${test} SOURCES ${test}.cpp window_fixture.h LIBS ui)
    target_compile_definitions(${test} PRIVATE DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}"
                                               DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
    add_dependencies(${test} pictures)
endforeach()
# The guide opens beside the window: a screen with room for both.
set_tests_properties(test_window_guide PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/screens/1920x1080.json")
