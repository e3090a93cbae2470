# The reference libraries the picture decoders read PNG, JPEG, TIFF and WebP
# through (Debian: libpng-dev, libjpeg-dev, libtiff-dev, libwebp-dev, zlib1g-dev),
# as one interface target.
if(NOT TARGET tarvelo_picture_libraries)
  find_package(PNG REQUIRED)
  find_package(JPEG REQUIRED)
  find_package(TIFF REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp libwebpdemux)
  add_library(tarvelo_picture_libraries INTERFACE)
  target_link_libraries(tarvelo_picture_libraries INTERFACE PNG::PNG JPEG::JPEG TIFF::TIFF ZLIB::ZLIB
                        PkgConfig::WEBP)
endif()
