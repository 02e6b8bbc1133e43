# Installs the build BUILD under a fresh prefix in WORK, checks what lands
# where, then builds the consumer project against it and runs it.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${out}\n${err}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(file bin/gearspan share/man/man1/gearspan.1 include/conval/conval.h ${LIBDIR}/libconval.a
             ${LIBDIR}/cmake/conval/conval-config.cmake ${LIBDIR}/cmake/conval/conval-config-version.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/consumer -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_CXX_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK}/consumer)
file(WRITE ${WORK}/input "12345.678\n")
execute_process(COMMAND ${WORK}/consumer/app INPUT_FILE ${WORK}/input OUTPUT_VARIABLE out RESULT_VARIABLE status)
set(expected "Length [2.5 in] ? Length = 12,345.678 in\nCount = 1,234\n")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "the consumer wrote (status ${status}):\n${out}\nnot:\n${expected}")
endif()
