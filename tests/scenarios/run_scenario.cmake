# Runs one scenario script through the real host, twice, each time in a fresh folder with a
# fresh default drive, and checks that
#   - what it printed (standard output, then standard error as "stderr: " lines, then
#     "exit N") is the scenario's NAME.expected, and
#   - both runs printed the same and left the same files (screenshots, the drive).
# With -DUPDATE=ON the first run's output is written to NAME.expected instead.
#
# -DDESKTOP=<kestrilon-desktop> -DSCRIPT=<NAME.txt> -DWORK=<folder> [-DUPDATE=ON]
cmake_minimum_required(VERSION 3.25)

get_filename_component(name "${SCRIPT}" NAME_WE)
get_filename_component(dir "${SCRIPT}" DIRECTORY)
set(expected_file "${dir}/${name}.expected")
file(REMOVE_RECURSE "${WORK}")

foreach(run 1 2)
  set(folder "${WORK}/run${run}")
  file(MAKE_DIRECTORY "${folder}")
  file(COPY "${SCRIPT}" DESTINATION "${folder}")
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
            "${DESKTOP}" --script "${script_arg}"
    WORKING_DIRECTORY "${folder}" ${input}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(printed "${out}")
  if(NOT err STREQUAL "")
    string(REGEX REPLACE "\n$" "" err "${err}")
    string(REPLACE "\n" "\nstderr: " err "${err}")
    string(APPEND printed "stderr: ${err}\n")
  endif()
  string(APPEND printed "exit ${status}\n")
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
