# cf_subsystem(NAME [DIRS dir...] [DEPS target...] [PKGS pkg-config-module...]
#              [PRIVATE_PKGS pkg-config-module...])
# A static library of every .cpp below the listed folders (default: the
# current folder). With no sources yet it is an interface library, so the
# chain of dependencies holds while a subsystem is still empty.
# PRIVATE_PKGS are linked but their headers are not handed on: a library
# above that includes one fails to compile.
find_package(PkgConfig REQUIRED)

function(cf_subsystem name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;PKGS;PRIVATE_PKGS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  set(srcs "")
  foreach(d IN LISTS A_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.c)
    list(APPEND srcs ${found})
  endforeach()
  cf_pkg_targets(pkg_targets ${A_PKGS})
  cf_pkg_targets(private_pkg_targets ${A_PRIVATE_PKGS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${pkg_targets} PRIVATE ${private_pkg_targets})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${pkg_targets} ${private_pkg_targets})
  endif()
endfunction()

# cf_pkg_targets(OUT module...): the imported targets of pkg-config modules,
# looked up once per build tree.
function(cf_pkg_targets out)
  set(targets "")
  foreach(p IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER ${p} pid)
    if(NOT TARGET PkgConfig::${pid})
      pkg_check_modules(${pid} REQUIRED IMPORTED_TARGET GLOBAL ${p})
    endif()
    list(APPEND targets PkgConfig::${pid})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# cf_test(NAME DEPS target... [LABELS label...] [EXCLUDE file...]
#         [UNSANITIZED pattern...])
# One GoogleTest executable of every .cpp below the current folder but the
# excluded ones (built elsewhere, say as a fixture library). UNSANITIZED:
# GoogleTest patterns of the tests that measure the program itself and skip
# under the sanitizers; a build without them labels these "unsanitized",
# not "gtest", so that test.sh runs them in its normal build.
function(cf_test name)
  cmake_parse_arguments(A "" "" "DEPS;LABELS;EXCLUDE;UNSANITIZED" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(x IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  # The thread-sanitizer build runs only the tests named "Thread...": there a
  # test program is built of the files holding them and the files holding no
  # test (its fixtures).
  set(thread_srcs "")
  set(has_thread_tests FALSE)
  foreach(src IN LISTS srcs)
    file(STRINGS ${src} test_lines REGEX "^[ \t]*(TYPED_)?(TEST|TEST_F|TEST_P|INSTANTIATE_TEST_SUITE_P)\\(")
    set(thread_lines ${test_lines})
    list(FILTER thread_lines INCLUDE REGEX "\\([^)]*Thread")
    if(thread_lines OR NOT test_lines)
      list(APPEND thread_srcs ${src})
    endif()
    if(thread_lines)
      set(has_thread_tests TRUE)
    endif()
  endforeach()
  if(CF_SANITIZE STREQUAL "thread" AND has_thread_tests)
    set(srcs ${thread_srcs})
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test code needs no full optimisation and only line tables: it compiles
  # about twice as fast, and the libraries under test keep their flags.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
  # Under AddressSanitizer the libraries keep -O1 for the demo's pace; the
  # test code compiles in half the time at -O0, where the sanitizers find
  # as much, and without the fuzz targets' coverage, which only they read.
  if(CF_SANITIZE MATCHES address)
    target_compile_options(${name} PRIVATE -O0)
    if(CF_FUZZ)
      target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
  endif()
  # Every test file parses the GoogleTest headers: parse them once.
  if(CF_TEST_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  endif()
  target_compile_definitions(${name} PRIVATE CF_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # A build that runs only some test programs (CF_TEST_PROGRAMS) builds the
  # others only when asked by name, and registers none of their tests.
  if(CF_TEST_PROGRAMS AND NOT name IN_LIST CF_TEST_PROGRAMS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  # Test by test: "gtest", and "window" for the tests named "Real..." (the
  # display's), as the test scripts of a real window are labelled.
  set(gtest_filter "-*Real*")
  if(A_UNSANITIZED AND NOT CF_SANITIZE)
    list(JOIN A_UNSANITIZED ":" unsanitized)
    string(APPEND gtest_filter ":${unsanitized}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${unsanitized}-*Real*"
                         PROPERTIES TIMEOUT 300 LABELS "unsanitized;${A_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${gtest_filter}"
                       PROPERTIES TIMEOUT 300 LABELS "gtest;${A_LABELS}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "*Real*"
                       PROPERTIES TIMEOUT 300 LABELS "window;${A_LABELS}")
  # "shuffled": the binary whole but its Real tests, in a random order, in
  # two halves that may run side by side; test.sh runs these in place of the
  # "gtest" ones.
  foreach(shard 0 1)
    add_test(NAME ${name}.Shuffled${shard} COMMAND ${PROJECT_SOURCE_DIR}/tests/lib/shuffled.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name}.Shuffled${shard} PROPERTIES LABELS "shuffled;${A_LABELS}" TIMEOUT 1800 COST 100
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=${shard}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY CF_TEST_TARGETS ${name})
  # A test executable with a test named "Thread..." is part of the TSan run.
  if(has_thread_tests)
    cf_thread_test_needs(${name})
  endif()
endfunction()

# cf_thread_test_needs(target...): targets the tests named "Thread..." need;
# the target thread_tests (tests/CMakeLists.txt) builds just these.
function(cf_thread_test_needs)
  set_property(GLOBAL APPEND PROPERTY CF_THREAD_TEST_TARGETS ${ARGN})
endfunction()
