# The check of the composing screens against the guide, on a small tree of its own: a
# screen declared in a source file or derived without the namespace written out is found,
# a "#" inside the guide's section does not end it, a relative SOURCE_DIR works, and a
# screen the guide leaves out fails the check.
# cmake -DCHECK=<CheckComposingScreens.cmake> -DWORK_DIR=<empty folder> -P ComposingScreensCheck.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/mail/Formulier.cpp
     "namespace tkr::mail {\nclass frmFormulier : public QWidget,\n                     public HeeftOngeslagenInvoer {\n};\n}\n")
file(WRITE ${WORK_DIR}/tekst/Tekst.h "struct frmTekst : tkr::menu::HeeftOngeslagenInvoer {\n};\n")
file(WRITE ${WORK_DIR}/build/Kopie.h "class frmKopie : public menu::HeeftOngeslagenInvoer {\n};\n")

function(gids lijst)
  file(WRITE ${WORK_DIR}/shell/README.md
       "# Guide\n\n### Typed text in a composing screen\n\nText; #1 of the rules.\n\n${lijst}\n### Next\n\n- the other (`frmAnders`)\n")
endfunction()
function(controleer verwacht)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=. -P ${CHECK} WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE uit OUTPUT_VARIABLE tekst ERROR_VARIABLE tekst)
  if(verwacht AND NOT uit EQUAL 0)
    message(FATAL_ERROR "The check failed on the real list: ${tekst}")
  elseif(NOT verwacht AND uit EQUAL 0)
    message(FATAL_ERROR "The check passed a list that leaves a screen out: ${tekst}")
  endif()
endfunction()

gids("- the form (`frmFormulier`);\n\n```sh\n# a comment of the example\n#include <x>\n```\n\n- the text (`frmTekst`), #2.\n")
controleer(TRUE)
gids("- the form (`frmFormulier`).\n")
controleer(FALSE)
