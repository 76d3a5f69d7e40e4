// Binding a procedure to the window manager's delete-window message.
#include <Xmt/Xmt.h>

#include <Xm/Protocols.h>

extern "C" void XmtAddDeleteCallback(Widget shell, int response, XtCallbackProc proc, XtPointer data) {
    XtVaSetValues(shell, XmNdeleteResponse, response, nullptr);
    Atom wm_delete_window = XmInternAtom(XtDisplay(shell), const_cast<char *>("WM_DELETE_WINDOW"), False);
    XmAddWMProtocolCallback(shell, wm_delete_window, proc, data);
}
