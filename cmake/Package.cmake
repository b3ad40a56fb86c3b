# The Debian package (cpack -G DEB in a build folder, or scripts/package.sh):
# the install rules' files plus what Debian asks of every package, a
# copyright file, a changelog and a manual page, compressed as dpkg expects.
if(NOT UNIX OR APPLE)
  return()
endif()

set(PN_PACKAGE_NAME pollen-note)
set(PN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${PN_PACKAGE_NAME})
set(PN_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(PN_PACKAGE_MAINTAINER "Pollen-Note developers <pollen-note@users.noreply.github.com>")

# The changelog and the manual page carry the project's version and the
# release's date (as in the metainfo); gzip -n leaves the time out, so the
# same sources give the same package.
find_program(PN_GZIP gzip REQUIRED)
set(PN_CHANGELOG_DATE "Sun, 20 Dec 2026 00:00:00 +0000")
set(PN_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${PN_PACKAGING}/changelog.in ${PN_GENERATED}/changelog @ONLY)
configure_file(${PN_PACKAGING}/pollen-note.1.in ${PN_GENERATED}/pollen-note.1 @ONLY)
foreach(file changelog pollen-note.1)
  execute_process(COMMAND ${PN_GZIP} -9nf ${PN_GENERATED}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${PN_PACKAGING}/copyright ${PN_GENERATED}/changelog.gz DESTINATION ${PN_DOC_DIR})
install(FILES ${PN_GENERATED}/pollen-note.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PN_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pollen-Note developers")
set(CPACK_PACKAGE_CONTACT ${PN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small memo pad with twenty pages in one window")
set(CPACK_PACKAGE_DESCRIPTION
    "Pollen-Note is a small memo program: twenty pages of free text in one
small window. Nine picture buttons and the keys F1 to F8 and Esc page
through the pages and open pop-up menus that type dates, times, text
blocks, stamps, calendar dates and text files into the page.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries through dpkg-shlibdeps; the Japanese font, the Wayland plugin and
# Qt's translations (Qt's own texts in the user's language) are loaded at run
# time, where dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
