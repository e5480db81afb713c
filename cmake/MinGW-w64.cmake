# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC, the flavour with POSIX threads
# (std::thread and std::mutex need it). Used for the toolkit's own build as well as the program's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CHEMREF_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CHEMREF_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CHEMREF_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${CHEMREF_MINGW}-windres)

# Libraries and headers only from the cross root and from the prefixes given (the toolkit built
# for Windows); programs that run during the build come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${CHEMREF_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
