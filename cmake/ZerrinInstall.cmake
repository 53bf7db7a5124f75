# What `cmake --install` and `cpack -G DEB` lay out: the executable, the program folder's
# template (copied into each user's $XDG_DATA_HOME/zerrin on the first start), the desktop entry,
# the icons, the AppStream data and the manual page made from `zerrin --help`.
include(GNUInstallDirs)

# The front end and the desktop program it execs for the window, side by side.
install(TARGETS zerrin zerrin-desktop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The HTTP and speech modules, opened on first use; the program looks for them in ../lib/zerrin/.
install(TARGETS zerrin_http zerrin_speech LIBRARY DESTINATION lib/zerrin)
# The template is what the build generates; anything a program run left in the build folder's
# control/ before programs kept their folder elsewhere (settings, caches, bookmarks) stays out.
install(DIRECTORY ${ZERRIN_PROGRAM_DIR}/control DESTINATION ${CMAKE_INSTALL_DATADIR}/zerrin
  PATTERN preSet.ini EXCLUDE PATTERN bookmark.txt EXCLUDE PATTERN TempUpdate.txt EXCLUDE
  PATTERN SearchCache EXCLUDE PATTERN "*.part*" EXCLUDE)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${packaging}/zerrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
  install(FILES ${ZERRIN_PROGRAM_DIR}/control/IMG/Icon/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zerrin.png)
endforeach()

set(ZERRIN_HOMEPAGE "https://zerrin.org/" CACHE STRING "The project's web address (AppStream homepage and screenshots)")
# The date of the release this version number names.
set(ZERRIN_RELEASE_DATE 2026-12-15)
configure_file(${packaging}/zerrin.metainfo.xml.in ${CMAKE_BINARY_DIR}/zerrin.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/zerrin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page is `zerrin --help` and `zerrin --version` as help2man lays them out, so it
# says what the program says.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(manpage ${CMAKE_BINARY_DIR}/zerrin.1)
  add_custom_command(OUTPUT ${manpage}
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section 1
            --name "read, edit, read aloud and publish Chinese novels" --output ${manpage} $<TARGET_FILE:zerrin>
    DEPENDS zerrin
    COMMENT "Writing the manual page from zerrin --help"
    VERBATIM)
  add_custom_target(manpage ALL DEPENDS ${manpage})
  install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man not found: no manual page (scripts/install-deps.sh installs it)")
endif()

# cpack -G DEB: zerrin_VERSION_amd64.deb. The libraries come from the binary (dpkg-shlibdeps);
# the fonts, the speech data and Qt's own translations are loaded at run time, so they are named here.
set(CPACK_PACKAGE_NAME zerrin)
set(CPACK_PACKAGE_VENDOR "Zerrin")
set(CPACK_PACKAGE_CONTACT "Zerrin maintainers <maintainers@zerrin.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Read, edit, read aloud and publish Chinese novels")
set(CPACK_PACKAGE_DESCRIPTION "Zerrin keeps a library of Chinese TXT novels split into chapters, \
reads them on a drawn page, edits them, reads them aloud, searches the library, exports HTML, \
pictures and GIFs, and publishes chapters to a blog.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZERRIN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-arphic-ukai, fonts-arphic-uming, fonts-lxgw-wenkai, fonts-dejavu-core, fonts-noto-cjk, espeak-ng-data, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, qt6-wayland")
set(CPACK_GENERATOR DEB)
include(CPack)
