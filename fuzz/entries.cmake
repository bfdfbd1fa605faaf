# The fuzzing entry points (entries.h), with the name of the target that
# drives each. Included by the libFuzzer build (fuzz/CMakeLists.txt, whose
# target list run.sh runs) and by the main project's replay tests
# (tests/fuzz/CMakeLists.txt), so both build and drive the same entries.
# The sample drawing they read is tests/support's vornak_sample_drawing,
# and the protocol entry drives tools/pbrain's vornak_pbrain: the including
# project adds both.

# <target>:<entry function>; fuzz/corpus/<target> and
# fuzz/regressions/<target> hold the target's inputs.
set(VORNAK_FUZZ_TARGETS
  xml:read_xml_document
  game:read_game_file
  bin:read_bin_image
  backtree:read_backtree_image
  sample:read_sample_document
  protocol:read_protocol_lines
  psq:read_psq_record
  sgf:read_sgf_record)

set(VORNAK_FUZZ_ENTRIES_DIR ${CMAKE_CURRENT_LIST_DIR})

# vornak_add_fuzz_entries(NAME): the entry points as a static library.
function(vornak_add_fuzz_entries name)
  set(dir ${VORNAK_FUZZ_ENTRIES_DIR})
  add_library(${name} STATIC
    ${dir}/setup.cpp
    ${dir}/xml_entry.cpp
    ${dir}/game_entry.cpp
    ${dir}/bin_entry.cpp
    ${dir}/backtree_entry.cpp
    ${dir}/sample_entry.cpp
    ${dir}/protocol_entry.cpp
    ${dir}/record_entry.cpp)
  target_link_libraries(${name} PUBLIC vornak_options vornak_player plinth vornak_sample_drawing vornak_pbrain
    vornak_records)
endfunction()

# vornak_fuzz_target_parts(PAIR TARGET_VAR ENTRY_VAR): splits one
# <target>:<entry> pair of VORNAK_FUZZ_TARGETS.
function(vornak_fuzz_target_parts pair target_var entry_var)
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 target)
  list(GET parts 1 entry)
  set(${target_var} ${target} PARENT_SCOPE)
  set(${entry_var} ${entry} PARENT_SCOPE)
endfunction()
