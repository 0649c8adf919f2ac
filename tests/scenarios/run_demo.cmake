# Runs the bundled demo in a fresh folder, once asked for (--demo) and once for want of a
# display (no arguments, no DISPLAY), and checks that it ends well, says where its
# screenshots are, and that each screenshot the demo names is there as a PNG file.
# -DDESKTOP=<kestrilon-desktop> -DDEMO=<samples/demo.txt> -DWORK=<folder>
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${DEMO}" shots REGEX "^screenshot ")
if(NOT shots)
  message(FATAL_ERROR "the demo takes no screenshot")
endif()

foreach(how demo nodisplay)
  set(work "${WORK}/${how}")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}")
  if(how STREQUAL "demo")
    set(args --demo)
  else()
    set(args)
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_HOME=${work}/data" --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=SDL_VIDEODRIVER "${DESKTOP}" ${args}
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${how}: exited with ${status}\n${out}\n${err}")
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
