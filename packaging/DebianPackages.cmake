# Two Debian packages from one release build, made by `cpack -G DEB`
# (scripts/package.sh): "tessmoor" from the component "game" and
# "tessmoor-serve" from the component "service". Their version is the
# project's; their dependencies are computed from the programs by
# dpkg-shlibdeps. A package for a distribution leaves updates to the
# package manager: configure it with -DTESSMOOR_SELF_UPDATE=OFF.
string(REGEX REPLACE "^https?://([^/:]+).*$" "\\1" maker_host "${TESSMOOR_MAKER_SITE}")
set(TESSMOOR_PACKAGE_MAINTAINER "pelmora <tessmoor@${maker_host}>" CACHE STRING
    "Maintainer field of the Debian packages: a name and an email address")

# Debian's changelog of a package built outside Debian: one entry, this
# release's, in each package's documentation folder.
execute_process(COMMAND date --utc --rfc-email --date "${TESSMOOR_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog")
configure_file(changelog.in "${changelog}" @ONLY)
add_custom_command(
  OUTPUT "${changelog}.gz"
  COMMAND gzip -9 --no-name --force --keep "${changelog}"
  DEPENDS "${changelog}"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS "${changelog}.gz")
install(FILES "${changelog}.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessmoor" COMPONENT game)
install(FILES "${changelog}.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tessmoor-serve" COMPONENT service)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessmoor)
set(CPACK_PACKAGE_VENDOR pelmora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game service)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSMOOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSMOOR_MAKER_SITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME tessmoor)
set(CPACK_DEBIAN_GAME_DESCRIPTION
    "mahjong solitaire where every board can be cleared
Remove matching pairs of free tiles from layered boards until the board is
empty: 60 levels in five chapters over ten board layouts, a daily puzzle
that is the same for every player on a calendar day, hints, shuffles that
keep the board clearable, unlimited undo, up to three stars per level and
five tile-and-table themes. Seasons, a daily gift and looks for the tiles,
the table and the falling effects come from the pelmora game service.
.
This package leaves updates to the package manager.")

set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME tessmoor-serve)
set(CPACK_DEBIAN_SERVICE_PACKAGE_SECTION net)
if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tessmoor-serve.service")
  # systemd learns of the unit and stops the service on removal.
  set(scripts "${CMAKE_CURRENT_SOURCE_DIR}/debian/tessmoor-serve")
  set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_EXTRA "${scripts}/postinst;${scripts}/prerm;${scripts}/postrm")
endif()
set(CPACK_DEBIAN_SERVICE_DESCRIPTION
    "game service and browser build of the tessmoor mahjong solitaire
tessmoor-serve serves the game's page to browsers and the game service the
game talks to: the season calendar, the synchronisation of player keys,
the daily hello and the desktop program's signed updates, over HTTP or
HTTPS, with its accounts in SQLite or PostgreSQL. A systemd unit runs it
as a service.
.
tessmoor-cli looks into the game's deals, levels, daily puzzles and season
calendar, and answers in JSON.")

include(CPack)
