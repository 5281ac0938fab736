# Runs the real karvelo-cli (through the cross-build's emulator, if any) for each committed
# generate file and compares its standard output with the file byte for byte.
#   cmake -DCLI=<program> [-DEMULATOR=<list>] -DDATA=<folder with seedS-levelL.txt> -P same-bytes.cmake
file(GLOB expected_files "${DATA}/seed*-level*.txt")
if(NOT expected_files)
    message(FATAL_ERROR "no expected files in ${DATA}")
endif()
foreach(expected_file ${expected_files})
    get_filename_component(name "${expected_file}" NAME)
    string(REGEX MATCH "^seed([0-9]+)-level([0-9])\\.txt$" _ "${name}")
    set(args generate --seed ${CMAKE_MATCH_1} --count 200 --level ${CMAKE_MATCH_2})
    # Into a file, as a shell redirection would: execute_process's own capture folds "\r\n".
    set(got "${CMAKE_CURRENT_BINARY_DIR}/same-bytes-${name}")
    execute_process(COMMAND ${EMULATOR} "${CLI}" ${args} OUTPUT_FILE "${got}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${name}: karvelo-cli ${args} exited with ${status}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${got}" "${expected_file}"
        RESULT_VARIABLE differ)
    if(differ)
        file(SIZE "${got}" got_size)
        file(SIZE "${expected_file}" want_size)
        message(FATAL_ERROR "${name}: karvelo-cli ${args} wrote ${got_size} bytes that differ "
                            "from the file's ${want_size}")
    endif()
    file(REMOVE "${got}")
    message(STATUS "${name}: the same bytes")
endforeach()
