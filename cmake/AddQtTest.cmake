# add_qt_test(<name> SOURCES <files> LIBS <targets> [LABELS <labels>] [COMMA_LOCALE])
# One Qt Test class, registered with CTest and run offscreen, in a zone with summer time.
# COMMA_LOCALE runs it a second time as <name>_nl under a comma-decimal locale, for code that
# formats or parses numbers in texts.
#
# With VISTREL_TEST_BUNDLES (the ci and sanitize presets) the tests of one folder are built into
# one executable, bundle_<folder>, which saves a link, a moc run and a compiler start per test.
# Each test still runs in a process of its own (`bundle_<folder> <name>`), with its own name,
# labels, environment and home. <name> then stands for a target that builds nothing itself:
# what a folder sets on it (definitions, include folders, options, libraries, dependencies) is
# moved to the test's sources and to the bundle at the end of the folder. A test whose sources
# hold no QTEST_MAIN, QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN (it has a main of its own) keeps
# an executable of its own. Tests in one bundle share one program: names outside anonymous
# namespaces must differ between its test files.
# The tests' clock starts at a fixed local time and runs on from there (see core/clock.h), so
# that no result depends on when the suite runs; -DVISTREL_TEST_CLOCK_START=... runs the whole
# suite at another moment (late evening, a clock change).
set(VISTREL_TEST_CLOCK_START "2026-06-10T14:30:00" CACHE STRING
    "Local time at which every test's clock starts (yyyy-MM-ddTHH:mm:ss)")
set(QT_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;TZ=Europe/Amsterdam;QTWEBENGINE_DISABLE_SANDBOX=1"
    "VISTREL_CLOCK_START=${VISTREL_TEST_CLOCK_START}")
# Seconds a test may take; the sanitize preset raises it, its checks make the tests slower.
set(VISTREL_TEST_TIMEOUT 120 CACHE STRING "Time limit of one test (seconds)")
option(VISTREL_TEST_BUNDLES "Build the tests of one folder into one executable" OFF)

function(add_qt_test name)
    cmake_parse_arguments(ARG "COMMA_LOCALE" "" "SOURCES;LIBS;LABELS" ${ARGN})
    set(main_source "")
    if(VISTREL_TEST_BUNDLES)
        _qt_test_main_source(main_source ${ARG_SOURCES})
    endif()
    if(main_source)
        _add_bundled_qt_test(${name} "${main_source}" "${ARG_SOURCES}" "${ARG_LIBS}")
        set(command ${_qt_test_bundle} ${name})
    else()
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE test_common ${ARG_LIBS})
        target_precompile_headers(${name} REUSE_FROM test_pch)
        # The generated moc collection is mostly empty; the precompiled header would cost more
        # than compiling it.
        set_source_files_properties(
            ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        set(command ${name})
    endif()
    add_test(NAME ${name} COMMAND ${command})
    # A home of its own per run, so that runs in parallel never share settings or caches.
    set(home ${CMAKE_CURRENT_BINARY_DIR}/home)
    file(MAKE_DIRECTORY ${home}/${name} ${home}/${name}_nl)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${QT_TEST_ENVIRONMENT};LC_ALL=C.UTF-8;HOME=${home}/${name}"
        LABELS "${ARG_LABELS}"
        TIMEOUT ${VISTREL_TEST_TIMEOUT})
    if(ARG_COMMA_LOCALE)
        add_test(NAME ${name}_nl COMMAND ${command})
        set_tests_properties(${name}_nl PROPERTIES
            ENVIRONMENT "${QT_TEST_ENVIRONMENT};LC_ALL=nl_NL.UTF-8;LANG=nl_NL.UTF-8;HOME=${home}/${name}_nl"
            LABELS "${ARG_LABELS};locale"
            TIMEOUT ${VISTREL_TEST_TIMEOUT})
    endif()
endfunction()

