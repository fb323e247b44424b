# The web build's nlohmann_json is the host's (Debian's 3.11).
set(PACKAGE_VERSION "3.11.2")
if(PACKAGE_FIND_VERSION_MAJOR EQUAL 3)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
