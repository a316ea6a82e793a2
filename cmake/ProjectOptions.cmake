# Warnings and the Qt definitions that make the compiler enforce the string and connect rules.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra -Winvalid-pch)
# Lets ccache see which precompiled header a file uses, so that it can cache such files.
if(CCACHE_PROGRAM)
    target_compile_options(project_options INTERFACE -fpch-preprocess)
endif()
target_compile_definitions(project_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x050F00
)

# A faster linker where the build names one (the ci preset: lld); empty keeps the compiler's.
set(VISTREL_LINKER "" CACHE STRING "Linker for -fuse-ld (lld, gold, mold), empty for the default")
if(VISTREL_LINKER)
    add_link_options(-fuse-ld=${VISTREL_LINKER})
endif()
