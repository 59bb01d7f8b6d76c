# One INTERFACE target carries the language level, warnings and Qt's strict
# string rules for every target of the project.
add_library(kestrel_options INTERFACE)
target_compile_features(kestrel_options INTERFACE cxx_std_20)
target_compile_options(kestrel_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(KESTREL_WERROR)
    target_compile_options(kestrel_options INTERFACE -Werror)
endif()
target_compile_definitions(kestrel_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_USE_QSTRINGBUILDER)

if(KESTREL_SANITIZE STREQUAL "address")
    target_compile_options(kestrel_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(kestrel_options INTERFACE -fsanitize=address,undefined)
elseif(KESTREL_SANITIZE STREQUAL "thread")
    target_compile_options(kestrel_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(kestrel_options INTERFACE -fsanitize=thread)
elseif(NOT KESTREL_SANITIZE STREQUAL "")
    message(FATAL_ERROR "KESTREL_SANITIZE must be empty, 'address' or 'thread'")
endif()

# KestrelVersion.h: the project's version, for the programs that print it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/KestrelVersion.h.in
    ${CMAKE_BINARY_DIR}/generated/KestrelVersion.h @ONLY)
add_library(kestrel_version INTERFACE)
target_include_directories(kestrel_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
