# cmake --install: the program, its menu entry, its icons and its AppStream
# metainfo. The metainfo in ../share/metainfo/ beside the program's folder is
# how the program knows it runs from its installed place, where it keeps its
# settings in the user's data folder (platform::SettingsDir).
include(GNUInstallDirs)

set(PN_DESKTOP ${PROJECT_SOURCE_DIR}/src/resources/desktop)
set(PN_ICONS ${PROJECT_SOURCE_DIR}/src/resources/icon)

install(TARGETS pollen-note RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PN_DESKTOP}/org.pollen_note.PollenNote.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PN_DESKTOP}/org.pollen_note.PollenNote.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PN_ICONS}/pollen-note-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME pollen-note.png)
endforeach()
# Screens at 200 %: each size drawn at twice its pixels.
foreach(size 16 32 64 128)
  math(EXPR doubled "${size} * 2")
  install(FILES ${PN_ICONS}/pollen-note-${doubled}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}@2/apps
          RENAME pollen-note.png)
endforeach()
install(FILES ${PN_ICONS}/pollen-note.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
