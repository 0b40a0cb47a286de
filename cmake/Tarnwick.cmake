# Project-wide compiler settings and the helpers every folder uses to declare its targets.

add_library(tarnwick_options INTERFACE)
target_compile_options(tarnwick_options INTERFACE
  -Wall -Wextra -Wshadow -Woverloaded-virtual -Wnon-virtual-dtor)
target_include_directories(tarnwick_options INTERFACE ${PROJECT_SOURCE_DIR})
if(TARNWICK_WERROR)
  target_compile_options(tarnwick_options INTERFACE -Werror)
endif()
if(TARNWICK_SANITIZE)
  target_compile_options(tarnwick_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tarnwick_options INTERFACE -fsanitize=address,undefined)
endif()
if(TARNWICK_TSAN)
  target_compile_options(tarnwick_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tarnwick_options INTERFACE -fsanitize=thread)
endif()
if(TARNWICK_FUZZ)
  # Every object is instrumented for coverage; only the fuzz targets link the fuzzer's main.
  # Every sanitizer report ends the run, so that the fuzzer keeps the input that caused it.
  target_compile_options(tarnwick_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  target_link_options(tarnwick_options INTERFACE -fsanitize=address,undefined)
endif()

# A compiler cache when one is installed (scripts/setup --test installs ccache); the build is
# the same without it. Paths under the source folder are hashed relative to the build folder and
# the build folder itself is not hashed, so a clone in another folder hits the same entries. The
# precompiled headers below need the sloppiness: ccache cannot see which macros or time macros a
# unit reads through one.
option(TARNWICK_CCACHE "Compile through ccache when it is installed" ON)
if(TARNWICK_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TARNWICK_CCACHE_PROGRAM ccache)
  if(TARNWICK_CCACHE_PROGRAM)
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${TARNWICK_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  endif()
endif()

# Precompiled headers: the standard headers most units read, compiled once per build and shared
# by every library (tarnwick_pch), and the same with GoogleTest and GoogleMock for every test
# binary (tarnwick_test_pch). Sharing needs the same flags, which tarnwick_options gives them all.
# Only the clang presets switch them on: clang reads a precompiled header lazily, while g++ 12
# maps the whole of it into every compiler, which costs more than it saves once several run at
# once, and loses the system-header mark of what it holds, so that its bogus -Warray-bounds
# reports on std::string become errors. A unit still includes what it uses: the g++ builds unit
# by unit, which have none, prove it.
option(TARNWICK_PCH "Precompile the standard headers (clang)" OFF)
set(TARNWICK_PCH_HEADERS
  <algorithm> <array> <atomic> <cerrno> <climits> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
  <cstring> <functional> <map> <memory> <mutex> <optional> <string> <string_view>
  <unordered_map> <utility> <vector>)
if(TARNWICK_PCH)
  # Without its build time stamped in, the header comes out the same in every fresh clone in
  # one folder, and the compiler cache hits the units that read it.
  target_compile_options(tarnwick_options INTERFACE -Xclang -fno-pch-timestamp)
  add_library(tarnwick_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(tarnwick_pch PRIVATE tarnwick_options)
  target_precompile_headers(tarnwick_pch PRIVATE ${TARNWICK_PCH_HEADERS})
endif()

# tw_test_code(<target>): <target> is the tests' own code. The sanitizer builds compile it without
# optimisation: the code under test keeps its level, where the checks find what they find, and
# the tests' units (assertion macros, fixtures, lambdas) compile in well under half the time.
function(tw_test_code target)
  if(TARNWICK_SANITIZE OR TARNWICK_TSAN)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# tw_use_pch(<target> [TESTS]): <target> compiles with the shared precompiled header, the tests'
# one with TESTS.
function(tw_use_pch target)
  if(NOT TARNWICK_PCH)
    return()
  endif()
  if(ARGN STREQUAL "TESTS")
    if(NOT TARGET tarnwick_test_pch)
      add_library(tarnwick_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
      target_link_libraries(tarnwick_test_pch PRIVATE tarnwick_options GTest::gtest GTest::gmock)
      tw_test_code(tarnwick_test_pch)
      target_precompile_headers(tarnwick_test_pch PRIVATE ${TARNWICK_PCH_HEADERS} <chrono>
        <filesystem> <fstream> <sstream> <thread> <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} REUSE_FROM tarnwick_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM tarnwick_pch)
  endif()
endfunction()

# A test binary compiles its units in batches, each batch one compiler run: every test unit reads
# GoogleTest and most of the standard library, which a run alone parses again for each. The names
# in a test file's anonymous namespace must therefore be unique within its binary.
option(TARNWICK_UNITY_TESTS "Compile the units of a test binary together, in batches" ON)
set(TARNWICK_UNITY_BATCH 12 CACHE STRING "Units per batch of a test binary")

# The clang builds compile a library's units in batches too, and so does the ci build when the
# whole run (scripts/test) builds it: they prove what happens at run time. The builds unit by unit
# (release, and ci in the quick loop) prove that each unit stands alone. The names in a library's
# anonymous namespaces and its static functions must therefore be unique within it.
option(TARNWICK_UNITY_LIBS "Compile the units of a library together, in batches" OFF)
set(TARNWICK_UNITY_LIBS_BATCH 8 CACHE STRING "Units per batch of a library")

# tw_library(<target> SOURCES ... [DEPENDS ...]): one static library per folder.
function(tw_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC tarnwick_options ${ARG_DEPENDS})
  tw_use_pch(${target})
  if(TARNWICK_UNITY_LIBS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${TARNWICK_UNITY_LIBS_BATCH})
    # As in the test binaries: g++ takes a batch's units for headers of one another.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# The gui tests run in one build (ci); the others leave them out.
option(TARNWICK_GUI_TESTS "Build the tests that run on an X server" ON)

# tw_threaded_sources(<out> "<threads expressions>" <source>...): the sources without "_test" in
# their name, the test files that define a suite a THREADS expression names ("Suite\\..*" or
# "Suite\\.Test"), and those that define no test (a test environment, helpers the others share).
function(tw_threaded_sources out expressions)
  set(suites "")
  foreach(expression IN LISTS expressions)
    string(REGEX REPLACE "\\\\\\..*$" "" suite "${expression}")
    list(APPEND suites "${suite}")
  endforeach()
  list(JOIN suites "|" suites)
  set(kept "")
  foreach(source IN LISTS ARGN)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT path MATCHES "_test\\.cpp$")
      list(APPEND kept "${source}")
      continue()
    endif()
    file(STRINGS "${path}" defines REGEX "^TEST(_F|_P)?\\((${suites}),")
    file(STRINGS "${path}" tests REGEX "^TEST(_F|_P)?\\(")
    if(defines OR NOT tests)
      list(APPEND kept "${source}")
    endif()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

# tw_test_suites(<library> <label> <target>): one CTest test per GoogleTest suite of the binary,
# "<library>.<Suite>", running the suite's tests in one process (cmake/suitetests.cmake lists
# them when CTest starts). A process per test spent most of a sanitizer build's test time on
# starting and ending the process (loading, relocating, the leak scan at exit): a third of a
# second each, where most tests take a few milliseconds. The ThreadSanitizer build, which runs
# few tests, keeps a process per test.
function(tw_test_suites library label target)
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT
"set(tw_suites_exe [==[$<TARGET_FILE:${target}>]==])
set(tw_suites_file [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
set(tw_suites_prefix [==[${library}.]==])
set(tw_suites_label [==[${label}]==])
set(tw_suites_list ${target}_list)
include([==[${PROJECT_SOURCE_DIR}/cmake/suitetests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# tw_test(<library> <label> SOURCES ... [DEPENDS ...] [THREADS <regex>...]
#         [THREADS_EXCEPT <regex>...] [FIXTURES <server>...]): a GoogleTest binary whose CTest
# names start with "<library>." and carry <label> (unit, interop or gui). The tests whose
# "Suite.Test" matches a THREADS expression, and no THREADS_EXCEPT one, carry the label "threads"
# as well: they start threads, and the ThreadSanitizer run (preset tsan) takes them.
#
# Each FIXTURES server (one the binary registers with TARNWICK_SHARED_SERVER, see
# tests/support/sharedserver.h) is started once for a CTest run of the binary's tests and shared
# by them: the setup test "<library>.<label>.<server>.start" starts it, the cleanup test
# "<library>.<label>.<server>.stop" ends it, and every test of the binary requires both and
# finds the server through TARNWICK_TEST_<SERVER>, a folder of its own under the binary's build
# folder. (The label is in the name because a library may have a binary of each label.)
#
# The ThreadSanitizer build (TARNWICK_TSAN) runs only those tests: it compiles a binary's helper
# units and those of its test files that hold a THREADS suite, and leaves a binary without THREADS
# out of the build and of CTest (it is still declared, so that its folder can add to it). Its
# tests start private servers rather than FIXTURES: a server's registration may sit in a test
# file it leaves out.
function(tw_test library label)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;THREADS;THREADS_EXCEPT;FIXTURES" ${ARGN})
  set(target ${library}_${label}_tests)
  # The gui tests drive the X11 back end: a build without it, or one that runs them elsewhere
  # (TARNWICK_GUI_TESTS off), leaves them out in the same way.
  if((TARNWICK_TSAN AND NOT ARG_THREADS)
     OR (label STREQUAL "gui" AND (NOT TARNWICK_GUI_TESTS OR NOT "x11" IN_LIST UI_BACKENDS)))
    add_executable(${target} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${library} ${ARG_DEPENDS} GTest::gtest GTest::gmock
                                            test_support)
    return()
  endif()
  if(TARNWICK_TSAN)
    tw_threaded_sources(ARG_SOURCES "${ARG_THREADS}" ${ARG_SOURCES})
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${library} ${ARG_DEPENDS} GTest::gtest GTest::gmock
                                          test_support)
  if(label STREQUAL "gui" AND TARGET test_xkeys)
    target_link_libraries(${target} PRIVATE test_xkeys)
  endif()
  tw_test_code(${target})
  target_compile_definitions(${target} PRIVATE
    TARNWICK_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  tw_use_pch(${target} TESTS)
  if(TARNWICK_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${TARNWICK_UNITY_BATCH})
    # g++ takes a class of an included file whose base lives in an anonymous namespace for one
    # of a header, which a batch's units are to it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  # One target per label builds every binary of that label (the clang build takes only the
  # unit tests).
  if(NOT TARGET all_${label}_tests)
    add_custom_target(all_${label}_tests)
  endif()
  add_dependencies(all_${label}_tests ${target})
  if(TARNWICK_TSAN)
    gtest_discover_tests(${target}
      TEST_PREFIX "${library}."
      TEST_LIST ${target}_list
      PROPERTIES LABELS ${label} ENVIRONMENT TARNWICK_BACKEND=headless
      DISCOVERY_MODE PRE_TEST)
  else()
    tw_test_suites(${library} ${label} ${target})
  endif()
  if(ARG_THREADS AND TARNWICK_TSAN)
    # The names are known only once CTest has run the discovery, so the label is added then, by
    # a script that CTest includes after the discovery's own.
    list(JOIN ARG_THREADS "|" threads)
    set(condition "test MATCHES [==[^${library}\\.(${threads})$]==]")
    if(ARG_THREADS_EXCEPT)
      list(JOIN ARG_THREADS_EXCEPT "|" except)
      string(APPEND condition " AND NOT test MATCHES [==[^${library}\\.(${except})$]==]")
    endif()
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_threads.cmake")
    file(WRITE "${script}"
      "foreach(test IN LISTS ${target}_list)\n"
      "  if(${condition})\n"
      "    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${label};threads\")\n"
      "  endif()\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  endif()
  if(ARG_FIXTURES AND NOT TARNWICK_TSAN)
    tw_test_servers(${library} ${label} ${target} ${ARG_FIXTURES})
  endif()
endfunction()

# tw_test_servers(<library> <label> <target> <server>...): the fixtures of tw_test's FIXTURES.
function(tw_test_servers library label target)
  set(fixtures "")
  set(environment "TARNWICK_BACKEND=headless")
  foreach(server IN LISTS ARGN)
    string(TOUPPER "${server}" upper)
    set(variable "TARNWICK_TEST_${upper}=${CMAKE_CURRENT_BINARY_DIR}/${target}.servers/${server}")
    set(fixture "${target}.${server}")
    foreach(step start stop)
      add_test(NAME ${library}.${label}.${server}.${step}
               COMMAND ${target} --process-role=${server}.${step})
      set_tests_properties(${library}.${label}.${server}.${step} PROPERTIES
        LABELS ${label} ENVIRONMENT "${variable}")
    endforeach()
    set_tests_properties(${library}.${label}.${server}.start PROPERTIES FIXTURES_SETUP ${fixture})
    set_tests_properties(${library}.${label}.${server}.stop PROPERTIES FIXTURES_CLEANUP ${fixture})
    list(APPEND fixtures "${fixture}")
    list(APPEND environment "${variable}")
  endforeach()
  # The discovered names are known only once CTest has run the discovery: a script that CTest
  # includes after the discovery's own gives them the fixtures and their folders.
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_servers.cmake")
  file(WRITE "${script}"
    "foreach(test IN LISTS ${target}_list)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES FIXTURES_REQUIRED [==[${fixtures}]==]\n"
    "                       ENVIRONMENT [==[${environment}]==])\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# tw_fuzz(<library> <name> <source>): a fuzz target. With TARNWICK_FUZZ it is a program of its own
# that links libFuzzer. Otherwise its entry point, renamed after the target, joins the one replay
# driver (fuzz_replay, made by fuzz/CMakeLists.txt) and CTest runs it over fuzz/corpus/<name>:
# ninety programs that each link most of the libraries took gigabytes in a sanitizer build.
function(tw_fuzz library name source)
  if(TARNWICK_FUZZ)
    set(target fuzz_${name})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${library})
    tw_use_pch(${target})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    return()
  endif()
  target_sources(fuzz_replay PRIVATE ${source})
  set_source_files_properties(${source} TARGET_DIRECTORY fuzz_replay PROPERTIES
    COMPILE_DEFINITIONS LLVMFuzzerTestOneInput=TwFuzz_${name})
  target_link_libraries(fuzz_replay PRIVATE ${library})
  set_property(TARGET fuzz_replay APPEND PROPERTY TW_FUZZ_NAMES ${name})
  add_test(NAME ${library}.fuzz_replay.${name}
           COMMAND fuzz_replay ${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(${library}.fuzz_replay.${name} PROPERTIES LABELS fuzz)
endfunction()
