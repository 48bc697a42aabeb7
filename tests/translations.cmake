# The translations of the window and of the command line's help: complete against the sources,
# and loaded for the user's language.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/translation_sources.lst
     CONTENT "$<JOIN:${DIURNAL_TR_SOURCES},\n>\n")
string(JOIN " " lupdate_options ${DIURNAL_LUPDATE_OPTIONS})
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/help_translation_sources.lst
     CONTENT "$<JOIN:${DIURNAL_HELP_SOURCES},\n>\n")
string(JOIN " " help_lupdate_options ${DIURNAL_HELP_LUPDATE_OPTIONS})
diurnal_add_test(test_translations SOURCES test_translations.cpp LIBS ui)
target_compile_definitions(test_translations PRIVATE
    DIURNAL_LUPDATE="$<TARGET_FILE:Qt6::lupdate>"
    DIURNAL_TR_SOURCES_LIST="${CMAKE_CURRENT_BINARY_DIR}/translation_sources.lst"
    DIURNAL_LUPDATE_OPTIONS="${lupdate_options}"
    DIURNAL_HELP_SOURCES_LIST="${CMAKE_CURRENT_BINARY_DIR}/help_translation_sources.lst"
    DIURNAL_HELP_LUPDATE_OPTIONS="${help_lupdate_options}"
    DIURNAL_TRANSLATIONS_DIR="${PROJECT_SOURCE_DIR}/translations")

# The window under the languages the system can be set to, each a run of its own because a
# process reads the system's language once. The caller's own settings are cleared first.
add_executable(test_window_language test_window_language.cpp window_fixture.h)
target_link_libraries(test_window_language PRIVATE Qt6::Test ui)
target_compile_definitions(test_window_language PRIVATE
    DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}")
add_dependencies(test_window_language pictures)
function(diurnal_language_run name expected)
    add_test(NAME ${name} COMMAND test_window_language)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;LC_ALL=;LC_MESSAGES=;LANGUAGE=;DIURNAL_EXPECTED_LANGUAGE=${expected};${ARGN}")
endfunction()
diurnal_language_run(test_window_language_en_US en LANG=en_US.UTF-8)
diurnal_language_run(test_window_language_LANGUAGE_en en LANG=ru_RU.UTF-8 LANGUAGE=en)
diurnal_language_run(test_window_language_ru_RU ru LANG=ru_RU.UTF-8)
diurnal_language_run(test_window_language_C ru LANG=C)

# Russian and English texts fit their controls and the window.
diurnal_add_test(test_window_text_fit SOURCES test_window_text_fit.cpp window_fixture.h LIBS ui)
target_compile_definitions(test_window_text_fit PRIVATE
    DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}")
add_dependencies(test_window_text_fit pictures)

# The command line's and the Python module's messages in the user's language, without a window
# or an application object; a run per language the system can be set to.
add_executable(test_user_language test_user_language.cpp)
target_link_libraries(test_user_language PRIVATE Qt6::Test messages station)
add_test(NAME test_user_language COMMAND test_user_language)
function(diurnal_user_language_run name expected)
    add_test(NAME ${name} COMMAND test_user_language languagesFromTheEnvironment)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "LC_ALL=;LC_MESSAGES=;LANGUAGE=;DIURNAL_EXPECTED_LANGUAGE=${expected};${ARGN}")
endfunction()
diurnal_user_language_run(test_user_language_en_US en LANG=en_US.UTF-8)
diurnal_user_language_run(test_user_language_LANGUAGE_en en LANG=ru_RU.UTF-8 LANGUAGE=en)
diurnal_user_language_run(test_user_language_LC_ALL_en en LANG=ru_RU.UTF-8 LC_ALL=en_GB.UTF-8)
diurnal_user_language_run(test_user_language_ru_RU "" LANG=ru_RU.UTF-8)
diurnal_user_language_run(test_user_language_C "" LANG=C)
