# Build step of VornakDocs.cmake: writes OUTPUT, a gzip-compressed copy of
# INPUT, or a manual page made by help2man from PROGRAM's --help (with
# SUMMARY as the page's one-line description and VERSION as the program's
# version). A program that fails, or does not answer within a minute, fails
# the build instead of leaving a hollow page.
cmake_minimum_required(VERSION 3.25)

string(REGEX REPLACE "\\.gz$" "" page "${OUTPUT}")
if(DEFINED PROGRAM)
  get_filename_component(name "${PROGRAM}" NAME)
  # The page points to the game's own page; the commands have no info manual.
  set(include_file "${page}.h2m")
  file(WRITE "${include_file}" "[SEE ALSO]\n.BR vornak (6)\n")
  # Standard input is empty: a program that reads commands from it must not
  # wait for the build.
  execute_process(
    COMMAND "${HELP2MAN}" --no-info --no-discard-stderr --section=1 "--name=${SUMMARY}"
            "--version-string=${VERSION}" "--include=${include_file}" "--output=${page}" "${PROGRAM}"
    INPUT_FILE /dev/null
    TIMEOUT 60
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man could not make the page of ${name} from its --help (${status}): ${errors}")
  endif()
  set(INPUT "${page}")
endif()

execute_process(
  COMMAND "${GZIP}" -9 -n -c "${INPUT}"
  OUTPUT_FILE "${OUTPUT}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip could not compress ${INPUT}")
endif()
