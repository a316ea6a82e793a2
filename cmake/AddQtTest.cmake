# add_qt_test(<name> SOURCES <files> LIBS <targets> [LABELS <labels>] [COMMA_LOCALE])
# One Qt Test executable, registered with CTest and run offscreen, in a zone with summer time.
# COMMA_LOCALE runs it a second time as <name>_nl under a comma-decimal locale, for code that
# formats or parses numbers in texts.
set(QT_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;TZ=Europe/Amsterdam;QTWEBENGINE_DISABLE_SANDBOX=1")
# Seconds a test may take; the sanitize preset raises it, its checks make the tests slower.
set(VISTREL_TEST_TIMEOUT 120 CACHE STRING "Time limit of one test (seconds)")

function(add_qt_test name)
    cmake_parse_arguments(ARG "COMMA_LOCALE" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE test_common ${ARG_LIBS})
    target_precompile_headers(${name} REUSE_FROM test_pch)
    add_test(NAME ${name} COMMAND ${name})
    # A home of its own per run, so that runs in parallel never share settings or caches.
    set(home ${CMAKE_CURRENT_BINARY_DIR}/home)
    file(MAKE_DIRECTORY ${home}/${name} ${home}/${name}_nl)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${QT_TEST_ENVIRONMENT};LC_ALL=C.UTF-8;HOME=${home}/${name}"
        LABELS "${ARG_LABELS}"
        TIMEOUT ${VISTREL_TEST_TIMEOUT})
    if(ARG_COMMA_LOCALE)
        add_test(NAME ${name}_nl COMMAND ${name})
        set_tests_properties(${name}_nl PROPERTIES
            ENVIRONMENT "${QT_TEST_ENVIRONMENT};LC_ALL=nl_NL.UTF-8;LANG=nl_NL.UTF-8;HOME=${home}/${name}_nl"
            LABELS "${ARG_LABELS};locale"
            TIMEOUT ${VISTREL_TEST_TIMEOUT})
    endif()
endfunction()
