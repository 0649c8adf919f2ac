# Runs the bundled demo in a fresh folder, once asked for (--demo) and once for want of a
# display (no arguments, no DISPLAY), and checks that it ends well, says where its
# screenshots are, that each screenshot the demo names is there as a PNG file, and that
# the user's drive is left as it was, with no temporary copy left behind.
# -DDESKTOP=<kestrilon-desktop> -DDEMO=<samples/demo.txt> -DWORK=<folder>
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${DEMO}" shots REGEX "^screenshot ")
if(NOT shots)
  message(FATAL_ERROR "the demo takes no screenshot")
endif()

# The sha256 of every file below a folder, one "path hash" a line.
function(folder_hashes folder out)
  file(GLOB_RECURSE files RELATIVE "${folder}" "${folder}/*")
  list(SORT files)
  set(lines "")
  foreach(f IN LISTS files)
    file(SHA256 "${folder}/${f}" h)
    string(APPEND lines "${f} ${h}\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

foreach(how demo nodisplay)
  set(work "${WORK}/${how}")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/tmp")
  # The user's drive exists, with settings of the user's own: the demo runs on a temporary
  # copy of the sample drive, leaves the user's drive as it was and removes its copy.
  file(WRITE "${work}/empty.txt" "")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_HOME=${work}/data" --unset=DISPLAY "${DESKTOP}" --script empty.txt
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT IS_DIRECTORY "${work}/data/kestrilon/drive-c/WINDOWS")
    message(FATAL_ERROR "${how}: the host did not make the user's drive (exit ${status})")
  endif()
  file(WRITE "${work}/data/kestrilon/drive-c/WINDOWS/KESTRIL.INI" "[Window]\r\nHide=0\r\n")
  folder_hashes("${work}/data" before)
  if(how STREQUAL "demo")
    set(args --demo)
  else()
    set(args)
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_HOME=${work}/data" "TMPDIR=${work}/tmp" --unset=DISPLAY
            --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER "${DESKTOP}" ${args}
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${how}: exited with ${status}\n${out}\n${err}")
  endif()
  folder_hashes("${work}/data" after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${how}: the demo changed the user's drive\n--- before\n${before}--- after\n${after}")
  endif()
  file(GLOB left "${work}/tmp/*")
  if(left)
    message(FATAL_ERROR "${how}: the demo left its temporary drive behind: ${left}")
  endif()
  if(NOT err MATCHES "screenshots are in ${work}/kestrilon-demo/")
    message(FATAL_ERROR "${how}: did not say where its screenshots are:\n${err}")
  endif()
  if(how STREQUAL "nodisplay" AND NOT err MATCHES "no display.*--script FILE")
    message(FATAL_ERROR "without a display it did not say how to run a scenario:\n${err}")
  endif()
  foreach(line IN LISTS shots)
    string(REGEX REPLACE "^screenshot +" "" name "${line}")
    set(png "${work}/kestrilon-demo/${name}")
    if(NOT EXISTS "${png}")
      message(FATAL_ERROR "${how}: did not write ${name}")
    endif()
    file(READ "${png}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "89504e47")
      message(FATAL_ERROR "${how}: ${name} is no PNG file")
    endif()
  endforeach()
endforeach()
