# Installs the build into a scratch prefix and checks that the desktop finds
# the program's icon at every size of its icon group, each a PNG of that size,
# and its desktop entry, metainfo and manual page.
# Run with -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(icons "${PREFIX}/share/icons/hicolor")
foreach(size 16 24 32 48 64 128 192 256 512)
  set(icon "${icons}/${size}x${size}/apps/com.pelmora.tessmoor.png")
  if(NOT EXISTS "${icon}")
    message(FATAL_ERROR "missing icon: ${icon}")
  endif()
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  file(READ "${icon}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width_hex)
  string(SUBSTRING "${header}" 8 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is ${width}x${height}, not ${size}x${size}")
  endif()
endforeach()
foreach(file share/icons/hicolor/scalable/apps/com.pelmora.tessmoor.svg share/applications/com.pelmora.tessmoor.desktop
             share/metainfo/com.pelmora.tessmoor.metainfo.xml share/man/man6/tessmoor.6.gz bin/tessmoor)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "missing ${file}")
  endif()
endforeach()
