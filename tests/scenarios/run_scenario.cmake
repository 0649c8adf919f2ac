# Runs one scenario script through the real host, twice, each time in a fresh folder with a
# fresh default drive, and checks that
#   - what it printed (standard output, then standard error as "stderr: " lines, then
#     "exit N") is the scenario's NAME.expected, and
#   - both runs printed the same and left the same files (screenshots, the drive), and
#   - the programs held nothing of the platform's at their end (the host says so otherwise).
# With -DUPDATE=ON the first run's output is written to NAME.expected instead.
#
# Comments of the script can give files of the drive C: (DOS paths, any case):
#   #< file C:\WINDOWS\KESTRIL.INI    written before the run, from the "#| " lines that
#   #| [Window]                        follow it (line breaks CR LF, as the platform writes;
#                                      code page 932)
#   #< remove C:\WINDOWS\WINHELP.EXE  removed from the drive before the run
#   #< drive D                        another drive, an empty folder of the run given with
#                                      --drive D=...; "#< file D:\..." writes into it
#   #> file C:\WINDOWS\KESTRIL.INI    printed after "exit N": "file PATH" and its lines
#                                      (code page 932 shown as UTF-8; "crlf" when every
#                                      line ends so, else CRs shown as \r), or
#                                      "file PATH missing"
#
# -DDESKTOP=<kestrilon-desktop> -DSCRIPT=<NAME.txt> -DWORK=<folder> [-DUPDATE=ON]
cmake_minimum_required(VERSION 3.25)

get_filename_component(name "${SCRIPT}" NAME_WE)
get_filename_component(dir "${SCRIPT}" DIRECTORY)
set(expected_file "${dir}/${name}.expected")
file(REMOVE_RECURSE "${WORK}")

# The directives: files to write before the run and to print after it.
file(STRINGS "${SCRIPT}" script_lines ENCODING UTF-8)
set(setup_paths)
set(removed_paths)
set(shown_paths)
set(extra_drives)
set(current_setup "")
foreach(line IN LISTS script_lines)
  if(line MATCHES "^#< remove (.+)$")
    list(APPEND removed_paths "${CMAKE_MATCH_1}")
    set(current_setup "")
  elseif(line MATCHES "^#< drive ([A-Z])$")
    list(APPEND extra_drives "${CMAKE_MATCH_1}")
    set(current_setup "")
  elseif(line MATCHES "^#< file (.+)$")
    set(current_setup "${CMAKE_MATCH_1}")
    list(APPEND setup_paths "${current_setup}")
    string(MD5 key "${current_setup}")
    set(setup_${key} "")
  elseif(line MATCHES "^#\\|( (.*))?$" AND NOT current_setup STREQUAL "")
    string(MD5 key "${current_setup}")
    string(APPEND setup_${key} "${CMAKE_MATCH_2}\r\n")
  elseif(line MATCHES "^#> file (.+)$")
    set(current_setup "")
    list(APPEND shown_paths "${CMAKE_MATCH_1}")
  else()
    set(current_setup "")
  endif()
endforeach()

# The drive folder's file for a DOS path on C: (or on a drive of "#< drive"), looked up
# without regard to case; empty when there is none. With CREATE the missing folders are made
# and the file's own name is taken as given.
function(drive_file drive dospath out create)
  string(SUBSTRING "${dospath}" 0 1 letter)
  string(TOLOWER "${letter}" letter)
  if(NOT letter STREQUAL "c")
    get_filename_component(run_folder "${drive}/../../.." ABSOLUTE)
    set(drive "${run_folder}/drive-${letter}")
  endif()
  string(REGEX REPLACE "^[A-Za-z]:\\\\" "" rest "${dospath}")
  string(REPLACE "\\" ";" parts "${rest}")
  set(here "${drive}")
  foreach(part IN LISTS parts)
    file(GLOB entries RELATIVE "${here}" "${here}/*")
    set(found "")
    foreach(e IN LISTS entries)
      string(TOUPPER "${e}" eu)
      string(TOUPPER "${part}" pu)
      if(eu STREQUAL pu)
        set(found "${e}")
      endif()
    endforeach()
    if(found STREQUAL "")
      if(NOT create)
        set(${out} "" PARENT_SCOPE)
        return()
      endif()
      set(found "${part}")
    endif()
    set(here "${here}/${found}")
  endforeach()
  set(${out} "${here}" PARENT_SCOPE)
endfunction()

