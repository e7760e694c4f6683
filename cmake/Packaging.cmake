# Desktop integration (desktop entry, icons, AppStream metainfo) and the Debian package.
# The executable's own install rule is in src/app/CMakeLists.txt.
include(GNUInstallDirs)

set(MERIDOLA_APP_ID org.meridola.Meridola)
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
install(FILES ${MERIDOLA_DATA_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/meridola)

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
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; Qt draws its text with DejaVu when the desktop has
# no other font, and nothing links against the font, so it is named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)

include(CPack)
