# A Debian package of the installed files (scripts/package), binaries stripped. Its
# dependencies: the shared libraries the programs link (found by dpkg-shlibdeps:
# Qt, and libpng, libjpeg, libtiff and libwebp under our own picture decoders),
# what Qt loads at run time (the window system plugins and Qt's Japanese
# translations), a Japanese font, and xdg-utils, through which the help menu opens
# the help page in a browser.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarvelo")
set(CPACK_PACKAGE_CONTACT "Tarvelo developers <tarvelo@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Measures slopes, areas and elevation differences on scanned topographic maps")
set(CPACK_PACKAGE_DESCRIPTION "Tarvelo opens a scan of a paper topographic map and measures on it: the slope\n\
angle along a polyline drawn across the contour lines, the area of an outlined\n\
region in hectares, and an estimate of the elevation difference. It thins and\n\
thickens line work and keeps a memo of results. Its interface is Japanese.\n\
tarvelo-raster runs the same measurements from the shell.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk, xdg-utils")
include(CPack)
