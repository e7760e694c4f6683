# Desktop integration (desktop entry, icons, AppStream metainfo), the manual page, the Debian
# changelog and copyright, and the Debian package. The executable's own install rule is in
# src/app/CMakeLists.txt; MERIDOLA_APP_ID is set in the top-level CMakeLists.txt.
include(GNUInstallDirs)

set(MERIDOLA_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(FILES ${MERIDOLA_DATA_DIR}/${MERIDOLA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MERIDOLA_DATA_DIR}/${MERIDOLA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MERIDOLA_DATA_DIR}/icons/${MERIDOLA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${MERIDOLA_DATA_DIR}/icons/${size}x${size}/${MERIDOLA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the Debian changelog are installed compressed as Debian wants them:
# gzip -9 without the name and time stamp (-n), so that the package is reproducible.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(MERIDOLA_GZIPPED "")
foreach(pair "meridola.1;meridola.1" "debian/changelog;changelog.Debian")
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${target}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${MERIDOLA_DATA_DIR}/${source} ${PROJECT_BINARY_DIR}/${target}
        COMMAND ${GZIP_PROGRAM} -9nf ${PROJECT_BINARY_DIR}/${target}
        DEPENDS ${MERIDOLA_DATA_DIR}/${source} VERBATIM)
    list(APPEND MERIDOLA_GZIPPED ${PROJECT_BINARY_DIR}/${target}.gz)
endforeach()
add_custom_target(meridola_docs ALL DEPENDS ${MERIDOLA_GZIPPED})
add_dependencies(meridola meridola_docs)
install(FILES ${PROJECT_BINARY_DIR}/meridola.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/changelog.Debian.gz ${MERIDOLA_DATA_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/meridola)
install(FILES ${MERIDOLA_DATA_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME meridola)

# cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME meridola)
set(CPACK_PACKAGE_VENDOR "The Meridola developers")
set(CPACK_PACKAGE_CONTACT "The Meridola developers <developers@meridola.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://meridola.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "time in words over a month calendar")
set(CPACK_PACKAGE_DESCRIPTION
    "Meridola tells the time in words instead of digits, in a strip above a month
calendar: \"Struth! It's about a quarter past ten.\" The greeting and the
approximating words are drawn at random from short word lists that the user
can edit.

The calendar shows any month from the year 100 to 9999 and gives facts about a
day or a year on a double-click. The program can show a digital clock, stay on
top of other windows, append its message to the title bar of the active window
while it is minimised (X11 only) and set the system date and time.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    set(CPACK_STRIP_FILES ON)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision: the package of upstream version 1.2.0 is 1.2.0-1, with its changelog in
# changelog.Debian.gz (data/debian/changelog; its first line must give the same version).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; Qt draws its text with DejaVu when the desktop has
# no other font, and nothing links against the font, so it is named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libglib2.0-0 holds GIO, which the program loads itself (so shlibdeps cannot see it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libglib2.0-0")
# Qt's Wayland platform, for a Wayland session without XWayland (where there is XWayland the
# program runs on X11).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
