# Precompiled headers (GCC): the Qt and standard headers nearly every file includes are parsed
# twice per build instead of in every file. vm_pch_core makes the header without widgets and
# vm_pch_widgets the one with them, each with no more Qt modules than every user has (GCC uses
# a precompiled header only where every macro it was made with is defined the same way); every
# target of the project reuses the one with widgets when it links them (directly or through a
# library), otherwise the one without.
option(VM_PCH "Precompile the Qt and standard headers every file includes" ON)
if(NOT VM_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()
endif()

set(vm_pch_core <QByteArray> <QDate> <QDir> <QFile> <QHash> <QList> <QMap> <QObject> <QSet>
  <QString> <QStringList> <QVariant> <algorithm> <array> <cmath> <functional> <memory>
  <optional> <utility> <vector>)
set(vm_pch_widgets ${vm_pch_core} <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGridLayout>
  <QHeaderView> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QRadioButton> <QTabWidget>
  <QTableView> <QWidget>)
add_library(vm_pch_core OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(vm_pch_core PRIVATE Qt6::Core)
target_precompile_headers(vm_pch_core PRIVATE ${vm_pch_core})
add_library(vm_pch_widgets OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(vm_pch_widgets PRIVATE Qt6::Widgets)
target_precompile_headers(vm_pch_widgets PRIVATE ${vm_pch_widgets})

# True in `out` when `target` links Qt Widgets, directly or through the libraries it links.
function(vm_links_widgets target out)
  set(seen ${ARGN})
  if(target IN_LIST seen)
    set(${out} FALSE PARENT_SCOPE)
    return()
  endif()
  list(APPEND seen ${target})
  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT links)
    set(${out} FALSE PARENT_SCOPE)
    return()
  endif()
  foreach(link IN LISTS links)
    if(link STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${link} AND NOT link MATCHES "^Qt6::")
      vm_links_widgets(${link} found ${seen})
      if(found)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

get_property(vm_targets GLOBAL PROPERTY VM_TARGETS)
foreach(target IN LISTS vm_targets)
  vm_links_widgets(${target} widgets)
  # A compiler cache can keep the files that use a precompiled header (see scripts/dev.sh).
  target_compile_options(${target} PRIVATE -fpch-preprocess)
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM vm_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM vm_pch_core)
  endif()
endforeach()
