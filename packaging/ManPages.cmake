# The programs' manual pages: written in roff under man/, given the version
# and release date when the build is configured, compressed as Debian keeps
# them, and installed with each program's component.
set(man_pages
  # page in man/, section, component
  tessmoor 6 game
  tessmoor-serve 1 service
  tessmoor-cli 1 service)

set(MAN_PAGES)
set(compressed_pages)
while(man_pages)
  list(POP_FRONT man_pages name section component)
  set(page "${CMAKE_CURRENT_BINARY_DIR}/man/${name}.${section}")
  configure_file("man/${name}.${section}.in" "${page}" @ONLY)
  list(APPEND MAN_PAGES "${page}")
  add_custom_command(
    OUTPUT "${page}.gz"
    COMMAND gzip -9 --no-name --force --keep "${page}"
    DEPENDS "${page}"
    COMMENT "Compressing the manual page ${name}(${section})"
    VERBATIM)
  list(APPEND compressed_pages "${page}.gz")
  install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}" COMPONENT ${component})
endwhile()
set(MAN_PAGES "${MAN_PAGES}" PARENT_SCOPE)
add_custom_target(man_pages ALL DEPENDS ${compressed_pages})
