# Writes the man page of a program from its --help and --version with help2man
# (cmake -P). For a program with subcommands, a section COMMANDS describes each
# command from its --help, re-set as man paragraphs (an option and its
# description as a tagged paragraph) so that the page wraps at any width; the
# options every command shares are described once. EXIT STATUS, FILES (the
# Program Folder and the installed sample) and SEE ALSO follow. Japanese text
# gets break points after its punctuation, which groff does not find by itself
# ("can't break line"), and the page is set left-aligned without hyphenation.
#
#   cmake -DPROGRAM=… -DNAME=… -DOUTPUT=….1 -DHELP2MAN=… [-DSUBCOMMANDS=ON]
#         -DDOCDIR=/usr/share/doc/vexa-editor -DDATADIR=/usr/share/vexa-editor
#         -P VexaManPage.cmake
cmake_policy(SET CMP0057 NEW)  # if(… IN_LIST …)
set(include_file ${OUTPUT}.include)
set(include_text "")

function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")  # a minus, not a hyphen: options copy as typed
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The options every command takes; described once, under OPTIONS.
set(shared_options "-h,--help" "--home" "--make-home")

# Appends `text` (CLI11's --help of one command) as man paragraphs to `out`:
# the description, the usage line, then each positional argument and option as
# a tagged paragraph. CLI11 sets an entry's name from column 2 and its
# description from column 30, on the next line when the name is longer.
function(command_paragraphs text out)
  # Lines as a list: ";" and brackets would be taken as list syntax.
  string(REPLACE ";" "@SEMI@" text "${text}")
  string(REPLACE "[" "@LB@" text "${text}")
  string(REPLACE "]" "@RB@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(roff "")
  set(skip OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^(Positionals|Options|Subcommands):$" OR line STREQUAL "")
      continue()
    endif()
    string(LENGTH "${line}" length)
    set(description "")
    if(length GREATER 30)
      string(SUBSTRING "${line}" 30 -1 description)
    endif()
    if(line MATCHES "^Usage: (.*)$")
      roff_escape("${CMAKE_MATCH_1}" usage)
      string(APPEND roff ".PP\nUsage: ${usage}\n")
    elseif(line MATCHES "^                              ")  # the description, continued
      if(NOT skip)
        roff_escape("${description}" description)
        string(APPEND roff "${description}\n")
      endif()
    elseif(line MATCHES "^  ([^ ]+) *([^ ]?.*)$")
      set(head "${CMAKE_MATCH_1}")
      string(SUBSTRING "${line}" 0 30 name)
      string(STRIP "${name}" name)
      string(LENGTH "${head}" head_length)
      string(SUBSTRING "${name}" ${head_length} -1 rest)
      set(skip OFF)
      if(head IN_LIST shared_options)
        set(skip ON)
        continue()
      endif()
      if(length GREATER 30 AND NOT line MATCHES "^............................  ")
        # a name of 28 characters or more fills the line: all of it is the name
        string(STRIP "${line}" name)
        string(SUBSTRING "${name}" ${head_length} -1 rest)
        set(description "")
      endif()
      roff_escape("${head}" head)
      roff_escape("${rest}" rest)
      roff_escape("${description}" description)
      string(APPEND roff ".TP\n\\fB${head}\\fR${rest}\n")
      if(NOT description STREQUAL "")
        string(APPEND roff "${description}\n")
      endif()
    else()
      roff_escape("${line}" line)
      if(roff STREQUAL "")  # the command's description
        string(APPEND roff "${line}\n")
      else()
        string(APPEND roff ".PP\n${line}\n")
      endif()
    endif()
  endforeach()
  string(REPLACE "@SEMI@" ";" roff "${roff}")
  string(REPLACE "@LB@" "[" roff "${roff}")
  string(REPLACE "@RB@" "]" roff "${roff}")
  set(${out} "${roff}" PARENT_SCOPE)
endfunction()

if(SUBCOMMANDS)
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE top RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${PROGRAM} --help failed")
  endif()
  string(REGEX REPLACE ".*\nSubcommands:\n" "" listed "${top}")
  string(REGEX MATCHALL "(^|\n)  [a-z][a-z0-9-]*" names "${listed}")
  string(APPEND include_text "[COMMANDS]\n"
         "Each command takes the options shown with it, and also \\fB\\-h\\fR, \\fB\\-\\-help\\fR, "
         "\\fB\\-\\-home\\fR and \\fB\\-\\-make\\-home\\fR as described under OPTIONS.\n")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    execute_process(COMMAND ${PROGRAM} ${name} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${PROGRAM} ${name} --help failed")
    endif()
    string(STRIP "${help}" help)
    command_paragraphs("${help}" paragraphs)
    string(APPEND include_text ".SS \"${name}\"\n${paragraphs}")
  endforeach()
  string(APPEND include_text "[EXIT STATUS]\n"
         ".TP\n.B 0\nThe command did its work.\n"
         ".TP\n.B 1\nIt failed or refused a file (a command's description above says when).\n"
         ".TP\n.B 2\nA mistake on the command line, or a refusal before any work started "
         "(a Program Folder that cannot be used).\n"
         ".TP\n.B 130\n\\fBimport\\fR was stopped with Ctrl+C.\n")
endif()
if(DOCDIR)
  string(APPEND include_text "[FILES]\n"
         ".TP\n.I vexacontrol.ini\n"
         "The settings, in the Program Folder: the folder given with \\fB\\-\\-home\\fR; else the "
         "program's own folder when it holds a vexacontrol.ini that can be written (a portable "
         "copy); else \\fI$XDG_CONFIG_HOME/vexa\\-editor\\fR (\\fI~/.config/vexa\\-editor\\fR), "
         "filled on first use from \\fI${DATADIR}\\fR.\n"
         ".TP\n.I ${DOCDIR}/UserGuide.html\nThe user guide.\n"
         ".TP\n.I ${DOCDIR}/sample/SAMPLE.vxa\n"
         "A small Control File with its WAVE files beside it, to try the programs on.\n")
endif()
get_filename_component(program_name ${PROGRAM} NAME)
if(program_name STREQUAL "vexa-editor")
  # Its --help is in Japanese, which help2man does not read a usage line from.
  string(APPEND include_text "[SYNOPSIS]\n.B vexa\\-editor\n[\\fIOPTION\\fR]... [\\fIFILE\\fR]\n"
         "[>DESCRIPTION]\n.PP\nHow to use the editor, window by window, is told in the user guide, "
         "\\fI${DOCDIR}/UserGuide.html\\fR (the settings window links to it).\n"
         "[SEE ALSO]\n.BR vexa (1)\n")
else()
  string(APPEND include_text "[SEE ALSO]\n.BR vexa\\-editor (1)\n")
endif()
file(WRITE ${include_file} "${include_text}")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
          ${HELP2MAN} --no-info --no-discard-stderr --locale=C.UTF-8 --name=${NAME} --include=${include_file}
          --output=${OUTPUT} ${PROGRAM}
  RESULT_VARIABLE failed)
file(REMOVE ${include_file})
if(failed)
  message(FATAL_ERROR "help2man failed for ${PROGRAM}")
endif()

file(READ ${OUTPUT} page)
foreach(mark "、" "。" "：")
  string(REPLACE "${mark}" "${mark}\\:" page "${page}")
endforeach()
# Left-aligned: a Japanese line has no blanks to stretch ("cannot adjust line");
# no hyphenation: names and options are never split.
string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.ad l\n.nh\n" page "${page}")
file(WRITE ${OUTPUT} "${page}")
