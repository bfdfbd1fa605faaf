# Compiler settings shared by every target of the project.
add_library(vornak_options INTERFACE)
# -Wshadow: a parameter named as a member (the player's own side and the
# side a search step moves for) read as the other one. -Wconversion: the
# search and the binary reader narrow numbers a lot; every narrowing is
# written out.
target_compile_options(vornak_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
if(VORNAK_WERROR)
  target_compile_options(vornak_options INTERFACE -Werror)
endif()
target_include_directories(vornak_options INTERFACE ${PROJECT_SOURCE_DIR})

# The version every program shows: #include "vornak/version.h".
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${PROJECT_BINARY_DIR}/generated/vornak/version.h @ONLY)
add_library(vornak_version INTERFACE)
target_include_directories(vornak_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

if(VORNAK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# vornak_add_test(NAME sources... LIBS libs...)
# One test binary per call, run by ctest headless.
function(vornak_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vornak_options ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VORNAK_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TIMEOUT 600)
endfunction()

# vornak_add_bench(NAME sources... LIBS libs...)
function(vornak_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vornak_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
