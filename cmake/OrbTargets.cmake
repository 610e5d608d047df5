# orb_library(NAME SOURCES ... DEPS ...): one static library per folder of the layout.
function(orb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# orb_test(NAME [WINDOW] [COUNTS_ALLOCATIONS] SOURCES ... DEPS ...): a GoogleTest program
# registered with CTest.
# WINDOW: it opens GL windows. Mesa's drivers keep allocations until exit and are unloaded before
# the leak check runs, so their reports cannot be told apart or suppressed: the leak check is off
# for these programs (the address and undefined-behaviour checks stay on).
# COUNTS_ALLOCATIONS: it replaces the global operator new and delete to count allocations. Memory
# the sanitizer's own operator new gave a library before the replacement took over comes back
# through the replaced delete, which the sanitizer would call a mismatch.
function(orb_test name)
  cmake_parse_arguments(ARG "WINDOW;COUNTS_ALLOCATIONS;SLOW" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ORB_ASSETS_DIR="${ORB_ASSETS_DIR}")
  set(sanitizer "")
  if(ARG_WINDOW)
    list(APPEND sanitizer "detect_leaks=0")
  endif()
  if(ARG_COUNTS_ALLOCATIONS)
    list(APPEND sanitizer "alloc_dealloc_mismatch=0")
  endif()
  set(environment "")
  if(sanitizer)
    # One variable, so no list separator reaches the test properties.
    list(JOIN sanitizer ":" options)
    set(environment ENVIRONMENT "ASAN_OPTIONS=${options}")
  endif()
  # Slow programs play whole levels or the whole journey: they get more time, and the label
  # "slow" lets the sanitizer run leave them to the debug run and the optimised level check.
  set(timeout 300)
  set(labels "")
  if(ARG_SLOW)
    set(timeout 900)
    set(labels LABELS slow)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
                       PROPERTIES TIMEOUT ${timeout} ${labels} ${environment})
endfunction()
