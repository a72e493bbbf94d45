# OpenGL ES 3.0 checks of the renderer, included from tests/CMakeLists.txt.
#
# gles3_header_check: the renderer, the debug overlay and its GL backend compiled against the OpenGL ES 3.0
# header instead of libepoxy (objects only, nothing links them). A GL function or constant that only desktop
# OpenGL has fails this build, so the ES path cannot lose what it calls.
set(RENDER_SRC ${PROJECT_SOURCE_DIR}/engine/src/render)
add_library(gles3_header_check OBJECT ${RENDER_SRC}/gl_renderer.cpp ${RENDER_SRC}/debug_overlay_gl.cpp
                                      ${RENDER_SRC}/imgui_backend/imgui_impl_opengl3.cpp)
target_compile_definitions(gles3_header_check PRIVATE ROBOCITY_GLES3_HEADER_CHECK)
target_link_libraries(gles3_header_check PRIVATE engine_core engine_io PkgConfig::STB PkgConfig::IMGUI SDL2::SDL2)

# picture_compare: how far two PNGs are apart, and whether they count as the same picture.
add_executable(picture_compare ${CMAKE_CURRENT_LIST_DIR}/picture_compare_main.cpp)
target_include_directories(picture_compare PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(picture_compare PRIVATE PkgConfig::STB)

# The GamePlay frame on OpenGL ES 3.0 against the core-profile one, through the game itself.
if(TARGET robocity)
  add_test(NAME GlesGamePlayMatchesCore
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/gles_matches_core.sh $<TARGET_FILE:robocity>
                   $<TARGET_FILE:picture_compare> ${CMAKE_CURRENT_BINARY_DIR}/gles_matches_core)
  set_tests_properties(GlesGamePlayMatchesCore PROPERTIES LABELS render
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null" TIMEOUT 300
                       SKIP_RETURN_CODE 77)
endif()

# The window test asks SDL for the GL version of the context it got.
if(TARGET test_engine_platform)
  target_link_libraries(test_engine_platform PRIVATE SDL2::SDL2)
endif()
