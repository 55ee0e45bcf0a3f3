# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in the build folder makes quillmar_<version>_<arch>.deb of everything
# `cmake --install` installs.
set(CPACK_PACKAGE_NAME quillmar)
set(CPACK_PACKAGE_VENDOR ${QUILLMAR_AUTHORS})
set(CPACK_PACKAGE_CONTACT ${QUILLMAR_CONTACT})
# The long description of the package, wrapped for the package tools.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quillmar finds the spraying distance and angle at which electric arc\n"
    "spraying lays a coating of the required thickness onto a rotating\n"
    "cylindrical workpiece, and reports the velocities and spraying time of\n"
    "the best mode. Runs are collected into a set, plotted and saved as a\n"
    "report, in Russian or English.\n"
    ".\n"
    "The package holds the desktop program, quillmar, and quillmar-cli, the\n"
    "same calculation for the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries come from the binaries themselves (dpkg-shlibdeps); what they load at run
# time is named here: Qt's platform plugins, its translations, and the font the windows
# were fitted to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
include(CPack)
