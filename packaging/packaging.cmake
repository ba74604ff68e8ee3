# Vastrel as an installed desktop program: binary, manual page, desktop entry, icons, AppStream
# metainfo and the sample course, and a Debian package of all that made by CPack.
include(GNUInstallDirs)

set(VASTREL_HOMEPAGE "https://github.com/vastrel/vastrel"
    CACHE STRING "The project's public address, named in the metainfo and the package")
set(VASTREL_MAINTAINER "The Vastrel developers <vastrel@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
# The course folder under the data folder; the desktop entry starts the program in it.
set(VASTREL_COURSE_SUBDIR vastrel)

set(packaging_src ${CMAKE_CURRENT_LIST_DIR})
set(packaging_bin ${CMAKE_BINARY_DIR}/packaging)

include(${packaging_src}/hardening.cmake)
install(TARGETS vastrel)
install(TARGETS vastrel_page_writer LIBRARY DESTINATION ${VASTREL_PAGE_WRITER_DIR})
# CPack's strip leaves what dh_strip removes: the compiler's .comment and .note sections.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vastrel\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/HTML
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${VASTREL_COURSE_SUBDIR})

# Icons: the SVG, and PNGs drawn from it for the hicolor sizes.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${packaging_src}/icons/${VASTREL_APP_ID}.svg)
set(icon_pngs)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  set(png ${packaging_bin}/icons/${size}x${size}/${VASTREL_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_bin}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon_svg}
    DEPENDS ${icon_svg})
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vastrel_icons ALL DEPENDS ${icon_pngs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# A file of this folder gzipped into the build's by the target given, without name or time stamp
# so that the package is the same every build; the variable gzipped is set to where it goes.
find_program(GZIP gzip REQUIRED)
function(vastrel_gzipped name target gzipped)
  set(copy ${packaging_bin}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${packaging_src}/${name} ${copy}
    COMMAND ${GZIP} -9nf ${copy}
    DEPENDS ${packaging_src}/${name})
  add_custom_target(${target} ALL DEPENDS ${copy}.gz)
  set(${gzipped} ${copy}.gz PARENT_SCOPE)
endfunction()

vastrel_gzipped(vastrel.1 vastrel_manpage manpage)
install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(APP_ID ${VASTREL_APP_ID})
set(HOMEPAGE ${VASTREL_HOMEPAGE})
set(metainfo ${packaging_bin}/${VASTREL_APP_ID}.metainfo.xml)
configure_file(${packaging_src}/${VASTREL_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop entry names the course folder by its full path, so it is written when installing:
# `cmake --install --prefix` and CPack choose the prefix then, not when configuring.
install(CODE "
  set(datadir \"${CMAKE_INSTALL_DATADIR}\")
  if(NOT IS_ABSOLUTE \"\${datadir}\")
    set(datadir \"\${CMAKE_INSTALL_PREFIX}/\${datadir}\")
  endif()
  set(APP_ID ${VASTREL_APP_ID})
  set(COURSE_DIR \"\${datadir}/${VASTREL_COURSE_SUBDIR}\")
  # One staging file per destination, so that installs running side by side do not share one.
  string(MD5 staging \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${packaging_bin}/desktop-\${staging}/${VASTREL_APP_ID}.desktop\")
  configure_file(\"${packaging_src}/${VASTREL_APP_ID}.desktop.in\" \"\${entry}\" @ONLY)
  file(INSTALL DESTINATION \"\${datadir}/applications\" TYPE FILE FILES \"\${entry}\")
")

# What Debian asks of every package: the copyright and licence, the changelog, and the reasons for
# the tags lintian is told to leave out.
configure_file(${packaging_src}/copyright.in ${packaging_bin}/copyright @ONLY)
vastrel_gzipped(changelog vastrel_changelog changelog)
install(FILES ${packaging_bin}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${packaging_src}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vastrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vastrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vastrel developers")
set(CPACK_PACKAGE_CONTACT ${VASTREL_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${VASTREL_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for a course made of local HTML pages")
# At most 80 characters a line, as Debian asks, so that the lines show whole in a terminal.
set(CPACK_PACKAGE_DESCRIPTION
    "Vastrel shows a course written as a set of local HTML pages in a window\n"
    "filled by the course. It needs no network, has no settings and writes\n"
    "nothing. A sample course comes with it and opens when it is started from\n"
    "the desktop's menu; any other course opens from the command line, with\n"
    "Ctrl+O, or by dropping its folder on the launcher.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Installed with DESTDIR under the real prefix, so the desktop entry names /usr/share/vastrel
# rather than CPack's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

if(BUILD_TESTING)
  add_subdirectory(${packaging_src}/tests ${packaging_bin}/tests)
endif()
