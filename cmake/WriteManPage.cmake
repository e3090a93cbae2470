# Writes a man page from its template and the program's --help, compressed as Debian
# wants it (gzip -9n, no name or time stamp), run as a script at build time:
#   cmake -DPROGRAM=... -DTEMPLATE=... -DOUTPUT=....gz -DGZIP=... [-DCOMMANDS=ON]
#         [-DLINE_START=text -DLINE_END=text] -P WriteManPage.cmake
# The template's @TARVELO_HELP@ becomes the program's --help; with COMMANDS, its
# @TARVELO_COMMANDS@ becomes a subsection of each command that --help lists under
# コマンド:, with that command's --help. With LINE_START, the line of the help that
# begins so ends in LINE_END in place of what the build printed (the build's own
# folder, where the installed program names its data folder); a help without that
# line is an error. The template's other @VARIABLES@ come from the -D settings.
#
# --help answers before any window system is needed, so no display is.

# The text as roff prints it in a no-fill block: backslashes and minus signs
# escaped, a line that would start with a control character made plain.
function(roff_block text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  set(${out} ".nf\n${text}\n.fi" PARENT_SCOPE)
endfunction()

function(help_of out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          ASAN_OPTIONS=detect_leaks=0 ${PROGRAM} ${ARGN} --help
                  OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} --help failed: ${status}")
  endif()
  if(DEFINED LINE_START AND NOT ARGN)
    string(FIND "${help}" "\n${LINE_START}" start)
    if(start EQUAL -1)
      message(FATAL_ERROR "${PROGRAM} --help has no line that begins \"${LINE_START}\"")
    endif()
    string(LENGTH "\n${LINE_START}" kept)
    math(EXPR kept "${start} + ${kept}")
    string(SUBSTRING "${help}" 0 ${kept} before)
    string(SUBSTRING "${help}" ${kept} -1 rest)
    # The blanks after LINE_START stay; a -D setting loses its own trailing ones.
    string(REGEX MATCH "^[ \t]*" blanks "${rest}")
    string(APPEND before "${blanks}")
    string(FIND "${rest}" "\n" line_end)
    string(SUBSTRING "${rest}" ${line_end} -1 after)
    set(help "${before}${LINE_END}${after}")
  endif()
  set(${out} "${help}" PARENT_SCOPE)
endfunction()

help_of(help)
roff_block("${help}" TARVELO_HELP)

if(COMMANDS)
  set(heading "コマンド:\n")
  string(FIND "${help}" "${heading}" listed)
  if(listed EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} --help lists no commands")
  endif()
  string(SUBSTRING "${help}" ${listed} -1 listing)
  string(REGEX REPLACE "\n\n.*" "" listing "${listing}")
  string(REGEX MATCHALL "\n  [a-z][a-z-]*" names "${listing}")
  set(TARVELO_COMMANDS "")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    help_of(command_help ${name})
    roff_block("${command_help}" block)
    string(REPLACE "-" "\\-" roff_name "${name}")
    string(APPEND TARVELO_COMMANDS ".SS ${roff_name}\n${block}\n")
  endforeach()
  string(REGEX REPLACE "\n$" "" TARVELO_COMMANDS "${TARVELO_COMMANDS}")
endif()

get_filename_component(page "${OUTPUT}" NAME_WLE)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
configure_file("${TEMPLATE}" "${folder}/${page}" @ONLY)
execute_process(COMMAND ${GZIP} -9n -c "${folder}/${page}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GZIP} failed on ${folder}/${page}: ${status}")
endif()
