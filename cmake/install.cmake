# Installation and the Debian package. `cmake --install` puts the program, its resource
# archive, the desktop entry, the icon in every size and the AppStream metainfo where desktops
# and software centres look for them (GNU install folders); `cpack -G DEB` packs the same files.
include(GNUInstallDirs)

set(TESSALINE_APP_ID io.github.tessaline.Tessaline)
set(TESSALINE_RESOURCE_ARCHIVE ${CMAKE_SOURCE_DIR}/minecraft_vanilla.zip CACHE FILEPATH
    "Resource archive installed with the program; left out when the file is missing")
set(TESSALINE_PACKAGE_MAINTAINER "Tessaline developers <tessaline@example.org>" CACHE STRING
    "Maintainer named in the Debian package")

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(tessaline_icon_sizes 16 32 48 64 128 256)

if(TARGET tessaline)
  install(TARGETS tessaline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The program looks for it in ../share/tessaline/ from its own folder, so any prefix works.
  # Whether the archive is there is decided when installing, not when configuring: the run and
  # package scripts build it after the first configure.
  install(FILES ${TESSALINE_RESOURCE_ARCHIVE} DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaline
          RENAME minecraft_vanilla.zip OPTIONAL)
  install(FILES ${packaging}/${TESSALINE_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging}/${TESSALINE_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${packaging}/icons/${TESSALINE_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # Debian keeps every package's licence under /usr/share/doc/<package>/copyright.
  install(FILES ${packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessaline)
  foreach(size IN LISTS tessaline_icon_sizes)
    install(FILES ${packaging}/icons/${size}x${size}/${TESSALINE_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()

# The Debian package. Its library dependencies are read from the program by dpkg-shlibdeps, so
# they follow whatever the build links. The icon cache and the desktop database are refreshed
# by the triggers of hicolor-icon-theme and desktop-file-utils; the package needs no scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessaline developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Minecraft recipes and datapacks")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessaline is a desktop editor for Minecraft (Java Edition) recipes. Items are
picked from a browser and placed with the mouse into a crafting grid, a result
slot and a trigger-item slot; shaped, shapeless and smelting recipes are kept in
a library that is saved as a datapack zip the game loads. Single recipe JSON
files can be imported and exported, and the game's own recipes can be shown,
replaced or imported.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A RelWithDebInfo program carries its debug information; the package leaves it out.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TESSALINE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
