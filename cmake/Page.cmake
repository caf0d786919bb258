# The page: its program is built to WebAssembly by a nested Emscripten build,
# then packed with the page's files into the asset table that the programs
# serving the page compile in.
include(ExternalProject)
find_program(EMCMAKE emcmake REQUIRED)
cmake_host_system_information(RESULT build_jobs QUERY NUMBER_OF_LOGICAL_CORES)

# TESSMOOR_PAGE_FROM names the page build of another build folder of these
# sources (its page-wasm), taken as it is instead of building the same
# WebAssembly again: the package test's release build takes the test build's.
set(TESSMOOR_PAGE_FROM "" CACHE PATH "A page-wasm folder already built from these sources, to use instead of building one")
if(TESSMOOR_PAGE_FROM)
  set(page_build "${TESSMOOR_PAGE_FROM}")
else()
  set(page_build "${CMAKE_BINARY_DIR}/page-wasm")
endif()
set(PAGE_SCRIPT "${page_build}/src/app/index.js")
set(PAGE_WASM "${page_build}/src/app/index.wasm")
set(DEAL_FINGERPRINT_JS "${page_build}/tests/wasm/deal-fingerprint.js")
# The page's optimisation level, for its compiler and its linker (which runs
# wasm-opt at the same level).
set(TESSMOOR_PAGE_OPTIMISATION "-O3" CACHE STRING "Optimisation level of the page's WebAssembly (-O3, -Os, -Oz ...)")
if(NOT TESSMOOR_PAGE_OPTIMISATION MATCHES "^-O[0-3sz]$")
  message(FATAL_ERROR "TESSMOOR_PAGE_OPTIMISATION must be one of -O0 to -O3, -Os or -Oz: '${TESSMOOR_PAGE_OPTIMISATION}'")
endif()
# The nested build runs its own jobs, apart from the outer make's job server.
set(emscripten_env ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS NODE_PATH=/usr/share/nodejs)

if(TESSMOOR_PAGE_FROM)
  add_custom_target(page_wasm)
else()
  ExternalProject_Add(page_wasm
    SOURCE_DIR "${CMAKE_SOURCE_DIR}"
    BINARY_DIR "${page_build}"
    CONFIGURE_COMMAND ${emscripten_env} ${EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
                      -DCMAKE_BUILD_TYPE=Release
                      "-DCMAKE_CXX_FLAGS_RELEASE=${TESSMOOR_PAGE_OPTIMISATION} -DNDEBUG"
                      -DTESSMOOR_SERVICE_BASE=${TESSMOOR_SERVICE_BASE}
                      -DTESSMOOR_MAKER_SITE=${TESSMOOR_MAKER_SITE}
                      -DTESSMOOR_SHARE_ADDRESS=${TESSMOOR_SHARE_ADDRESS}
                      -DTESSMOOR_WARNINGS_AS_ERRORS=${TESSMOOR_WARNINGS_AS_ERRORS}
    BUILD_COMMAND ${emscripten_env} ${CMAKE_COMMAND} --build <BINARY_DIR> -j${build_jobs}
                  --target tessmoor-page deal-fingerprint
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${PAGE_SCRIPT}" "${PAGE_WASM}" "${DEAL_FINGERPRINT_JS}")
endif()

set(fonts "${CMAKE_SOURCE_DIR}/node_modules/@fontsource/fredoka/files")
if(NOT EXISTS "${fonts}")
  message(FATAL_ERROR "The page's fonts are missing: run scripts/bootstrap.sh (npm install) first.")
endif()

set(page "${CMAKE_SOURCE_DIR}/page")
# The offline worker names its store after the program's version.
set(offline_worker "${CMAKE_BINARY_DIR}/generated/page/sw.js")
configure_file("${page}/sw.js" "${offline_worker}" @ONLY)
# Served path, source file; a leading "--hash" serves the file under a
# content-hashed name.
set(page_entries
  /index.html=${page}/index.html
  --hash /assets/program_download.js=${page}/assets/program_download.js
  --hash /assets/index.js=${PAGE_SCRIPT}
  --hash /assets/index.wasm=${PAGE_WASM}
  --hash /assets/index.css=${page}/assets/index.css
  --hash /assets/updater.js=${page}/assets/updater.js
  --hash /assets/fredoka-latin-600-normal.woff2=${fonts}/fredoka-latin-600-normal.woff2
  --hash /assets/fredoka-latin-600-normal.woff=${fonts}/fredoka-latin-600-normal.woff
  --hash /assets/fredoka-latin-700-normal.woff2=${fonts}/fredoka-latin-700-normal.woff2
  --hash /assets/fredoka-latin-700-normal.woff=${fonts}/fredoka-latin-700-normal.woff
  /favicon.svg=${page}/favicon.svg
  /pelmora-mark.svg=${page}/pelmora-mark.svg
  /icon-192.png=${page}/icon-192.png
  /icon-512.png=${page}/icon-512.png
  /manifest.webmanifest=${page}/manifest.webmanifest
  /sw.js=${offline_worker})

set(page_sources)
foreach(entry IN LISTS page_entries)
  if(entry MATCHES "=(.*)$")
    list(APPEND page_sources "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(asset_table "${CMAKE_BINARY_DIR}/generated/page_assets.cpp")
add_custom_command(
  OUTPUT "${asset_table}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND pack-assets "${asset_table}" ${page_entries}
  DEPENDS pack-assets page_wasm ${page_sources}
  COMMENT "Packing the page"
  VERBATIM)

add_library(tessmoor_page_assets STATIC "${asset_table}")
target_include_directories(tessmoor_page_assets PUBLIC "${CMAKE_SOURCE_DIR}/src")
