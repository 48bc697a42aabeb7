# The overview window ("Обзор станции"), driven from the main window through its real widgets.
foreach(test test_overview_table test_overview_export test_overview_window
        test_overview_compare)
    diurnal_add_test(${test} SOURCES ${test}.cpp window_fixture.h overview_fixture.h LIBS ui)
    target_compile_definitions(${test} PRIVATE
        DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}"
        DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
        DIURNAL_CLI="$<TARGET_FILE:diurnal-temp-cli>")
    add_dependencies(${test} pictures diurnal-temp-cli)
endforeach()
# The figures on a 2× screen: the same figure as at 1×.
add_test(NAME test_overview_export_hidpi COMMAND test_overview_export figures)
set_tests_properties(test_overview_export_hidpi PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
# The window on a laptop's screen of 1366 × 768.
add_test(NAME test_overview_small_screen COMMAND test_overview_window fitsTheScreen)
set_tests_properties(test_overview_small_screen PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/data/screens/1366x768.json")
# Figures read back outside Qt: rsvg-convert (librsvg2-bin) sets the SVG's texts.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
    target_compile_definitions(test_overview_export PRIVATE DIURNAL_RSVG="${RSVG_CONVERT}")
endif()
