# add_qt_test(<name> SOURCES <files> LIBS <targets> [LABELS <labels>])
# One Qt Test executable, registered with CTest and run offscreen, in a zone with summer time.
function(add_qt_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test project_options ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Amsterdam;LC_ALL=C.UTF-8;QTWEBENGINE_DISABLE_SANDBOX=1"
        LABELS "${ARG_LABELS}"
        TIMEOUT 120)
endfunction()
