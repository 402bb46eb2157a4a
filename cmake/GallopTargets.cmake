# Shared compile settings and the helpers that every folder uses.

add_library(gallop_settings INTERFACE)
target_compile_options(gallop_settings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wconversion -Wsign-conversion -Wdouble-promotion -Wformat=2
  -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(gallop_settings INTERFACE -Wmisleading-indentation -Wduplicated-cond
    -Wlogical-op -Wuseless-cast)
endif()
if(GALLOP_SANITIZE)
  target_compile_options(gallop_settings INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(gallop_settings INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(gallop_settings INTERFACE ${PROJECT_SOURCE_DIR})

# Adds each listed subfolder that has a CMakeLists.txt.
function(gallop_optional_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# gallop_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(gallop_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC gallop_settings ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# gallop_test(NAME SOURCES ... LIBS ...): one GoogleTest executable, each test case its own CTest test.
# Parameterised cases are named by their suite's name generator, never by a dump of the parameter's
# bytes (which holds pointers and changes from run to run).
# SERIAL: its tests run alone, for the few whose real-time pictures a loaded machine would upset.
function(gallop_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gallop_settings ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "GALLOP_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp" RUN_SERIAL ${serial})
endfunction()

# gallop_bench(NAME SOURCES ... LIBS ...)
function(gallop_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gallop_settings ${ARG_LIBS} benchmark::benchmark_main)
endfunction()
