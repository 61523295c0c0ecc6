# Installing the program: `cmake --install build --prefix P` puts
#   P/bin/vexoskel                                        the program
#   P/share/vexoskel/                                     its run-time data (lessons/ when there are any)
#   P/share/applications/org.vexoskel.vexoskel.desktop    the menu entry, starting P/bin/vexoskel
#   P/share/icons/hicolor/scalable/apps/org.vexoskel.vexoskel.svg
#   P/share/metainfo/org.vexoskel.vexoskel.metainfo.xml   the software-centre description
# The folders are fixed, not taken from GNUInstallDirs: the program finds its
# data as ../share/vexoskel from its own folder (formats/data_dir.cpp).
if(NOT TARGET vexoskel)
  return()  # GL-free builds have no program to install
endif()

set(vexo_app_id org.vexoskel.vexoskel)
set(VEXO_HOMEPAGE_URL "https://vexoskel.example.org/" CACHE STRING "Home page named in the AppStream file")
set(VEXO_SCREENSHOT_URL "https://vexoskel.example.org/docs/screenshot.png" CACHE STRING
    "Where the AppStream file finds docs/screenshot.png on the web")

install(TARGETS vexoskel RUNTIME DESTINATION bin)
install(DIRECTORY DESTINATION share/vexoskel)  # present even with no data, so the program looks there
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/lessons DESTINATION share/vexoskel OPTIONAL)

install(FILES ${CMAKE_SOURCE_DIR}/desktop/${vexo_app_id}.svg DESTINATION share/icons/hicolor/scalable/apps)

configure_file(${CMAKE_SOURCE_DIR}/desktop/${vexo_app_id}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${vexo_app_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${vexo_app_id}.metainfo.xml DESTINATION share/metainfo)

# The menu entry is written when installing, because only then is the prefix
# known (`--prefix` overrides the configured one). Its Exec names the
# installed program by its full path, so the entry works whatever the prefix.
install(CODE "set(vexo_desktop_in \"${CMAKE_SOURCE_DIR}/desktop/${vexo_app_id}.desktop.in\")
set(vexo_desktop_out \"${CMAKE_BINARY_DIR}/desktop/${vexo_app_id}.desktop\")")
install(CODE [[
  get_filename_component(vexo_exe "${CMAKE_INSTALL_PREFIX}/bin/vexoskel" ABSOLUTE)
  if(vexo_exe MATCHES "[\n\r\t]")
    message(FATAL_ERROR "a menu entry cannot name a program whose path holds a line break or tab: ${vexo_exe}")
  endif()
  # Quoted as a desktop entry's Exec wants: \ " ` $ escaped inside the quotes,
  # then every backslash doubled (the value is itself an escaped string), and
  # % doubled (a lone % starts a field code).
  string(REPLACE "\\" "\\\\" vexo_exe "${vexo_exe}")
  string(REPLACE "\"" "\\\"" vexo_exe "${vexo_exe}")
  string(REPLACE "`" "\\`" vexo_exe "${vexo_exe}")
  string(REPLACE "$" "\\$" vexo_exe "${vexo_exe}")
  string(REPLACE "\\" "\\\\" vexo_exe "${vexo_exe}")
  string(REPLACE "%" "%%" vexo_exe "${vexo_exe}")
  set(VEXO_DESKTOP_EXEC "\"${vexo_exe}\"")
  configure_file("${vexo_desktop_in}" "${vexo_desktop_out}" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${vexo_desktop_out}")
]])
