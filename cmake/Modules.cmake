# Helpers that turn a folder of sources into a library or a test program, so adding a file never needs a
# CMake edit. Each module's sources are src/<module>/*.cpp; its public headers live under include/.

# Precompiled headers: the standard library, glm and fmt are parsed once per build instead of once per file,
# which is about a second of every file's compile. Each target reuses the header of robocity_pch (tests: of
# robocity_test_pch, with GoogleTest); they share its definitions, else the compiler warns and parses the headers
# as usual. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, to check that every file still includes
# what it uses.
set(ROBOCITY_PCH_HEADERS
    <algorithm> <any> <array> <chrono> <cmath> <cstddef> <cstdint> <deque> <filesystem> <functional> <limits>
    <map> <memory> <mutex> <optional> <random> <set> <string> <string_view> <tuple> <type_traits> <typeindex>
    <unordered_map> <utility> <variant> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h>)

# robocity_pch_owner(<target> <headers> LIBS <libs...>): the object library that builds one precompiled header.
function(robocity_pch_owner target headers)
  cmake_parse_arguments(P "" "" "LIBS" ${ARGN})
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${target}.cpp
       CONTENT "// Builds the precompiled header that the other targets reuse.\n")
  add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/${target}.cpp)
  target_link_libraries(${target} PRIVATE ${P_LIBS})
  target_compile_definitions(${target} PRIVATE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# robocity_precompiled(<target>): the target's files start from the shared precompiled header.
function(robocity_precompiled target)
  if(NOT TARGET robocity_pch)
    robocity_pch_owner(robocity_pch "${ROBOCITY_PCH_HEADERS}" LIBS glm::glm fmt::fmt)
  endif()
  target_precompile_headers(${target} REUSE_FROM robocity_pch)
endfunction()

# robocity_test_precompiled(<target>): the same with GoogleTest, for the test programs.
function(robocity_test_precompiled target)
  if(NOT TARGET robocity_test_pch)
    robocity_pch_owner(robocity_test_pch "${ROBOCITY_PCH_HEADERS};<gtest/gtest.h>"
                       LIBS glm::glm fmt::fmt GTest::gtest)
  endif()
  target_precompile_headers(${target} REUSE_FROM robocity_test_pch)
endfunction()

# robocity_module(<target> <source-dir> [DEPS <targets...>] [PRIVATE <targets...>])
# A static library of every .cpp below <source-dir> (an empty folder gives an interface library).
function(robocity_module target srcdir)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE;INCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${srcdir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE})
    robocity_precompiled(${target})
    if(M_INCLUDE)
      target_include_directories(${target} PUBLIC ${M_INCLUDE})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
    if(M_INCLUDE)
      target_include_directories(${target} INTERFACE ${M_INCLUDE})
    endif()
  endif()
endfunction()

# robocity_tests(<name> <dir> <label> [EXCLUDE <subdirs...>] LIBS <libs...>)
# One GoogleTest program of every *_test.cpp below <dir> (but the excluded subfolders); each test case becomes
# a ctest test with <label>.
function(robocity_tests name dir label)
  cmake_parse_arguments(T "" "" "EXCLUDE;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  foreach(ex ${T_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} robocity_test_support GTest::gtest_main GTest::gmock)
  robocity_test_precompiled(${name})
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${label}
               ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null"
    DISCOVERY_TIMEOUT 60)
endfunction()
