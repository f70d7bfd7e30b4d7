# parvela-shots given a database it cannot use must say so on standard error and end with a
# non-zero status, never wait on a message box. Run with -DSHOTS=<program> -DWORK=<scratch folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/text.s3db" "Tempo;Log N\n0;3.1\n")
file(WRITE "${WORK}/empty.s3db" "")

# case name | database path | text the error must hold
set(cases
  "missing file|${WORK}/missing.s3db|missing.s3db: no such database file"
  "not a database|${WORK}/text.s3db|Erro de conexão ao banco de dados"
  "database without tables|${WORK}/empty.s3db|Erro de conexão ao banco de dados")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 database)
  list(GET fields 2 expected)
  execute_process(
    COMMAND "${SHOTS}" "${WORK}/shots" "${database}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
  if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${name}: status '${status}', expected a non-zero exit\n${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: standard error lacks '${expected}':\n${err}")
  endif()
  if(NOT name STREQUAL "missing file")
    string(FIND "${err}" "${database}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: standard error does not name the file:\n${err}")
    endif()
  endif()
  if(EXISTS "${WORK}/missing.s3db")
    message(FATAL_ERROR "${name}: a database file was created in place of the missing one")
  endif()
  message(STATUS "${name}: exit ${status}")
endforeach()
