# Draws the pictures afresh into a scratch folder and compares the icons, which hold no text, with
# the committed ones byte for byte: the window and toolbar icons, the program file's raw icon
# resources, and every PNG file of the icon theme, of which the committed ones must be the same set.
# The bitmaps carry text whose rendering may differ between machines' font libraries, so they are
# checked by their pixel tests instead.
# Run with -DGENERATOR=<picture generator> -DASSETS=<assets folder> -DSCRATCH=<scratch folder>.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${SCRATCH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the picture generator failed: ${result}")
endif()

file(GLOB fresh_theme_icons RELATIVE "${SCRATCH}" "${SCRATCH}/*.png")
file(GLOB committed_theme_icons RELATIVE "${ASSETS}" "${ASSETS}/*.png")
if(NOT fresh_theme_icons)
  message(FATAL_ERROR "the picture generator wrote no PNG file of the icon theme")
endif()
if(NOT fresh_theme_icons STREQUAL committed_theme_icons)
  message(FATAL_ERROR "the generator writes the PNG files ${fresh_theme_icons}, "
                      "but the committed ones are ${committed_theme_icons}")
endif()

foreach(name korvanta.ico toolbar_exit.ico korvanta_icon_image.bin korvanta_icon_group.bin ${fresh_theme_icons})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${name}" "${ASSETS}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} drawn afresh differs from the committed one")
  endif()
  message(STATUS "${name}: the same bytes")
endforeach()
