# SPDX-License-Identifier: MIT

# Each root, and what the message must hold: the right spelling, "must begin" where there is none to tell, or nothing
# for a root that is accepted.
set(roots
    "http://vantu.test|" "https://vantu.test|" "http://127.0.0.1:8790|" "http://[::1]:8790|" "http://a.b/Games/v1|"
    "http://Vantu.Test|http://vantu.test" "HTTP://vantu.test|http://vantu.test" "http://vantu.test/|http://vantu.test"
    "http://vantu.test:80|http://vantu.test" "https://vantu.test:443/a|https://vantu.test/a"
    "https://vantu.test:080|https://vantu.test:80" "http://vantu.test:|http://vantu.test"
    "http://user:word@vantu.test|http://vantu.test" "http://vantu.test/a?b#c|http://vantu.test/a"
    " http://vantu.test |http://vantu.test"
    "|must begin" "vantu.test|must begin" "http://|must begin" "http:///a|must begin" "ftp://vantu.test|must begin"
    "http://vänt.test|must begin" "http://va ntu.test|must begin" "http://vantu.test/%41|must begin"
    "http://vantu.test/a/../b|must begin" "http://vantu.test//a|must begin")
foreach(pair IN LISTS roots)
    string(REGEX MATCH "^([^|]*)[|](.*)$" pair "${pair}")
    set(root "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_2}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -D "ROOT=${root}" -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/ServiceRoot.cmake
        RESULT_VARIABLE status ERROR_VARIABLE message)
    string(REGEX REPLACE "[ \n]+" " " message "${message}")
    string(FIND "${message}" "${expected}" found)
    if(expected STREQUAL "" AND NOT status EQUAL 0)
        message(SEND_ERROR "\"${root}\" is refused: ${message}")
    elseif(NOT expected STREQUAL "" AND (status EQUAL 0 OR found EQUAL -1))
        message(SEND_ERROR "\"${root}\" is not refused with \"${expected}\": ${message}")
    endif()
endforeach()