foreach(run 1 2)
  set(folder "${WORK}/run${run}")
  file(MAKE_DIRECTORY "${folder}")
  file(COPY "${SCRIPT}" DESTINATION "${folder}")
  set(drive "${folder}/data/kestrilon/drive-c")
  set(drive_args)
  foreach(letter IN LISTS extra_drives)
    string(TOLOWER "${letter}" lower)
    file(MAKE_DIRECTORY "${folder}/drive-${lower}")
    list(APPEND drive_args "--drive" "${letter}=${folder}/drive-${lower}")
  endforeach()
  if(setup_paths OR removed_paths)
    # The host makes its default drive on first use; an empty script does only that.
    file(WRITE "${folder}/empty.txt" "")
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_HOME=${folder}/data" --unset=DISPLAY
              "${DESKTOP}" --script empty.txt
      WORKING_DIRECTORY "${folder}" RESULT_VARIABLE status)
    file(REMOVE "${folder}/empty.txt")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name}: the host could not make its drive (exit ${status})")
    endif()
    foreach(p IN LISTS removed_paths)
      drive_file("${drive}" "${p}" target FALSE)
      if(target STREQUAL "")
        message(FATAL_ERROR "${name}: ${p} is not on the drive to remove")
      endif()
      file(REMOVE "${target}")
    endforeach()
    foreach(p IN LISTS setup_paths)
      drive_file("${drive}" "${p}" target TRUE)
      string(MD5 key "${p}")
      get_filename_component(parent "${target}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      # Written in code page 932, as the programs read it.
      file(WRITE "${target}.utf8" "${setup_${key}}")
      execute_process(COMMAND iconv -f UTF-8 -t CP932 "${target}.utf8" OUTPUT_FILE "${target}" RESULT_VARIABLE converted)
      file(REMOVE "${target}.utf8")
      if(NOT converted EQUAL 0)
        message(FATAL_ERROR "${name}: ${p} does not convert to code page 932")
      endif()
    endforeach()
  endif()
  # Scripts named stdin_* are given on standard input (--script -).
  if(name MATCHES "^stdin_")
    set(script_arg "-")
    set(input INPUT_FILE "${folder}/${name}.txt")
  else()
    set(script_arg "${name}.txt")
    set(input)
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_HOME=${folder}/data" --unset=DISPLAY
            "${DESKTOP}" ${drive_args} --script "${script_arg}"
    WORKING_DIRECTORY "${folder}" ${input}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # At its end the host ends the programs as the end of the session does and names what
  # they still hold; a scenario that leaves anything held fails, whatever it expects.
  if(err MATCHES "left held at the end: ([^\n]*)")
    message(FATAL_ERROR "${name}: the programs left platform objects held: ${CMAKE_MATCH_1}")
  endif()
  set(printed "${out}")
  if(NOT err STREQUAL "")
    string(REGEX REPLACE "\n$" "" err "${err}")
    string(REPLACE "\n" "\nstderr: " err "${err}")
    string(APPEND printed "stderr: ${err}\n")
  endif()
  string(APPEND printed "exit ${status}\n")
  foreach(p IN LISTS shown_paths)
    drive_file("${drive}" "${p}" shown FALSE)
    if(shown STREQUAL "" OR IS_DIRECTORY "${shown}")
      string(APPEND printed "file ${p} missing\n")
      continue()
    endif()
    # CMake's own reading drops CRs, so awk marks the line ends: "crlf" when every line
    # ends with CR LF, else each CR shown as \r.
    execute_process(COMMAND iconv -f CP932 -t UTF-8 "${shown}"
      COMMAND awk "BEGIN { all = 1 } { if (!sub(/\r$/, \"\")) all = 0; gsub(/\r/, \"\\\\r\"); line[NR] = $0 } END { print (all && NR > 0) ? \"crlf\" : \"lf\"; for (i = 1; i <= NR; i++) print line[i] }"
      RESULT_VARIABLE converted OUTPUT_VARIABLE text ERROR_QUIET)
    file(READ "${shown}" bytes HEX)
    if(NOT converted EQUAL 0)
      string(APPEND printed "file ${p} hex\n${bytes}\n")
      continue()
    endif()
    string(REGEX REPLACE "^(crlf|lf)\n" "" body "${text}")
    set(ending "${CMAKE_MATCH_1}")
    if(ending STREQUAL "lf")
      set(ending "")
    else()
      set(ending " crlf")
    endif()
    string(APPEND printed "file ${p}${ending}\n${body}")
    string(LENGTH "${bytes}" hex_length)
    if(hex_length GREATER 0 AND NOT bytes MATCHES "0a$")
      string(APPEND printed "(no line break at the end)\n")
    endif()
  endforeach()
  set(printed${run} "${printed}")
endforeach()

if(UPDATE)
  file(WRITE "${expected_file}" "${printed1}")
  message(STATUS "wrote ${expected_file}")
  return()
endif()

if(NOT printed1 STREQUAL printed2)
  message(FATAL_ERROR "${name}: two runs printed differently\n--- first\n${printed1}--- second\n${printed2}")
endif()
file(GLOB_RECURSE files1 RELATIVE "${WORK}/run1" "${WORK}/run1/*")
file(GLOB_RECURSE files2 RELATIVE "${WORK}/run2" "${WORK}/run2/*")
list(SORT files1)
list(SORT files2)
if(NOT files1 STREQUAL files2)
  message(FATAL_ERROR "${name}: two runs left different files\n${files1}\n${files2}")
endif()
foreach(f IN LISTS files1)
  file(SHA256 "${WORK}/run1/${f}" h1)
  file(SHA256 "${WORK}/run2/${f}" h2)
  if(NOT h1 STREQUAL h2)
    message(FATAL_ERROR "${name}: two runs left different contents in ${f}")
  endif()
endforeach()

if(NOT EXISTS "${expected_file}")
  message(FATAL_ERROR "${name}: no ${name}.expected; it printed:\n${printed1}")
endif()
file(READ "${expected_file}" expected)
if(NOT printed1 STREQUAL expected)
  # A state line is one long line; the diff shows it a window and a task to a line.
  foreach(side expected printed1)
    string(REPLACE "{\"hwnd\"" "\n  {\"hwnd\"" ${side}_split "${${side}}")
    string(REPLACE ",{\"task\"" "\n  ,{\"task\"" ${side}_split "${${side}_split}")
    string(REPLACE ",\"classes\"" "\n  ,\"classes\"" ${side}_split "${${side}_split}")
    file(WRITE "${WORK}/${side}.txt" "${${side}_split}")
  endforeach()
  execute_process(COMMAND diff -u "${WORK}/expected.txt" "${WORK}/printed1.txt" OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "${name}: printed output differs from ${name}.expected\n${diff}")
endif()
