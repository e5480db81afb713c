# Warnings, hardening and sanitizers for the program's own targets.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

function(chemref_harden target)
  target_compile_definitions(${target} PRIVATE
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  # GCC-style flags only for compilers that take them (not MSVC, nor clang-cl).
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(CHEMREF_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
    if(MINGW)
      # MinGW's stack protector and fortified calls live in libssp, which only the flag at link
      # time brings in. Everything static (the C++ runtime, libssp, the thread library), so that
      # the exe needs no DLL beside it; address randomisation, also above 4 GiB, and no
      # execution from data pages.
      target_link_options(${target} PUBLIC -fstack-protector-strong -static
                          -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
    endif()
    # _FORTIFY_SOURCE needs the optimiser; it is left out of unoptimised and sanitizer builds.
    if(NOT CHEMREF_SANITIZE)
      target_compile_options(${target} PRIVATE
        $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
    endif()
    if(NOT APPLE AND NOT WIN32)
      target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
    endif()
    if(CHEMREF_SANITIZE)
      target_compile_options(${target} PRIVATE -fsanitize=${CHEMREF_SANITIZE} -fno-omit-frame-pointer
                             -fno-sanitize-recover=all)
      target_link_options(${target} PUBLIC -fsanitize=${CHEMREF_SANITIZE})
    endif()
  endif()
endfunction()
