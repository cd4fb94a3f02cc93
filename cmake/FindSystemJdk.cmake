# The JDK whose javac is on PATH: its jni.h, its libjvm and its javac, so that
# the classes we compile and the JVM we start always agree.
if(TARGET JNI::JNI)
  return()
endif()
find_program(KELVO_JAVAC javac REQUIRED)
file(REAL_PATH ${KELVO_JAVAC} javac_real)
get_filename_component(jdk_bin ${javac_real} DIRECTORY)
get_filename_component(KELVO_JAVA_HOME ${jdk_bin} DIRECTORY CACHE)
find_path(KELVO_JNI_INCLUDE jni.h PATHS ${KELVO_JAVA_HOME}/include NO_DEFAULT_PATH REQUIRED)
find_library(KELVO_LIBJVM jvm PATHS ${KELVO_JAVA_HOME}/lib/server NO_DEFAULT_PATH REQUIRED)
add_library(JNI::JNI INTERFACE IMPORTED GLOBAL)
target_include_directories(JNI::JNI INTERFACE ${KELVO_JNI_INCLUDE} ${KELVO_JNI_INCLUDE}/linux)
target_link_libraries(JNI::JNI INTERFACE ${KELVO_LIBJVM})
# libjvm is not on the loader's default path.
get_filename_component(jvm_dir ${KELVO_LIBJVM} DIRECTORY)
target_link_options(JNI::JNI INTERFACE "-Wl,-rpath,${jvm_dir}")
