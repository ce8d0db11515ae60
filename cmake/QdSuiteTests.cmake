# qd_add_suite_tests(target WORKING_DIRECTORY dir TIMEOUT seconds): one ctest
# test per GoogleTest suite of the binary, named after the suite and run as
# "target --gtest_filter=Suite.*". A suite's cases share one process, and so
# one shared world (tests/support/SharedWorld.h) instead of one per case. The
# suites are listed when ctest runs, as gtest_discover_tests' PRE_TEST mode
# does.
function(qd_add_suite_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WORKING_DIRECTORY;TIMEOUT" "")
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT "
set(exe [==[$<TARGET_FILE:${target}>]==])
set(listed 1)
if(EXISTS \"\${exe}\")
  execute_process(COMMAND \"\${exe}\" --gtest_list_tests
                  OUTPUT_VARIABLE out RESULT_VARIABLE listed TIMEOUT 60)
endif()
if(NOT listed EQUAL 0)
  add_test([==[${target}_NOT_LISTED]==] [==[${target}_NOT_LISTED]==])
  return()
endif()
string(REPLACE \"\\n\" \";\" lines \"\${out}\")
foreach(line IN LISTS lines)
  # A suite line starts in the first column; its cases are indented.
  if(line MATCHES \"^([^ ]+)\\\\.\")
    set(suite \"\${CMAKE_MATCH_1}\")
    add_test(\"\${suite}\" \"\${exe}\" \"--gtest_filter=\${suite}.*\")
    set_tests_properties(\"\${suite}\" PROPERTIES
      WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==] TIMEOUT ${arg_TIMEOUT})
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
