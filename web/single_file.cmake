# Writes the single-file page: vexoskel.html (HTML) with the program's
# JavaScript (JS, linked with SINGLE_FILE, so the WebAssembly is inside it)
# in place of the script it would load, and the page told so.
#
# Usage: cmake -DHTML=page.html -DJS=program.js -DOUT=single.html -P single_file.cmake
file(READ ${HTML} page)
file(READ ${JS} program)
string(FIND "${program}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${JS} holds </script and cannot go inside a <script> element")
endif()
set(flag "const singleFile = false;")
set(loader "<!-- the program: vexoskel.js, or inside this file -->")
foreach(part flag loader)
  string(FIND "${page}" "${${part}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${HTML} lacks \"${${part}}\"")
  endif()
endforeach()
string(REPLACE "${flag}" "const singleFile = true;" page "${page}")
# Opened from a file it has no folder to install from or icon beside it,
# and its program is inside it: nothing to load ahead.
string(REGEX REPLACE "<!-- The program's files load[^>]*-->\n<link rel=\"preload\"[^\n]*\n<link rel=\"preload\"[^\n]*\n" "" page "${page}")
string(FIND "${page}" "<link rel=\"preload\"" preload)
if(NOT preload EQUAL -1)
  message(FATAL_ERROR "${HTML}: the preload links are not where this script takes them out")
endif()
string(REPLACE "<link rel=\"icon\" href=\"vexoskel.svg\" type=\"image/svg+xml\">\n" "" page "${page}")
string(REPLACE "<link rel=\"manifest\" href=\"vexoskel.webmanifest\">\n" "" page "${page}")
string(REPLACE "${loader}" "<script>\n${program}\n</script>" page "${page}")
file(WRITE ${OUT} "${page}")
