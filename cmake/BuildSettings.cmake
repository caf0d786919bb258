# The addresses the program is built for, shared by the page and the shell:
# the game service, the maker's web site and the messaging service that the
# results screen's share button opens. The defaults lie under a
# reserved documentation domain, so a default build talks to no one.
set(TESSMOOR_SERVICE_BASE "https://service.pelmora.example" CACHE STRING
    "Base address of the game service (scheme and host, optionally a port and path)")
set(TESSMOOR_MAKER_SITE "https://pelmora.example" CACHE STRING
    "Address of the maker's web site")
set(TESSMOOR_SHARE_ADDRESS "https://wa.me/" CACHE STRING
    "Share address of the messaging service; the message goes in its text query parameter")
foreach(setting TESSMOOR_SERVICE_BASE TESSMOOR_MAKER_SITE TESSMOOR_SHARE_ADDRESS)
  if(NOT ${setting} MATCHES "^https?://[^/?#\"\\\\ ]+[^\"\\\\ ]*$")
    message(FATAL_ERROR "${setting} must be an http or https address without quotes, backslashes or spaces: '${${setting}}'")
  endif()
endforeach()
# Signed self-updates of the desktop program: the public key that update
# packages must be signed with (the Base64 of a minisign public-key file; the
# maker's release key goes here, empty leaves the program unable to verify
# and so to install any update), and a switch for distribution packages,
# whose updates come from the package manager.
set(TESSMOOR_UPDATE_PUBLIC_KEY "" CACHE STRING
    "Base64 of the minisign public-key file that update packages are signed with")
option(TESSMOOR_SELF_UPDATE "Let the desktop program update itself (off for distribution packages)" ON)
if(NOT TESSMOOR_UPDATE_PUBLIC_KEY MATCHES "^[A-Za-z0-9+/=]*$")
  message(FATAL_ERROR "TESSMOOR_UPDATE_PUBLIC_KEY must be Base64 text")
endif()
if(TESSMOOR_SELF_UPDATE)
  set(TESSMOOR_SELF_UPDATE_VALUE true)
else()
  set(TESSMOOR_SELF_UPDATE_VALUE false)
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/build_settings.hpp.in" "${CMAKE_BINARY_DIR}/generated/build_settings.hpp" @ONLY)

add_library(tessmoor_build_settings INTERFACE)
target_include_directories(tessmoor_build_settings INTERFACE "${CMAKE_BINARY_DIR}/generated")

# The program's version, as the page, the shell and the updater show it.
configure_file("${CMAKE_CURRENT_LIST_DIR}/version.hpp.in" "${CMAKE_BINARY_DIR}/generated/version/version.hpp" @ONLY)
add_library(tessmoor_version INTERFACE)
target_include_directories(tessmoor_version INTERFACE "${CMAKE_BINARY_DIR}/generated/version")
