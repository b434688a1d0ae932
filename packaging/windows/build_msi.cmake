# Makes the installer from chronavia.wxs:
#   cmake -DVERSION=MAJOR.MINOR.PATCH.BUILD -DTITLE=... -DMAKER=... -DSAVER=.../Chronavia.scr
#         -DOUTPUT=.../Chronavia-VERSION.msi -P build_msi.cmake
# needs wixl, msitools (msiinfo, msibuild) and libfaketime (Debian's faketime). OUTPUT appears
# only when it is complete.
#
# The same inputs give the same bytes: the codes are name-based UUIDs, and every time stamp
# (the summary's, the file's in the cabinet) is SOURCE_DATE_EPOCH, or where that is not set
# the saver's modification time.
foreach(variable VERSION TITLE MAKER SAVER OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "build_msi.cmake: ${variable} is not set")
  endif()
endforeach()
find_program(WIXL wixl REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
file(GLOB FAKETIME /usr/lib/*/faketime/libfaketime.so.1)
if(NOT FAKETIME)
  message(FATAL_ERROR "build_msi.cmake: libfaketime not found (Debian package faketime)")
endif()
list(GET FAKETIME 0 FAKETIME)
set(description ${CMAKE_CURRENT_LIST_DIR}/chronavia.wxs)
# Made under another name, renamed when done.
set(complete ${OUTPUT})
set(OUTPUT ${complete}.part)
cmake_path(GET OUTPUT PARENT_PATH output_folder)
file(MAKE_DIRECTORY ${output_folder})
file(REMOVE ${OUTPUT})

# Windows Installer compares only the first three fields of a product version, at most
# 255.255.65535, so the project's four go into three: major.minor.(patch * 1000 + build),
# 2.2.10.85 as 2.2.10085. The build stays below 1000, so that a higher version always has the
# higher product version; the third field's 65535 then ends patch 65 at build 535.
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "build_msi.cmake: VERSION ${VERSION} is not MAJOR.MINOR.PATCH.BUILD")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(patch ${CMAKE_MATCH_3})
set(build ${CMAKE_MATCH_4})
# The comparisons take any length of digits; math only the numbers that fit.
set(beyond)
if(major GREATER 255)
  set(beyond "the major version is above 255")
elseif(minor GREATER 255)
  set(beyond "the minor version is above 255")
elseif(build GREATER 999)
  set(beyond "the build is above 999")
elseif(patch GREATER 65)
  set(beyond "patch * 1000 + build is above 65535")
else()
  math(EXPR third "${patch} * 1000 + ${build}")
  if(third GREATER 65535)
    set(beyond "patch * 1000 + build is ${third}, above 65535")
  endif()
endif()
if(beyond)
  message(FATAL_ERROR "build_msi.cmake: ${VERSION} has no Windows Installer version: "
                      "${beyond}. The installer's version is major.minor.(patch * 1000 + "
                      "build), each of major and minor at most 255, the build at most 999 and "
                      "the third field at most 65535: patch 65 goes up to build 535, and "
                      "255.255.65.535 is the highest.")
endif()
math(EXPR major "${major}")
math(EXPR minor "${minor}")
set(product_version "${major}.${minor}.${third}")

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "build_msi.cmake: SOURCE_DATE_EPOCH '${epoch}' is no count of seconds")
  endif()
else()
  file(TIMESTAMP ${SAVER} epoch "%s" UTC)
endif()

# The codes are name-based UUIDs of the version and of all that makes the package's bytes:
# the same package has the same codes, so installing it again changes nothing, and a package
# with other bytes (a new version, or the same version signed) has codes of its own, so the
# upgrade rule below replaces the installed one.
file(STRINGS ${description} upgrade_line REGEX "UpgradeCode=")
if(NOT upgrade_line MATCHES "UpgradeCode=\"([0-9A-F-]+)\"")
  message(FATAL_ERROR "build_msi.cmake: no upgrade code in ${description}")
endif()
set(upgrade_code ${CMAKE_MATCH_1})
file(SHA256 ${SAVER} saver_hash)
file(SHA256 ${description} description_hash)
file(SHA256 ${CMAKE_CURRENT_LIST_FILE} script_hash)
execute_process(COMMAND ${WIXL} --version OUTPUT_VARIABLE wixl_version
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(CONCAT contents "${VERSION}\n${TITLE}\n${MAKER}\n${epoch}\n${saver_hash}\n"
       "${description_hash}\n${script_hash}\n${wixl_version}")
string(UUID product_code NAMESPACE ${upgrade_code} NAME "product\n${contents}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${upgrade_code} NAME "package\n${contents}" TYPE SHA1 UPPER)
# wixl and msibuild write the time of day into the summary, and the cabinet takes the file's
# modification time as local time: both see the clock stand at that instant, in UTC.
set(at_epoch ${CMAKE_COMMAND} -E env TZ=UTC LD_PRELOAD=${FAKETIME} FAKETIME=${epoch}
    FAKETIME_FMT=%s FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)

# The saver goes in through a copy with that modification time. wixl takes a source file's
# path relative to the folder it runs in.
cmake_path(GET SAVER FILENAME saver_name)
set(stage ${OUTPUT}.files)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(COPY_FILE ${SAVER} ${stage}/${saver_name})
execute_process(COMMAND touch -d @${epoch} ${stage}/${saver_name} COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${at_epoch} ${WIXL} --arch x64 -D "Title=${TITLE}" -D "Maker=${MAKER}"
          -D "Version=${VERSION}" -D "ProductVersion=${product_version}"
          -D "ProductCode=${product_code}" -D "Saver=${saver_name}" -o ${OUTPUT} ${description}
  WORKING_DIRECTORY ${stage}
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${stage})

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
  set(idt ${output_folder}/Upgrade.idt)
  file(WRITE ${idt} "${inclusive}")
  execute_process(COMMAND ${at_epoch} ${MSIBUILD} ${OUTPUT} -i ${idt} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${idt})
endif()

# wixl writes the summary information's language as 1033 whatever the product's, and a
# package code drawn at random: German (1031) here, and the code from above.
execute_process(COMMAND ${at_epoch} ${MSIBUILD} ${OUTPUT} -s "${TITLE} ${VERSION}" "${MAKER}"
                        "x64;1031" "{${package_code}}" COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT} ${complete})
