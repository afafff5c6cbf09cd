# lld links the test programs, each carrying most of the game and its debug info, several times faster than
# the default linker. Falls back to the default when lld is missing.
option(QUARNEL_LLD "Link with lld when the compiler can use it" ON)
if(QUARNEL_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QUARNEL_HAVE_LLD)
  if(QUARNEL_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
