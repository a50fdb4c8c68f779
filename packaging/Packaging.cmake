# What "cmake --install" puts on a machine, and the Debian package made of it by "cpack -G DEB"
# in the build tree. Only the three programs are installed: no tests, benchmarks or libraries.
include(GNUInstallDirs)

set(CORVANE_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(CORVANE_DEBIAN ${CMAKE_CURRENT_LIST_DIR}/debian)
set(CORVANE_PACKAGING_BINARY_DIR ${PROJECT_BINARY_DIR}/packaging)
# Not CMAKE_INSTALL_DOCDIR: that is named after the project, "Corvane", and Debian wants the package's name.
set(CORVANE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/corvane)

install(TARGETS corvane corvane-sim corvane-settings RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CORVANE_RESOURCES}/corvane.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CORVANE_RESOURCES}/corvane.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# The unit names the program by its installed path, known only when installing: cpack installs
# under /usr whatever prefix the build tree was configured with.
set(CORVANE_UNIT ${CORVANE_PACKAGING_BINARY_DIR}/corvane-headless.service)
install(CODE "
    set(CORVANE_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(CORVANE_DOCDIR \"\${CMAKE_INSTALL_PREFIX}/${CORVANE_INSTALL_DOCDIR}\")
    configure_file(\"${CORVANE_RESOURCES}/corvane-headless.service.in\" \"${CORVANE_UNIT}\" @ONLY)
")
# Relative to the prefix: /usr/lib/systemd/system in the package, where Debian 12's lintian and
# systemd both look (/lib is the same folder on a merged /usr), and /usr/local/lib/systemd/system,
# which systemd also searches, for a local install.
install(FILES ${CORVANE_UNIT} DESTINATION lib/systemd/system)

# Debian wants the changelog compressed to the maximum, without a time stamp in the gzip header.
set(CORVANE_CHANGELOG_GZ ${CORVANE_PACKAGING_BINARY_DIR}/changelog.gz)
file(MAKE_DIRECTORY ${CORVANE_PACKAGING_BINARY_DIR})
execute_process(COMMAND gzip -9 -n -c ${CORVANE_DEBIAN}/changelog OUTPUT_FILE ${CORVANE_CHANGELOG_GZ}
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CORVANE_DEBIAN}/changelog)
install(FILES ${CORVANE_DEBIAN}/copyright ${CORVANE_CHANGELOG_GZ} ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CORVANE_INSTALL_DOCDIR})

set(CORVANE_PACKAGE_MAINTAINER "Corvane maintainers <maintainers@users.noreply.c-seed-53fce2f2.example>"
    CACHE STRING "The Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_CONTACT ${CORVANE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "traffic-signal controller for one four-approach intersection")
# Debian shows the description on 80-column terminals: lines stay shorter than that.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Corvane runs an eight-phase, two-ring controller with four pedestrian\n"
    "heads, picks one of twelve timing programs by time of day and weekday, and\n"
    "shows its lamps on load-switch panels in its window and on a relay board\n"
    "connected to a serial port.\n"
    ".\n"
    "The package holds the desktop controller corvane (also headless, as the\n"
    "service corvane-headless), corvane-sim, the same controller in virtual\n"
    "time, and corvane-settings, the settings store on the command line.\n"
    "Members of the group corvane may change the timing plans.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The maintainer scripts add the group and the service's user.
set(CPACK_DEBIAN_PACKAGE_DEPENDS adduser)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CORVANE_DEBIAN}/postinst ${CORVANE_DEBIAN}/prerm ${CORVANE_DEBIAN}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build/" "/build-")
include(CPack)
