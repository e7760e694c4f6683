# Desktop integration (desktop entry, icons, AppStream metainfo), the manual page, the Debian
# changelog and copyright, and the Debian package made with CPack. The executable's own install
# rule is in src/app/CMakeLists.txt; MERIDOLA_APP_ID is set in the top-level CMakeLists.txt.
# The Debian files live in debian/, which is also the source package's (dpkg-buildpackage,
# scripts/deb): the changelog gives the package's version, and the description and the
# maintainer are read from debian/control, so that both packages say the same.
include(GNUInstallDirs)

set(MERIDOLA_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(MERIDOLA_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/debian)
# debhelper installs the changelog and the copyright file itself, in the
# source package's build (debian/rules turns this off).
option(MERIDOLA_DEBIAN_FILES "Install the Debian changelog and copyright" ON)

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
set(MERIDOLA_COMPRESSED "${MERIDOLA_DATA_DIR}/meridola.1|meridola.1")
if(MERIDOLA_DEBIAN_FILES)
    list(APPEND MERIDOLA_COMPRESSED "${MERIDOLA_DEBIAN_DIR}/changelog|changelog.Debian")
endif()
foreach(pair ${MERIDOLA_COMPRESSED})
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${target}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/${target}
        COMMAND ${GZIP_PROGRAM} -9nf ${PROJECT_BINARY_DIR}/${target}
        DEPENDS ${source} VERBATIM)
    list(APPEND MERIDOLA_GZIPPED ${PROJECT_BINARY_DIR}/${target}.gz)
endforeach()
add_custom_target(meridola_docs ALL DEPENDS ${MERIDOLA_GZIPPED})
add_dependencies(meridola meridola_docs)
install(FILES ${PROJECT_BINARY_DIR}/meridola.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(MERIDOLA_DEBIAN_FILES)
    install(FILES ${PROJECT_BINARY_DIR}/changelog.Debian.gz ${MERIDOLA_DEBIAN_DIR}/copyright
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/meridola)
endif()

# The version of the changelog's newest entry, upstream version and Debian revision: the
# upstream part must be this project's version.
file(STRINGS ${MERIDOLA_DEBIAN_DIR}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^meridola \\(([^)-]+)-([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog: no version in its first line: ${changelog_top}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog is for ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(MERIDOLA_DEBIAN_REVISION ${CMAKE_MATCH_2})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${MERIDOLA_DEBIAN_DIR}/changelog ${MERIDOLA_DEBIAN_DIR}/control)

# The binary package's paragraph of debian/control: its one-line and its long description
# (a line " ." is an empty line), and the source's maintainer.
file(READ ${MERIDOLA_DEBIAN_DIR}/control control)
if(NOT control MATCHES "\nMaintainer: ([^\n]+)")
    message(FATAL_ERROR "debian/control names no maintainer")
endif()
set(MERIDOLA_MAINTAINER "${CMAKE_MATCH_1}")
if(NOT control MATCHES "\nDescription: ([^\n]+)\n((( [^\n]*)(\n|$))+)")
    message(FATAL_ERROR "debian/control has no description")
endif()
set(MERIDOLA_SUMMARY "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n$" "" MERIDOLA_DESCRIPTION "${CMAKE_MATCH_2}")
string(REGEX REPLACE "(^|\n) \\.(\n|$)" "\\1\\2" MERIDOLA_DESCRIPTION "${MERIDOLA_DESCRIPTION}")
string(REGEX REPLACE "(^|\n) " "\\1" MERIDOLA_DESCRIPTION "${MERIDOLA_DESCRIPTION}")

# cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME meridola)
set(CPACK_PACKAGE_VENDOR "The Meridola developers")
# No homepage: the project has none yet.
set(CPACK_PACKAGE_CONTACT "${MERIDOLA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${MERIDOLA_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${MERIDOLA_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    set(CPACK_STRIP_FILES ON)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision, from debian/changelog (installed as changelog.Debian.gz).
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MERIDOLA_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; Qt draws its text with DejaVu when the desktop has
# no other font, and nothing links against the font, so it is named by hand (as in
# debian/control).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libglib2.0-0 holds GIO, which the program loads itself (so shlibdeps cannot see it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libglib2.0-0")
# Qt's Wayland platform, for a Wayland session without XWayland (where there is XWayland the
# program runs on X11).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
