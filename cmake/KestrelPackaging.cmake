# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh)
# makes kestrel_<version>_<arch>.deb of what `cmake --install` puts under /usr.
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR "The Kestrel developers")
set(CPACK_PACKAGE_CONTACT "${KESTREL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bulk downloader for the pictures of Instagram accounts")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrel downloads the pictures of Instagram accounts in bulk. Paste an account
address into the main window and press the button that gets the album list:
the account becomes a row of the album list and the download starts by itself.
Every picture is named by your own rules and fetched by a pool of workers into
a folder of its own. The window and everything in it are in simplified
Chinese.
.
The package holds the window (kestrel) and the same downloader on the command
line (kestrel-cli).")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_NAME kestrel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # kestrel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KESTREL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # library dependencies from dpkg-shlibdeps
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Chinese texts need a CJK font to show.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
# Loaded at run time, so dpkg-shlibdeps cannot see it: the SQLite driver that
# reads the login browser's cookie store.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")

include(CPack)
