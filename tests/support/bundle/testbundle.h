// Copyright (c) Vistrel developers
// The precompiled header of every source of a test bundle (one executable for the tests of one
// folder, see cmake/AddQtTest.cmake): QTEST_MAIN and its kin register the test class under its source file
// instead of defining main, and the bundle's main runs the one test that ctest names.
#pragma once

// The same headers first as the tests' precompiled header gives them in the dev preset.
#include "../pch/testheaders.h"

namespace testbundle {

using Run = int (*)(int argc, char *argv[]);

// Records the test class whose QTEST_*MAIN stands in sourceFile; always true.
bool add(const char *sourceFile, Run run);

} // namespace testbundle

#define TESTBUNDLE_CONCAT2(a, b) a##b
#define TESTBUNDLE_CONCAT(a, b) TESTBUNDLE_CONCAT2(a, b)
// __COUNTER__ keeps the names apart when a unity build puts several tests in one unit.
#define TESTBUNDLE_REGISTER(body)                                                                  \
    namespace {                                                                                    \
    [[maybe_unused]] const bool TESTBUNDLE_CONCAT(testbundleRegistered, __COUNTER__) =             \
        testbundle::add(__FILE__, [](int argc, char *argv[]) -> int { body });                     \
    }

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) TESTBUNDLE_REGISTER(QTEST_MAIN_IMPL(TestObject))
#define QTEST_GUILESS_MAIN(TestObject)                                                             \
    TESTBUNDLE_REGISTER(                                                                           \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                    \
                QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain) < TestObject > ();             \
        QCoreApplication app(argc, argv); app.setAttribute(Qt::AA_Use96Dpi, true); TestObject tc;  \
        QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)
#define QTEST_APPLESS_MAIN(TestObject)                                                             \
    TESTBUNDLE_REGISTER(TESTLIB_SELFCOVERAGE_START(TestObject) TestObject tc;                      \
                        QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)
