# What an installed Tarvelo carries beside the programs on a Unix system: the man
# pages of both programs, made from their --help at build time, and the copyright
# and changelog of the Debian package (share/doc/tarvelo), compressed as Debian wants
# them. A cross build cannot run its programs and installs none of these.
if(NOT UNIX OR CMAKE_CROSSCOMPILING)
  return()
endif()
find_program(TARVELO_GZIP gzip REQUIRED)

set(TARVELO_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/changelog)
set(TARVELO_DOC_BUILD ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${TARVELO_DOC_BUILD})

# The changelog's first entry is this version's, and its date dates the man pages.
file(STRINGS ${TARVELO_CHANGELOG} changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^tarvelo \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins \"${changelog_head}\"; its first entry must be "
                      "version ${PROJECT_VERSION}, the project's")
endif()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+ [A-Z][a-z][a-z] [0-9]+) ")
    set(TARVELO_RELEASE_DATE ${CMAKE_MATCH_1})
    break()
  endif()
endforeach()

# The copyright file holds the licence's terms as LICENSE words them.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" terms_at)
string(SUBSTRING "${licence}" ${terms_at} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " TARVELO_LICENSE_TEXT " ${terms}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${TARVELO_DOC_BUILD}/copyright @ONLY)

add_custom_command(OUTPUT ${TARVELO_DOC_BUILD}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${TARVELO_CHANGELOG} ${TARVELO_DOC_BUILD}/changelog
  COMMAND ${TARVELO_GZIP} -9nf ${TARVELO_DOC_BUILD}/changelog
  DEPENDS ${TARVELO_CHANGELOG} VERBATIM)

set(TARVELO_INSTALLED_DATA ${CMAKE_INSTALL_FULL_DATADIR}/tarvelo)
set(man_settings -DPROJECT_VERSION=${PROJECT_VERSION} -DTARVELO_RELEASE_DATE=${TARVELO_RELEASE_DATE}
    -DTARVELO_INSTALLED_HELP_PAGE=${TARVELO_INSTALLED_DATA}/help.htm
    -DTARVELO_INSTALLED_SAMPLE_MAP=${TARVELO_INSTALLED_DATA}/sample-map.png -DGZIP=${TARVELO_GZIP})
set(man_script ${CMAKE_SOURCE_DIR}/cmake/WriteManPage.cmake)
add_custom_command(OUTPUT ${TARVELO_DOC_BUILD}/tarvelo.1.gz
  COMMAND ${CMAKE_COMMAND} ${man_settings} -DPROGRAM=$<TARGET_FILE:tarvelo>
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/tarvelo.1.in -DOUTPUT=${TARVELO_DOC_BUILD}/tarvelo.1.gz
          "-DLINE_START=ヘルプページ:" "-DLINE_END=${TARVELO_INSTALLED_DATA}/help.htm"
          -P ${man_script}
  DEPENDS tarvelo ${CMAKE_SOURCE_DIR}/packaging/tarvelo.1.in ${man_script} ${TARVELO_CHANGELOG} VERBATIM)
add_custom_command(OUTPUT ${TARVELO_DOC_BUILD}/tarvelo-raster.1.gz
  COMMAND ${CMAKE_COMMAND} ${man_settings} -DPROGRAM=$<TARGET_FILE:tarvelo-raster> -DCOMMANDS=ON
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/tarvelo-raster.1.in
          -DOUTPUT=${TARVELO_DOC_BUILD}/tarvelo-raster.1.gz -P ${man_script}
  DEPENDS tarvelo-raster ${CMAKE_SOURCE_DIR}/packaging/tarvelo-raster.1.in ${man_script} ${TARVELO_CHANGELOG}
  VERBATIM)
add_custom_target(installed_docs ALL DEPENDS ${TARVELO_DOC_BUILD}/tarvelo.1.gz ${TARVELO_DOC_BUILD}/tarvelo-raster.1.gz
                                             ${TARVELO_DOC_BUILD}/changelog.gz)

install(FILES ${TARVELO_DOC_BUILD}/tarvelo.1.gz ${TARVELO_DOC_BUILD}/tarvelo-raster.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TARVELO_DOC_BUILD}/copyright ${TARVELO_DOC_BUILD}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvelo)
