# The main window driven through its real widgets on the offscreen platform.
diurnal_add_test(test_window_layout SOURCES test_window_layout.cpp window_fixture.h LIBS ui)
diurnal_add_test(test_window_fields SOURCES test_window_fields.cpp window_fixture.h LIBS ui)
diurnal_add_test(test_window_chart SOURCES test_window_chart.cpp window_fixture.h LIBS ui)
diurnal_add_test(test_window_fit SOURCES test_window_fit.cpp window_fixture.h LIBS ui)
