# Included by CTest for each test binary (see tw_test_suites in Tarnwick.cmake): adds one test per
# GoogleTest suite of tw_suites_exe, named tw_suites_prefix and the suite, and sets the variable
# named by tw_suites_list to their names. The list is made again only when the binary is newer
# than the file that holds it.
if(EXISTS "${tw_suites_exe}" AND
   (NOT EXISTS "${tw_suites_file}" OR "${tw_suites_exe}" IS_NEWER_THAN "${tw_suites_file}"))
  execute_process(COMMAND "${tw_suites_exe}" --gtest_list_tests
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tw_suites_exe} --gtest_list_tests failed (${status}):\n${listing}")
  endif()
  # A suite's line is its name and a dot (a typed or parameterised one adds a comment); each of
  # its tests is a line indented by two spaces.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(counts "")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.( |$)")
      if(suites)
        list(APPEND counts ${count})
      endif()
      list(APPEND suites "${CMAKE_MATCH_1}")
      set(count 0)
    elseif(line MATCHES "^  [^ ]")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(suites)
    list(APPEND counts ${count})
  endif()
  set(content "")
  set(names "")
  foreach(suite count IN ZIP_LISTS suites counts)
    set(name "${tw_suites_prefix}${suite}")
    # The timeout a test had alone, for each of the suite's tests, times the share of a
    # processor it has when more tests run at once than there are processors (worked out when
    # the list is read, below).
    string(APPEND content
      "math(EXPR tw_suite_timeout \"300 * ${count} * \${tw_suites_share}\")\n"
      "add_test([==[${name}]==] [==[${tw_suites_exe}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${tw_suites_label}]==]"
      " ENVIRONMENT TARNWICK_BACKEND=headless TIMEOUT \${tw_suite_timeout})\n")
    list(APPEND names "${name}")
  endforeach()
  string(APPEND content "set(${tw_suites_list} [==[${names}]==])\n")
  file(WRITE "${tw_suites_file}" "${content}")
endif()
# TARNWICK_TEST_SHARE: how many tests share one processor (scripts/test sets it from the tests it
# runs at once and the processors it has); a test's timeout grows with it.
set(tw_suites_share 1)
if("$ENV{TARNWICK_TEST_SHARE}" MATCHES "^[1-9][0-9]?$")
  set(tw_suites_share "$ENV{TARNWICK_TEST_SHARE}")
endif()
if(EXISTS "${tw_suites_file}")
  include("${tw_suites_file}")
else()
  # Not built yet: CTest reports the binary missing, as it does for any test.
  add_test([==[${tw_suites_list}_NOT_BUILT]==] [==[${tw_suites_exe}]==])
endif()
