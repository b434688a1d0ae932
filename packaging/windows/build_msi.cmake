# Makes the installer from chronavia.wxs:
#   cmake -DVERSION=MAJOR.MINOR.PATCH.BUILD -DTITLE=... -DMAKER=... -DSAVER=.../Chronavia.scr
#         -DOUTPUT=.../Chronavia-VERSION.msi -P build_msi.cmake
# needs wixl and msitools (msiinfo, msibuild).
foreach(variable VERSION TITLE MAKER SAVER OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "build_msi.cmake: ${variable} is not set")
  endif()
endforeach()
find_program(WIXL wixl REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)

# Windows Installer compares only the first three fields of a product version, so the
# project's four go into three: major.minor.(patch * 1000 + build), 2.2.10.85 as 2.2.10085.
# Then a build of the same patch is newer or older as its fourth field says.
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "build_msi.cmake: VERSION ${VERSION} is not MAJOR.MINOR.PATCH.BUILD")
endif()
math(EXPR third "${CMAKE_MATCH_3} * 1000 + ${CMAKE_MATCH_4}")
if(CMAKE_MATCH_1 GREATER 255 OR CMAKE_MATCH_2 GREATER 255 OR CMAKE_MATCH_4 GREATER 999
   OR third GREATER 65535)
  message(FATAL_ERROR "build_msi.cmake: ${VERSION} has no product version (at most "
                      "255.255.65.999)")
endif()
set(product_version "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${third}")

# wixl takes a source file's path relative to the folder it runs in.
cmake_path(GET SAVER PARENT_PATH saver_folder)
cmake_path(GET SAVER FILENAME saver_name)
execute_process(
  COMMAND ${WIXL} --arch x64 -D "Title=${TITLE}" -D "Maker=${MAKER}" -D "Version=${VERSION}"
          -D "ProductVersion=${product_version}" -D "Saver=${saver_name}" -o ${OUTPUT}
          ${CMAKE_CURRENT_LIST_DIR}/chronavia.wxs
  WORKING_DIRECTORY ${saver_folder}
  COMMAND_ERROR_IS_FATAL ANY)

# wixl before 0.106 drops IncludeMaximum: the row that finds older products then gets its
# inclusive maximum (msidbUpgradeAttributesVersionMaxInclusive, 0x200) here, beside its
# inclusive minimum (0x100). The attributes are part of the table's key, so the table is
# written anew.
execute_process(COMMAND ${MSIINFO} export ${OUTPUT} Upgrade
                OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
if(NOT table MATCHES "\t768\t\tOLDERFOUND")
  string(REPLACE "\t256\t\tOLDERFOUND" "\t768\t\tOLDERFOUND" inclusive "${table}")
  if(inclusive STREQUAL table)
    message(FATAL_ERROR "build_msi.cmake: no row for older products in:\n${table}")
  endif()
  cmake_path(GET OUTPUT PARENT_PATH output_folder)
  set(idt ${output_folder}/Upgrade.idt)
  file(WRITE ${idt} "${inclusive}")
  execute_process(COMMAND ${MSIBUILD} ${OUTPUT} -i ${idt} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${idt})
endif()

# wixl writes the summary information's language as 1033 whatever the product's: German
# (1031) here, with the rest of it as wixl wrote it.
execute_process(COMMAND ${MSIINFO} suminfo ${OUTPUT}
                OUTPUT_VARIABLE summary COMMAND_ERROR_IS_FATAL ANY)
if(NOT summary MATCHES "Revision number \\(UUID\\): ([^\n]+)")
  message(FATAL_ERROR "build_msi.cmake: no package code in:\n${summary}")
endif()
execute_process(COMMAND ${MSIBUILD} ${OUTPUT} -s "${TITLE} ${VERSION}" "${MAKER}" "x64;1031"
                        "${CMAKE_MATCH_1}" COMMAND_ERROR_IS_FATAL ANY)
