# The layering check (cmake/layering.cmake) run as a script on small trees
# written here: a formats/ file that includes a header of app/ (or of a
# sibling of model/ such as plot/) stops it, naming the file and the rule;
# formats/ on model/ and analysis/, and app/ on formats/, pass. The same
# trees are also configured as projects that include the check, as the
# top-level CMakeLists.txt does, so its configure-time use is tested too.
#   cmake -DLAYERING=cmake/layering.cmake -DWORK=DIR -P layering_test.cmake
if(NOT LAYERING OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DLAYERING=FILE -DWORK=DIR -P layering_test.cmake")
endif()

set(failures "")

# check(NAME EXPECT FILE TEXT [FILE TEXT]...): writes the files into a fresh
# tree, runs the check on it and compares: EXPECT is "pass", or the text the
# failing check must print.
function(check name expect)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args path text)
    file(WRITE ${root}/${path} "${text}\n")
  endwhile()
  file(WRITE ${root}/CMakeLists.txt
       "cmake_minimum_required(VERSION 3.25)\nproject(layering_tree NONE)\ninclude(${LAYERING})\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DVEXO_LAYERING_ROOT=${root} -P ${LAYERING}
                  RESULT_VARIABLE script_rc OUTPUT_VARIABLE script_out ERROR_VARIABLE script_err)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${root} -B ${root}/build
                  RESULT_VARIABLE configure_rc OUTPUT_VARIABLE configure_out ERROR_VARIABLE configure_err)
  foreach(mode script configure)
    set(rc ${${mode}_rc})
    set(out "${${mode}_out}${${mode}_err}")
    if(expect STREQUAL "pass")
      if(NOT rc EQUAL 0)
        string(APPEND failures "\n  ${name} (${mode}): expected to pass, failed:\n${out}")
      endif()
    elseif(rc EQUAL 0)
      string(APPEND failures "\n  ${name} (${mode}): expected to fail with '${expect}', passed")
    else()
      string(FIND "${out}" "${expect}" at)
      if(at EQUAL -1)
        string(APPEND failures "\n  ${name} (${mode}): failed without '${expect}':\n${out}")
      endif()
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check(formats_on_app
      "formats/bad_reader.cpp: #include \"app/options.h\" (formats/ may not depend on app/)"
      formats/bad_reader.cpp "#include \"model/state.h\"\n#include \"app/options.h\"")
check(formats_header_on_app
      "formats/bad_reader.h: #include \"app/glut_app.h\" (formats/ may not depend on app/)"
      formats/bad_reader.h "#pragma once\n#include \"app/glut_app.h\"")
check(formats_on_plot
      "formats/drawn.cpp: #include \"plot/scales.h\" (formats/ may not depend on plot/)"
      formats/drawn.cpp "#include \"plot/scales.h\"")
check(formats_on_stars
      "formats/sky.cpp: #include \"stars/opengl_stars.h\" (formats/ may not depend on stars/)"
      formats/sky.cpp "#include \"stars/opengl_stars.h\"")
check(model_on_formats
      "model/saved.cpp: #include \"formats/state_file.h\" (model/ may not depend on formats/)"
      model/saved.cpp "#include \"formats/state_file.h\"")
check(allowed pass
      formats/reader.cpp "#include \"formats/reader.h\"\n#include \"model/state.h\"\n#include \"analysis/analysis.h\""
      formats/reader.h "#pragma once\n#include \"model/state_patch.h\""
      app/shell.cpp "#include \"formats/reader.h\"\n#include \"stars/opengl_stars.h\"")

if(failures)
  message(FATAL_ERROR "The layering check did not do what it should:${failures}")
endif()
message(STATUS "The layering check: 6 trees as expected, as a script and configured")
