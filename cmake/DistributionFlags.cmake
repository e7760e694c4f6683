# The distribution's hardening flags for the builds that are packaged: what dpkg-buildflags
# gives on this machine, with every hardening feature on (bindnow adds -z now, for full
# RELRO) unless DEB_BUILD_MAINT_OPTIONS says otherwise. They come after CMake's own flags
# for the build type, so the distribution's -O2 wins over -O3, as in Debian's own packages.
option(MERIDOLA_DISTRIBUTION_FLAGS "Add the flags of dpkg-buildflags to optimised builds" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(MERIDOLA_DISTRIBUTION_FLAGS AND DPKG_BUILDFLAGS AND NOT MERIDOLA_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
        set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    else()
        set(maint_options "hardening=+all")
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run in the source folder: its -ffile-prefix-map then maps the sources to ".".
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${maint_options}
                    ${DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
        message(STATUS "dpkg-buildflags ${kind}: ${flags}")
    endforeach()
endif()
