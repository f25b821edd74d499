# Draws the pictures afresh into a scratch folder and compares the icons, which hold no text, with
# the committed ones byte for byte. The bitmaps carry text whose rendering may differ between
# machines' font libraries, so they are checked by their pixel tests instead.
# Run with -DGENERATOR=<picture generator> -DASSETS=<assets folder> -DSCRATCH=<scratch folder>.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the picture generator failed: ${result}")
endif()
foreach(name korvanta.ico toolbar_exit.ico korvanta_icon_image.bin korvanta_icon_group.bin)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${name}" "${ASSETS}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} drawn afresh differs from the committed one")
  endif()
  message(STATUS "${name}: the same bytes")
endforeach()
