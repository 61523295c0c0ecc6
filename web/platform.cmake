# The browser build's stand-ins for the packages the desktop build finds
# (included by the top-level CMakeLists.txt under emcmake):
# - OpenGL::GL, OpenGL::GLU: Emscripten's legacy-GL emulation on WebGL 1,
#   with wide lines drawn as triangles (web/wide_lines_gl.cpp);
# - GLUT::GLUT: Emscripten's GLUT, with web/glut_compat_gl.cpp for what the
#   program needs of freeglut and OpenGL that it lacks, and web/include for
#   <GL/freeglut.h>;
# - nlohmann_json::nlohmann_json: the system's header-only JSON library, on
#   an include path of its own (the system's /usr/include would shadow
#   Emscripten's C library).
find_path(VEXO_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK ${VEXO_JSON_INCLUDE}/nlohmann ${CMAKE_BINARY_DIR}/web-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/web-include)

# Lines wider than one pixel are drawn as triangles (WebGL draws none):
# everything that draws sees web/include-gl's <GL/gl.h>, which routes a
# line draw through web/wide_lines_gl.cpp.
add_library(vexo_web_lines STATIC ${CMAKE_SOURCE_DIR}/web/wide_lines.cpp ${CMAKE_SOURCE_DIR}/web/wide_lines_gl.cpp)
target_include_directories(vexo_web_lines PRIVATE ${CMAKE_SOURCE_DIR})
add_library(OpenGL::GL INTERFACE IMPORTED)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_OPTIONS "-sLEGACY_GL_EMULATION=1"
                      INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/web/include-gl
                      INTERFACE_LINK_LIBRARIES vexo_web_lines)
add_library(OpenGL::GLU INTERFACE IMPORTED)

add_library(vexo_web_glut STATIC ${CMAKE_SOURCE_DIR}/web/glut_compat_gl.cpp)
target_include_directories(vexo_web_glut PUBLIC ${CMAKE_SOURCE_DIR}/web/include)
target_link_libraries(vexo_web_glut PUBLIC OpenGL::GL)
add_library(GLUT::GLUT ALIAS vexo_web_glut)

# C++ exceptions caught, as on the desktop: the state-file and lesson
# readers report a bad field by throwing to their top (formats/state_file.cpp),
# and Emscripten leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the page's own (in-memory) file system holds the run-time data
# folder: web/CMakeLists.txt packages data/lessons there, and dataDir()
# (formats/data_dir.h) names it in the browser build.
set(VEXO_WEB_DATA_DIR /data)
