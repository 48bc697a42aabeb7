# The overview window ("Обзор станции"), driven from the main window through its real widgets.
foreach(test test_overview_table test_overview_export)
    diurnal_add_test(${test} SOURCES ${test}.cpp window_fixture.h overview_fixture.h LIBS ui)
    target_compile_definitions(${test} PRIVATE
        DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}"
        DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
        DIURNAL_CLI="$<TARGET_FILE:diurnal-temp-cli>")
    add_dependencies(${test} pictures diurnal-temp-cli)
endforeach()
# The figures on a 2× screen: a PNG in the screen's pixels.
add_test(NAME test_overview_export_hidpi COMMAND test_overview_export figures)
set_tests_properties(test_overview_export_hidpi PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
