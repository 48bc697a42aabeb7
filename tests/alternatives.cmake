# The model's alternatives: the empirical shapes, the extended model, hours from daily extremes,
# and their command line.
diurnal_add_test(test_shapes SOURCES test_shapes.cpp LIBS model)
diurnal_add_test(test_extended_model SOURCES test_extended_model.cpp LIBS model)
diurnal_add_test(test_daily_course SOURCES test_daily_course.cpp LIBS model)
diurnal_add_test(test_cli_alternatives SOURCES test_cli_alternatives.cpp LIBS Qt6::Core)
target_compile_definitions(test_cli_alternatives PRIVATE
    DIURNAL_CLI="$<TARGET_FILE:diurnal-temp-cli>"
    DIURNAL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
add_dependencies(test_cli_alternatives diurnal-temp-cli)
# The shapes calibrated to a station's own record, and the paired bootstrap of validate.
diurnal_add_test(test_calibrated_shapes SOURCES test_calibrated_shapes.cpp LIBS model)
diurnal_add_test(test_paired_bootstrap SOURCES test_paired_bootstrap.cpp LIBS station)
