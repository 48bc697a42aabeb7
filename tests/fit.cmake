# The automatic fit in the model and the command line's batch fit.
diurnal_add_test(test_auto_fit SOURCES test_auto_fit.cpp LIBS model cli_core)
diurnal_add_test(test_cli_fit SOURCES test_cli_fit.cpp LIBS Qt6::Core)
target_compile_definitions(test_cli_fit PRIVATE
    DIURNAL_CLI="$<TARGET_FILE:diurnal-temp-cli>")
add_dependencies(test_cli_fit diurnal-temp-cli)
# The least-squares fit in the model and its command line's JSON line.
diurnal_add_test(test_least_squares SOURCES test_least_squares.cpp LIBS model cli_core)
# The fits with explicit inputs, alone and on many threads at once.
diurnal_add_test(test_parallel_fits SOURCES test_parallel_fits.cpp LIBS model cli_core)
# Whether a fit's answer is one: the same rule for both fits.
diurnal_add_test(test_determinability SOURCES test_determinability.cpp LIBS model station)
# The window's numbers: never hidden, never an undeterminable answer.
diurnal_add_test(test_window_numbers SOURCES test_window_numbers.cpp window_fixture.h LIBS ui)
target_compile_definitions(test_window_numbers PRIVATE DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}")
add_dependencies(test_window_numbers pictures)
# The command line's fits: refused or flagged where no answer exists, steps bounded.
diurnal_add_test(test_cli_bounds SOURCES test_cli_bounds.cpp LIBS Qt6::Core)
target_compile_definitions(test_cli_bounds PRIVATE
    DIURNAL_CLI="$<TARGET_FILE:diurnal-temp-cli>"
    DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
add_dependencies(test_cli_bounds diurnal-temp-cli)
