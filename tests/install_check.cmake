# ctest -R install_tree: installs the build into a fresh prefix and runs the
# installed command line through its launcher on PATH.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DEXAMPLE=... [-DEDITOR=ON] -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path bin/sitelarks-cli lib/sitelarks/sitelarks-cli lib/sitelarks/Sitelarks.ini
             lib/sitelarks/Data/inter.rif lib/sitelarks/Data/inter.rdf lib/sitelarks/Data/infobar.txt
             lib/sitelarks/classes lib/sitelarks/deflib/Library share/icons/hicolor/256x256/apps/sitelarks.png
             lib/sitelarks/Data/Templates.txt lib/sitelarks/Templates/Sale/SpringSale.orv
             lib/sitelarks/Templates/Sale/SpringSale.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
if(EDITOR)
  foreach(path bin/sitelarks lib/sitelarks/sitelarks share/applications/sitelarks.desktop
               share/mime/packages/sitelarks.xml)
    if(NOT EXISTS ${PREFIX}/${path})
      message(FATAL_ERROR "not installed: ${path}")
    endif()
  endforeach()
endif()
foreach(stray Data Sitelarks.ini sitelarks-cli sitelarks)
  if(EXISTS ${PREFIX}/${stray})
    message(FATAL_ERROR "installed straight into the prefix: ${stray}")
  endif()
endforeach()
# The launcher runs the program of the application directory, from anywhere.
execute_process(COMMAND sitelarks-cli checks WORKING_DIRECTORY ${PREFIX}/share
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${out}" out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "ok")
  message(FATAL_ERROR "installed sitelarks-cli checks: ${result} '${out}' ${err}")
endif()
execute_process(COMMAND sitelarks-cli info ${EXAMPLE} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "scene")
  message(FATAL_ERROR "installed sitelarks-cli info: ${result} ${out} ${err}")
endif()
# The wizard finds its templates in the installed tree.
execute_process(COMMAND sitelarks-cli templates RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "Spring Sale" OR out MATCHES "Can not find")
  message(FATAL_ERROR "installed sitelarks-cli templates: ${result} ${out} ${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
