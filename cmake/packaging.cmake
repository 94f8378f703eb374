# The Debian package of the player: cpack -G DEB in a configured build tree (see
# tools/build-deb.sh). It holds what the install rules put under /usr (the player and its
# desktop files, the manual page and bash completion, the copyright file and changelog)
# and nothing else. The desktop, MIME and icon caches are brought up to date by the
# triggers of desktop-file-utils, shared-mime-info and the icon theme, so the package has
# no maintainer scripts of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrel-yuv-player)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Ostrel)
set(CPACK_PACKAGE_CONTACT "Ostrel <packages@ostrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and player for raw YUV video files")
# Lines of at most 79 characters, as dpkg shows them on a terminal.
set(CPACK_PACKAGE_DESCRIPTION
"Ostrel YUV Player shows raw, uncompressed YUV video files as they are
stored, one frame at a time or playing at the clip's frame rate, so that the
output of an encoder, a decoder or a camera pipeline can be checked frame by
frame.

It reads planar YUV 4:2:0, 4:2:2 and 4:4:4 at 8 and 10 bits, NV12, NV21,
YUYV, UYVY, grey and YUV4MPEG2 (Y4M) files. The size, frame rate and layout
of a headerless file are taken from its name where it states them, or set in
a dialog.")

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Directories the install rules create get these rather than whatever the umask of the
# packaging shell allows.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# The library dependencies (Qt, OpenGL, the C++ runtime) come from dpkg-shlibdeps, which
# reads them off the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The copyright file and the changelog that Debian wants beside every package's
# documentation. The copyright file is made from LICENSE, which stays the licence's one
# home. The version has no Debian revision, so the package is native, and a native
# package's changelog is changelog.gz.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/gzipped.cmake)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE License)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT License MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\" followed by the licence")
endif()
set(OSTREL_COPYRIGHT ${CMAKE_MATCH_1})
# The licence's lines as the continuation lines of a field: indented, with a lone dot for
# a blank line.
string(STRIP "${CMAKE_MATCH_2}" OSTREL_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" OSTREL_LICENSE_TEXT "${OSTREL_LICENSE_TEXT}")
string(REPLACE "\n" "\n " OSTREL_LICENSE_TEXT " ${OSTREL_LICENSE_TEXT}")
set(DebianDocs ${PROJECT_BINARY_DIR}/packaging)
configure_file(packaging/copyright.in ${DebianDocs}/copyright @ONLY)
configure_file(packaging/changelog.in ${DebianDocs}/changelog @ONLY)
ostrel_gzipped(${DebianDocs}/changelog)
add_custom_target(debian-docs ALL DEPENDS ${DebianDocs}/changelog.gz)
install(FILES ${DebianDocs}/copyright ${DebianDocs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

include(CPack)
