# The layering of the source folders, checked at configure time so that a
# wrong include fails the build before anything compiles:
#   app -> formats, input, plot, slate, overlay, stars -> model -> theorems -> analysis
# A folder's files may include headers of the folders listed for it (and
# their own); tests/, bench/ and tools/ may include anything but app/'s
# shell. Files that call OpenGL or GLUT (they include a <GL/...> header) end
# in _gl.cpp, except the star renderer stars/opengl_stars.cpp, whose name
# says so already.
#
# The top-level CMakeLists.txt includes it for the source tree; it also runs
# as a script on any tree laid out the same way (tests/scripts/layering_test.cmake):
#   cmake -DVEXO_LAYERING_ROOT=DIR -P cmake/layering.cmake
if(NOT DEFINED VEXO_LAYERING_ROOT)
  set(VEXO_LAYERING_ROOT ${CMAKE_SOURCE_DIR})
endif()
set(vexo_layering_depends CONFIGURE_DEPENDS)  # a new file configures again, and is checked
if(CMAKE_SCRIPT_MODE_FILE)
  set(vexo_layering_depends "")  # no build to configure again
endif()
set(vexo_layers
  "analysis|analysis"
  "theorems|theorems analysis"
  "model|model theorems analysis"
  "input|input model theorems analysis"
  "plot|plot model theorems analysis"
  "slate|slate model theorems analysis"
  "overlay|overlay model theorems analysis"
  "stars|stars model theorems analysis"
  "formats|formats model theorems analysis"
  "app|app formats input plot slate overlay stars model theorems analysis")

set(vexo_layering_errors "")
foreach(layer ${vexo_layers})
  string(REPLACE "|" ";" parts "${layer}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  file(GLOB files ${vexo_layering_depends} ${VEXO_LAYERING_ROOT}/${folder}/*.h ${VEXO_LAYERING_ROOT}/${folder}/*.cpp
       ${VEXO_LAYERING_ROOT}/${folder}/*.in)
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^#include [\"<]")
    get_filename_component(name ${f} NAME)
    foreach(line ${includes})
      if(line MATCHES "^#include \"([a-z_]+)/")
        set(target ${CMAKE_MATCH_1})
        list(FIND allowed ${target} at)
        if(at EQUAL -1)
          string(APPEND vexo_layering_errors "\n  ${folder}/${name}: ${line} (${folder}/ may not depend on ${target}/)")
        endif()
      endif()
      if(line MATCHES "^#include <GL/" AND NOT name MATCHES "_gl\\.cpp$" AND NOT name STREQUAL "opengl_stars.cpp"
         AND NOT name MATCHES "\\.h$")
        string(APPEND vexo_layering_errors "\n  ${folder}/${name}: calls GL, so its name ends in _gl.cpp")
      endif()
    endforeach()
  endforeach()
endforeach()
if(vexo_layering_errors)
  message(FATAL_ERROR "Includes that break the layering:${vexo_layering_errors}")
endif()
