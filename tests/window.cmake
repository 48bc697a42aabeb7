# The main window driven through its real widgets on the offscreen platform.
set(window_tests test_window_layout test_window_fields test_window_chart test_window_fit
    test_window_month test_window_startup test_window_least_squares test_window_station
    test_window_progress test_window_export)
foreach(test ${window_tests})
    diurnal_add_test(${test} SOURCES ${test}.cpp window_fixture.h LIBS ui)
    # Tests start the window up in the directory of the pictures the build draws.
    target_compile_definitions(${test} PRIVATE DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}")
    add_dependencies(${test} pictures)
endforeach()
target_compile_definitions(test_window_station PRIVATE
    DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")

# The real program under Xvfb, from its start to the sun curve on the screen.
diurnal_add_test(test_window_e2e SOURCES test_window_e2e.cpp LIBS Qt6::Gui)
target_compile_definitions(test_window_e2e PRIVATE DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}"
                                                   DIURNAL_APP="$<TARGET_FILE:diurnal-temp>"
                                                   DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
add_dependencies(test_window_e2e diurnal-temp pictures)

# The window on a 2× screen.
diurnal_add_test(test_window_hidpi SOURCES test_window_hidpi.cpp window_fixture.h LIBS ui)
target_compile_definitions(test_window_hidpi PRIVATE DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}")
add_dependencies(test_window_hidpi pictures)
# A screen of 2560 × 1600 device pixels, 1280 × 800 for the window at 2×: room for it.
set_tests_properties(test_window_hidpi PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/screens/2560x1600.json;QT_SCALE_FACTOR=2")

# The window at 2× on a screen of 1920 × 1080, 960 × 540 for the window: too low for it.
diurnal_add_test(test_window_small_screen SOURCES test_window_small_screen.cpp window_fixture.h
    LIBS ui)
target_compile_definitions(test_window_small_screen PRIVATE
    DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}")
add_dependencies(test_window_small_screen pictures)
set_tests_properties(test_window_small_screen PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/screens/1920x1080.json;QT_SCALE_FACTOR=2")
