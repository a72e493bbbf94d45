# Helpers that turn a folder of sources into a library or a test program, so adding a file never needs a
# CMake edit. Each module's sources are src/<module>/*.cpp; its public headers live under include/.

# robocity_module(<target> <source-dir> [DEPS <targets...>] [PRIVATE <targets...>])
# A static library of every .cpp below <source-dir> (an empty folder gives an interface library).
function(robocity_module target srcdir)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE;INCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${srcdir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE})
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
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${label}
               ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null"
    DISCOVERY_TIMEOUT 60)
endfunction()
