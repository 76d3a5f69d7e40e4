// korvalene: shows, live, the state of the first two channel slots of the
// ISDN status device "/dev/isdninfo".
//
// The whole window comes from X resources (resources/fallback_resources.cc),
// built by Xmt.  main() makes the start-up steps in a fixed order and then
// hands control to the event loop for good; see monitor.h for the rest.
#include "fallback_resources.h"
#include "monitor.h"

#include <Xm/Xm.h>
#include <Xmt/Converters.h>
#include <Xmt/Create.h>
#include <Xmt/Layout.h>
#include <Xmt/Procedures.h>
#include <Xmt/WidgetType.h>
#include <Xmt/Xmt.h>

int main(int argc, char **argv) {
    XtAppContext app;
    toplevel = XtAppInitialize(&app, "korvalene", nullptr, 0, &argc, argv, fallback_resources, nullptr, 0);

    // Xmt's registrations follow the shell's creation, so that where Motif
    // and Xmt convert the same pair of types, Xmt's converter is in force.
    XmtRegisterLayoutParser();
    XmtRegisterWidgetConverter();
    XmtRegisterCallbackConverter();
    XmtRegisterXmStringConverter();
    XmtRegisterPixmapConverter();
    XmtRegisterBitmapConverter();
    XmtRegisterMotifWidgets();
    XmtRegisterXmtWidgets();
    XmtRegisterXtProcedures();
    XmtRegisterXmtProcedures();

    XmtCreateChildren(toplevel);
    XtRealizeWidget(toplevel);

    XmtAddDeleteCallback(toplevel, XmDO_NOTHING, quit_monitor, nullptr);
    XmtVaRegisterCallbackProcedures("quitting", quit_monitor, XmtRCallbackUnused, nullptr);

    alloc_line_buffers(app);
    XtAppMainLoop(app);
}
