# Manual pages and the compressed documents that go with them, compressed
# as Debian installs them (gzip -9n: no name, no time stamp, so a rebuild
# gives the same bytes).
#
#   vornak_add_man_page(SOURCE SECTION)
#       A hand-written page; SOURCE is configured (@PROJECT_VERSION@ ...).
#   vornak_add_help_man_page(TARGET SUMMARY)
#       A section 1 page made by help2man from `TARGET --help`, rebuilt
#       with the program.
#   vornak_add_compressed_doc(SOURCE DESTINATION)
#       A text, configured and compressed (the changelog).
# Each installs its file; the pages to ${CMAKE_INSTALL_MANDIR}/manN.

option(VORNAK_MAN_PAGES "Build and install the manual pages (help2man makes those of the commands)" ON)
find_program(VORNAK_GZIP gzip REQUIRED)
if(VORNAK_MAN_PAGES)
  find_program(VORNAK_HELP2MAN help2man)
  if(NOT VORNAK_HELP2MAN)
    message(FATAL_ERROR "help2man not found: install it (scripts/install-deps.sh does), "
                        "or configure with -DVORNAK_MAN_PAGES=OFF to build without manual pages")
  endif()
endif()

set(VORNAK_DOC_DIR ${PROJECT_BINARY_DIR}/doc)

# Configures `source` into the build's doc folder and compresses it there;
# sets `output` to the compressed file.
function(vornak_compress_configured source output)
  get_filename_component(name ${source} NAME_WLE)  # vornak.6.in -> vornak.6
  configure_file(${source} ${VORNAK_DOC_DIR}/${name} @ONLY)
  add_custom_command(OUTPUT ${VORNAK_DOC_DIR}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -DGZIP=${VORNAK_GZIP} -DINPUT=${VORNAK_DOC_DIR}/${name}
            -DOUTPUT=${VORNAK_DOC_DIR}/${name}.gz -P ${PROJECT_SOURCE_DIR}/cmake/make_doc_file.cmake
    DEPENDS ${VORNAK_DOC_DIR}/${name} ${PROJECT_SOURCE_DIR}/cmake/make_doc_file.cmake
    VERBATIM)
  add_custom_target(doc_${name} ALL DEPENDS ${VORNAK_DOC_DIR}/${name}.gz)
  set(${output} ${VORNAK_DOC_DIR}/${name}.gz PARENT_SCOPE)
endfunction()

function(vornak_add_compressed_doc source destination)
  vornak_compress_configured(${source} compressed)
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()

function(vornak_add_man_page source section)
  if(VORNAK_MAN_PAGES)
    vornak_add_compressed_doc(${source} ${CMAKE_INSTALL_MANDIR}/man${section})
  endif()
endfunction()

function(vornak_add_help_man_page target summary)
  if(NOT VORNAK_MAN_PAGES)
    return()
  endif()
  set(page ${VORNAK_DOC_DIR}/${target}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${VORNAK_HELP2MAN} -DGZIP=${VORNAK_GZIP}
            -DPROGRAM=$<TARGET_FILE:${target}> -DSUMMARY=${summary} -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${page}.gz -P ${PROJECT_SOURCE_DIR}/cmake/make_doc_file.cmake
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/make_doc_file.cmake
    VERBATIM)
  add_custom_target(doc_${target}.1 ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
