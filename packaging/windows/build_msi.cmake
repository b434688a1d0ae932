# Makes the installer from chronavia.wxs:
#   cmake -DVERSION=2.2.10.85 -DTITLE=... -DMAKER=... -DSAVER=.../Chronavia.scr
#         -DOUTPUT=.../Chronavia-2.2.10.85.msi -P build_msi.cmake
# needs wixl and msitools (msiinfo, msibuild).
foreach(variable VERSION TITLE MAKER SAVER OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "build_msi.cmake: ${variable} is not set")
  endif()
endforeach()
find_program(WIXL wixl REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)

# wixl takes a source file's path relative to the folder it runs in.
cmake_path(GET SAVER PARENT_PATH saver_folder)
cmake_path(GET SAVER FILENAME saver_name)
execute_process(
  COMMAND ${WIXL} --arch x64 -D "Title=${TITLE}" -D "Maker=${MAKER}" -D "Version=${VERSION}"
          -D "Saver=${saver_name}" -o ${OUTPUT} ${CMAKE_CURRENT_LIST_DIR}/chronavia.wxs
  WORKING_DIRECTORY ${saver_folder}
  COMMAND_ERROR_IS_FATAL ANY)

# wixl before 0.106 drops IncludeMaximum: the row that finds older products then gets its
# inclusive maximum (msidbUpgradeAttributesVersionMaxInclusive, 0x200) here, beside its
# inclusive minimum (0x100). The attributes are part of the table's key, so the table is
# written anew.
execute_process(COMMAND ${MSIINFO} export ${OUTPUT} Upgrade
                OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
if(table MATCHES "\t768\t\tOLDERFOUND")
  return()
endif()
string(REPLACE "\t256\t\tOLDERFOUND" "\t768\t\tOLDERFOUND" inclusive "${table}")
if(inclusive STREQUAL table)
  message(FATAL_ERROR "build_msi.cmake: no row for older products in:\n${table}")
endif()
cmake_path(GET OUTPUT PARENT_PATH output_folder)
set(idt ${output_folder}/Upgrade.idt)
file(WRITE ${idt} "${inclusive}")
execute_process(COMMAND ${MSIBUILD} ${OUTPUT} -i ${idt} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${idt})
