# The Debian package: `cpack -G DEB` in a release build makes
# pathedit_<version>_<arch>.deb with the program installed under /usr.
include(GNUInstallDirs)

# Debian's documentation files for every binary package.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/pathedit)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog_gz}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(pathedit_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog_gz} DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pathedit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A placeholder until the project has an address of its own; keep the changelog's in step.
set(PATHEDIT_MAINTAINER "pathedit developers <pathedit@example.org>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${PATHEDIT_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the outline points of text")
# CPack puts the summary line in front of this and indents every line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Path Data Editor turns a text, by default TOLVAN set in Arial Black at 100
points, into its glyph outline (move-to, line-to and cubic Bezier points) and
shows it filled and stroked. Any text in any installed font can be drawn,
shaped as the desktop shows it. In edit mode every point gets a handle that
can be dragged with the mouse to reshape the letters. Points can be selected
and moved together, deleted and inserted, segments made lines or curves, and
overlapping figures united with their curves kept; the view zooms, pans and
fits; every change can be undone.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from what the program links; the rest is loaded at run time: the
# caption font, the heavy fallback face, and Qt's Wayland platform plug-in
# (the X11 one comes with libqt6gui6).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-inter, qt6-wayland")
# Qt's own dialog buttons and messages in the user's language; ours are built in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
