# The JPEG loader on files the tests write, and the background pictures the build draws.
diurnal_add_test(test_jpeg_loader SOURCES test_jpeg_loader.cpp jpeg_writer.h
    LIBS chart_picture JPEG::JPEG)
# The hand-made hostile files of the picture fuzzer's seeds.
target_include_directories(test_jpeg_loader PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)

diurnal_add_test(test_pictures SOURCES test_pictures.cpp LIBS chart_picture model)
target_compile_definitions(test_pictures PRIVATE DIURNAL_PICTURES_DIR="${DIURNAL_PICTURES_DIR}")
add_dependencies(test_pictures pictures)

# The chart's drawing and scales on their own.
diurnal_add_test(test_chart SOURCES test_chart.cpp LIBS chart)