# The absolute path of the one source among the arguments that holds a QTEST_*MAIN, or "".
function(_qt_test_main_source out)
    set(found "")
    foreach(source IN LISTS ARGN)
        get_filename_component(path ${source} ABSOLUTE)
        if(path MATCHES "\\.(cpp|cc|cxx)$" AND EXISTS ${path})
            file(STRINGS ${path} mains REGEX "^[ \t]*QTEST_(GUILESS_|APPLESS_)?MAIN[ \t]*\\(")
            if(mains)
                list(APPEND found ${path})
            endif()
        endif()
    endforeach()
    list(LENGTH found count)
    if(count EQUAL 1)
        set(${out} ${found} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# Adds test <name> to its folder's bundle and sets _qt_test_bundle to the bundle's target.
function(_add_bundled_qt_test name main_source sources libs)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER "bundle_${folder}" bundle)
    if(NOT TARGET ${bundle})
        add_executable(${bundle})
        target_link_libraries(${bundle} PRIVATE test_bundle test_common)
        # Every unit starts with the bundle header, precompiled once for all bundles.
        target_precompile_headers(${bundle} REUSE_FROM test_bundle_pch)
        # A test class may hold a member of a type in its file's anonymous namespace; in a unity
        # unit the file is no longer the main file, which alone makes GCC warn of that.
        target_compile_options(${bundle} PRIVATE -Wno-subobject-linkage)
        # A deferred call reads its variables when it runs: the name goes in as text.
        cmake_language(EVAL CODE "cmake_language(DEFER CALL _finish_qt_test_bundle ${bundle})")
    endif()
    target_sources(${bundle} PRIVATE ${sources})
    target_link_libraries(${bundle} PRIVATE ${libs})
    set_property(TARGET ${bundle} APPEND PROPERTY BUNDLED_TESTS ${name})

    set(absolute "")
    foreach(source IN LISTS sources)
        get_filename_component(path ${source} ABSOLUTE)
        list(APPEND absolute ${path})
    endforeach()
    add_library(${name} OBJECT EXCLUDE_FROM_ALL
                ${PROJECT_SOURCE_DIR}/tests/support/bundle/placeholder.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
        UNITY_BUILD OFF DISABLE_PRECOMPILE_HEADERS ON
        BUNDLE_SOURCES "${absolute}" BUNDLE_MAIN_SOURCE ${main_source})
    # Building the test's name builds its bundle.
    add_dependencies(${name} ${bundle})
    set(_qt_test_bundle ${bundle} PARENT_SCOPE)
endfunction()

# Runs at the end of the bundle's folder: moves what the folder set on each test's target to the
# test's sources and the bundle, and writes the bundle's table of test names.
function(_finish_qt_test_bundle bundle)
    get_target_property(tests ${bundle} BUNDLED_TESTS)
    set(table "// Generated by cmake/AddQtTest.cmake: each test and the source of its class.\n")
    string(APPEND table "namespace testbundle {\nstruct Named { const char *name; const char *sourceFile; };\n")
    string(APPEND table "extern const Named names[];\nconst Named names[] = {\n")
    set(main_names "")
    foreach(test IN LISTS tests)
        get_target_property(sources ${test} BUNDLE_SOURCES)
        get_target_property(main_source ${test} BUNDLE_MAIN_SOURCE)
        # The bundle finds a test's class by the file name of its source (compilers and ccache
        # may pass the path on relative), so those names must differ within a bundle.
        get_filename_component(main_name ${main_source} NAME)
        if(main_name IN_LIST main_names)
            message(FATAL_ERROR "${bundle}: two tests have their class in a file ${main_name}")
        endif()
        list(APPEND main_names ${main_name})
        string(APPEND table "    {\"${test}\", \"${main_source}\"},\n")
        # Definitions, include folders and options only where the folder set them on the test:
        # the target starts with the folder's own, which the bundle has as well.
        foreach(property COMPILE_DEFINITIONS INCLUDE_DIRECTORIES COMPILE_OPTIONS)
            get_target_property(own ${test} ${property})
            get_directory_property(inherited ${property})
            if(own)
                if(inherited)
                    list(REMOVE_ITEM own ${inherited})
                endif()
                if(own)
                    set_property(SOURCE ${sources} APPEND PROPERTY ${property} ${own})
                endif()
            endif()
        endforeach()
        get_target_property(libs ${test} LINK_LIBRARIES)
        if(libs)
            target_link_libraries(${bundle} PRIVATE ${libs})
        endif()
        get_target_property(dependencies ${test} MANUALLY_ADDED_DEPENDENCIES)
        if(dependencies)
            list(REMOVE_ITEM dependencies ${bundle})
        endif()
        if(dependencies)
            add_dependencies(${bundle} ${dependencies})
        endif()
    endforeach()
    string(APPEND table "    {nullptr, nullptr},\n};\n}\n")
    set(table_file ${CMAKE_CURRENT_BINARY_DIR}/${bundle}_names.cpp)
    file(CONFIGURE OUTPUT ${table_file} CONTENT "${table}" @ONLY)
    target_sources(${bundle} PRIVATE ${table_file})
endfunction()
