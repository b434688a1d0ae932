# Signs a Windows file (the .scr, the .msi) with Authenticode, SHA-256:
#   cmake -DOSSLSIGNCODE=... -DCERT=cert.pem -DKEY=key.pem [-DPASS_FILE=...] [-DTIMESTAMP=URL]
#         -DDESCRIPTION=... -DINPUT=... -DOUTPUT=... -P sign.cmake
# CERT may hold the chain after the certificate; PASS_FILE holds the passphrase of an encrypted
# key. OUTPUT (which may be INPUT) appears only when it is signed.
#
# With a time-stamp server (RFC 3161) the server attests the time. Without one, the signing
# time is SOURCE_DATE_EPOCH where that is set: then the same key signs the same file into the
# same bytes.
foreach(variable OSSLSIGNCODE CERT KEY DESCRIPTION INPUT OUTPUT)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "sign.cmake: ${variable} is not set")
  endif()
endforeach()
foreach(file CERT KEY PASS_FILE)
  if(${file} AND NOT EXISTS "${${file}}")
    message(FATAL_ERROR "sign.cmake: ${file} ${${file}} does not exist")
  endif()
endforeach()

set(options -certs ${CERT} -key ${KEY} -h sha256 -n ${DESCRIPTION})
if(PASS_FILE)
  list(APPEND options -readpass ${PASS_FILE})
endif()
if(TIMESTAMP)
  list(APPEND options -ts ${TIMESTAMP})
elseif(DEFINED ENV{SOURCE_DATE_EPOCH})
  list(APPEND options -time $ENV{SOURCE_DATE_EPOCH})
endif()

set(partial ${OUTPUT}.part)
cmake_path(GET OUTPUT PARENT_PATH output_folder)
file(MAKE_DIRECTORY ${output_folder})
file(REMOVE ${partial})
execute_process(COMMAND ${OSSLSIGNCODE} sign ${options} -in ${INPUT} -out ${partial}
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${partial})
  file(REMOVE ${partial})
  message(FATAL_ERROR "sign.cmake: signing ${INPUT} failed:\n${said}")
endif()
file(RENAME ${partial} ${OUTPUT})
