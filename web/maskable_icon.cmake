# Writes the maskable icon's picture: the icon (SVG) drawn at 72 % of the
# size in the middle of a square of its own background colour (the fill of
# its first rect), so that whatever shape a launcher cuts it to (at least
# the circle of 80 % of the size, which every launcher keeps) shows the
# whole drawing on a full background.
#
# Usage: cmake -DSVG=icon.svg -DOUT=maskable.svg -P maskable_icon.cmake
file(READ ${SVG} icon)
if(NOT icon MATCHES "<rect[^>]* fill=\"(#[0-9a-fA-F]+)\"")
  message(FATAL_ERROR "${SVG}: no rect with a fill colour to take the background from")
endif()
set(background ${CMAKE_MATCH_1})
if(NOT icon MATCHES "<svg[^>]* (viewBox=\"[^\"]*\")")
  message(FATAL_ERROR "${SVG}: its svg element has no viewBox")
endif()
set(view_box ${CMAKE_MATCH_1})
# What the icon draws: the svg element's contents.
string(REGEX REPLACE "^.*<svg[^>]*>" "" drawing "${icon}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" drawing "${drawing}")
file(WRITE ${OUT} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">
<rect width=\"512\" height=\"512\" fill=\"${background}\"/>
<svg x=\"71.68\" y=\"71.68\" width=\"368.64\" height=\"368.64\" ${view_box}>${drawing}</svg>
</svg>
")
