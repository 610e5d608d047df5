# orb_library(NAME SOURCES ... DEPS ...): one static library per folder of the layout.
function(orb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# orb_test(NAME [WINDOW] SOURCES ... DEPS ...): a GoogleTest program registered with CTest.
# WINDOW: it opens GL windows. Mesa's drivers keep allocations until exit and are unloaded before
# the leak check runs, so their reports cannot be told apart or suppressed: the leak check is off
# for these programs (the address and undefined-behaviour checks stay on).
function(orb_test name)
  cmake_parse_arguments(ARG "WINDOW" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ORB_ASSETS_DIR="${ORB_ASSETS_DIR}")
  set(environment "")
  if(ARG_WINDOW)
    set(environment ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
                       PROPERTIES TIMEOUT 300 ${environment})
endfunction()
