// Callback resources that name registered procedures, in-process: what is
// called with which arguments, what is reported instead, when names are
// looked up, and the X Toolkit and Xmt procedure sets.
#include "harness/harness.h"

#include "monitor.h"
#include "harness/in_process_device.h"

#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Label.h>
#include <X11/Shell.h>
#include <Xmt/Converters.h>
#include <Xmt/Procedures.h>
#include <Xmt/Xmt.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

using namespace harness;

namespace {

// Every recording procedure appends one line here; each test clears it before running callbacks,
// so the vector holds just that run's calls in order.
std::vector<std::string> calls;
int call_data_marker;
// Its address is the call data given to XtCallCallbacks, so data_name can show whether call data
// reached a procedure.
XtPointer const kCallData = &call_data_marker;

// "D" for the marker, "null" for a null pointer and "?" for any other pointer, so the expected
// strings show what call data arrived.
std::string data_name(XtPointer p) {
    return p == kCallData ? "D" : p ? "?" : "null";
}

// Only the two strings come from the resource text; the widget and call data are filled in from
// the running callback because of their argument types, which is why "rec2(a)" is reported as
// taking 2 arguments.
void rec2(Widget w, String a, String b, XtPointer data) {
    calls.push_back(std::string("rec2(") + XtName(w) + "," + a + "," + b + "," + data_name(data) + ")");
}
void rec1(String a) {
    calls.push_back(std::string("rec1(") + a + ")");
}
void recint(int i) {
    calls.push_back("recint(" + std::to_string(i) + ")");
}
// std::to_string prints a Boolean as a number, so "True" and "off" show up as recbool(1) and
// recbool(0).
void recbool(Boolean b) {
    calls.push_back("recbool(" + std::to_string(b) + ")");
}
// Registered later under the name "rec1", so a call that lands here shows that the newer
// registration took the place of the older one.
void rec1_other(String a) {
    calls.push_back(std::string("other(") + a + ")");
}
// The client data is printed as a quoted string; with XmtRCallbackUnused it comes as null, so
// "cbunused()" shows as cb(...,null,D).
void cbproc(Widget w, XtPointer client, XtPointer data) {
    std::string c = client ? "\"" + std::string(static_cast<char *>(client)) + "\"" : "null";
    calls.push_back(std::string("cb(") + XtName(w) + "," + c + "," + data_name(data) + ")");
}

// Each entry's type list tells the converter how to turn the text arguments into values; the cast
// to XmtProcedure is undone by the caller according to that list.
XmtProcedureInfo test_procedures[] = {
    {"rec2", reinterpret_cast<XmtProcedure>(rec2), {XmtRCallbackWidget, XtRString, XtRString, XmtRCallbackData}},
    {"rec1", reinterpret_cast<XmtProcedure>(rec1), {XtRString}},
    {"recint", reinterpret_cast<XmtProcedure>(recint), {XtRInt}},
    {"recbool", reinterpret_cast<XmtProcedure>(recbool), {XtRBoolean}},
};

// Joins all warnings with newlines, both for failure messages and for substring searches over
// every warning.
std::string all_warnings(const XtApp &app) {
    std::string s;
    for (const auto &w : app.warnings()) s += w + "\n";
    return s;
}

// Resources such as activateCallback are read and converted while the button is created, so the
// database entry must already be there.
Widget button(Widget parent, const char *name) {
    return XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent, nullptr);
}

}  // namespace

TEST(CallbackResource, CallsArgumentsAndWarnings) {
    const struct {
        const char *text;
        std::vector<std::string> calls;
        const char *warning;  // a part of the one expected warning, or null for none
    } cases[] = {
        {"rec2(\"a\", b)", {"rec2(b0,a,b,D)"}, nullptr},
        {"rec2(\"x, y\", \" z \")", {"rec2(b1,x, y, z ,D)"}, nullptr},
        {"rec2(two words , c)", {"rec2(b2,two words,c,D)"}, nullptr},
        {"rec1(1); rec1(2);", {"rec1(1)", "rec1(2)"}, nullptr},
        {"recint(-7)", {"recint(-7)"}, nullptr},
        {"recbool(True); recbool(off)", {"recbool(1)", "recbool(0)"}, nullptr},
        {"cb(\"hello\")", {"cb(b6,\"hello\",D)"}, nullptr},
        {"cbunused()", {"cb(b7,null,D)"}, nullptr},
        {"nosuch()", {}, "no procedure named \"nosuch\" is registered"},
        {"rec2(a)", {}, "procedure \"rec2\" takes 2 arguments, 1 argument given"},
        {"cbunused(1)", {}, "procedure \"cbunused\" takes no arguments, 1 argument given"},
        {"cb()", {}, "procedure \"cb\" takes 1 argument, 0 arguments given"},
        // Each call of a list stands alone.
        {"rec1(a); nosuch(); rec1(b)", {"rec1(a)", "rec1(b)"}, "no procedure named \"nosuch\""},
        // Xt's own message (its parameters stay unformatted when run as root).
        {"recint(abc)", {}, "Cannot convert string"},
        {"rec1(", {}, "Cannot convert string \"rec1(\" to type Callback"},
        {"rec1", {}, "Cannot convert string \"rec1\" to type Callback"},
        {"rec1(a) rec1(b)", {}, "to type Callback"},
    };
    const int n = sizeof cases / sizeof cases[0];
    // Index of the one case whose warning comes from Xt itself; the assertion below pins the
    // index, so reordering the table fails at once instead of silently checking the wrong case.
    const int xt_message = 13;  // "recint(abc)"
    ASSERT_STREQ(cases[xt_message].text, "recint(abc)");
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("test.b" + std::to_string(i) + ".activateCallback: " + cases[i].text);
    XtApp app({}, lines);
    XmtRegisterCallbackConverter();
    XmtRegisterProcedures(test_procedures, XtNumber(test_procedures));
    // Both names go to cbproc: "cb" takes one string as client data, "cbunused" takes none.
    XmtVaRegisterCallbackProcedures("cb", cbproc, XtRString, "cbunused", cbproc, XmtRCallbackUnused, nullptr);
    Widget box = XtVaCreateManagedWidget("box", xmRowColumnWidgetClass, app.shell(), nullptr);

    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].text);
        // Reset per case, so the warnings and calls compared belong to this case alone.
        app.clear_warnings();
        calls.clear();
        // The widget is created inside the box; the resource names it from the shell.
        std::string name = "b" + std::to_string(i);
        XrmDatabase db = XtDatabase(app.display());
        // Added to the display's database before the button exists, so the creation below picks it
        // up; the path includes "box" because the button is a child of the row column.
        XrmPutLineResource(&db, ("test.box." + name + ".activateCallback: " + cases[i].text).c_str());
        // Button names b0, b1, ... follow the case index, which is why the expected calls name the
        // widget b<i>.
        Widget b = button(box, name.c_str());
        // kCallData is passed so that "D" in an expectation proves the call data was forwarded.
        XtCallCallbacks(b, XmNactivateCallback, kCallData);
        EXPECT_EQ(calls, cases[i].calls);
        if (cases[i].warning) {
            // libXt run as root reports its own conversion failures in two
            // parts; ours come as one.
            if (i != xt_message) {
                ASSERT_EQ(app.warnings().size(), 1u) << all_warnings(app);
            }
            EXPECT_NE(all_warnings(app).find(cases[i].warning), std::string::npos) << all_warnings(app);
        } else {
            EXPECT_TRUE(app.warnings().empty()) << all_warnings(app);
        }
    }
}

TEST(CallbackResource, WarningNamesTheProcedureAndTheWidget) {
    XtApp app({}, {"test.caller.activateCallback: missing()"});
    XmtRegisterCallbackConverter();
    Widget b = button(app.shell(), "caller");
    // Null call data here; the test concerns only the text of the warning, which names both the
    // procedure and the widget.
    XtCallCallbacks(b, XmNactivateCallback, nullptr);
    ASSERT_EQ(app.warnings().size(), 1u);
    EXPECT_EQ(app.warnings()[0],
              "XmtCallback: no procedure named \"missing\" is registered (callback of widget \"caller\")");
}

TEST(CallbackResource, NameIsLookedUpWhenTheCallbackRuns) {
    XtApp app({}, {"test.late.activateCallback: rec1(now)"});
    XmtRegisterCallbackConverter();
    calls.clear();
    // Creating the button converts the resource without a warning although "rec1" is not yet
    // registered, showing conversion does not look the name up.
    Widget b = button(app.shell(), "late");  // converted here, before "rec1" exists
    EXPECT_TRUE(app.warnings().empty()) << all_warnings(app);

    XmtRegisterProcedures(test_procedures, XtNumber(test_procedures));
    XtCallCallbacks(b, XmNactivateCallback, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"rec1(now)"});

    // A later registration of the name takes the place of the earlier one.
    XmtProcedureInfo other[] = {{"rec1", reinterpret_cast<XmtProcedure>(rec1_other), {XtRString}}};
    // The same button, converted once, now reaches rec1_other: the name is resolved again on each
    // run.
    XmtRegisterProcedures(other, 1);
    XtCallCallbacks(b, XmNactivateCallback, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"rec1(now)", "other(now)"}));
    EXPECT_TRUE(app.warnings().empty()) << all_warnings(app);
}

TEST(CallbackProcedureRecord, HoldsWidgetClientDataTypeAndCallData) {
    // A callback procedure is stored as a three-argument procedure: widget, the given client-data
    // type, and call data, with a null entry ending the list.
    XmtRegisterCallbackProcedure("one", cbproc, XtRInt);
    XmtVaRegisterCallbackProcedures("two", cbproc, XmtRCallbackUnused, "three", cbproc, XtRWidget, nullptr);
    const struct {
        const char *name;
        const char *type;
    } cases[] = {{"one", XtRInt}, {"two", XmtRCallbackUnused}, {"three", XtRWidget}};
    for (const auto &c : cases) {
        XmtProcedureInfo *info = XmtLookupProcedure(const_cast<char *>(c.name));
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_STREQ(info->name, c.name);
        EXPECT_EQ(info->function, reinterpret_cast<XmtProcedure>(cbproc));
        EXPECT_STREQ(info->argument_types[0], XmtRCallbackWidget);
        EXPECT_STREQ(info->argument_types[1], c.type);
        EXPECT_STREQ(info->argument_types[2], XmtRCallbackData);
        EXPECT_EQ(info->argument_types[3], nullptr);
    }
    // An unregistered name gives null rather than a warning.
    EXPECT_EQ(XmtLookupProcedure(const_cast<char *>("four")), nullptr);
}

TEST(ProcedureSets, NoneIsNamedQuittingAndTheListedOnesExist) {
    XmtRegisterXtProcedures();
    XmtRegisterXmtProcedures();
    // Neither set defines "quitting"; it has to be registered separately.
    EXPECT_EQ(XmtLookupProcedure(const_cast<char *>("quitting")), nullptr);
    for (const char *name :
         {"XtManageChild", "XtUnmanageChild", "XtPopup", "XtPopdown", "XtDestroyWidget", "XtSetSensitive",
          "XtRealizeWidget", "XtMapWidget", "XtUnmapWidget", "XtCallbackNone", "XmtSetValue", "XmtSetTypedValue",
          "XmtCreateChildren", "XmtCreateChild", "XmtAddDeleteCallback"})
        EXPECT_NE(XmtLookupProcedure(const_cast<char *>(name)), nullptr) << name;
}

TEST(ProcedureSets, XtProceduresFromAButton) {
    // "^other" goes to the button's parent and then its child "other"; "~popup" goes to the
    // button's shell and then its pop-up child; the quoted list is converted into a callback list
    // for XtAddCallbacks.
    XtApp app({}, {"test.box.press.activateCallback: XtUnmanageChild(*target); XtSetSensitive(^other, False);"
                   " XtCallbackNone(*popup); XtPopup(~popup, XtGrabNone);"
                   " XtAddCallbacks(*second, activateCallback, \"rec1(added); rec1(too)\")"});
    XmtRegisterCallbackConverter();
    XmtRegisterXtProcedures();
    // Needed so path arguments such as "*target" convert into widgets.
    XmtRegisterWidgetConverter();
    XmtRegisterProcedures(test_procedures, XtNumber(test_procedures));
    calls.clear();

    Widget box = XtVaCreateManagedWidget("box", xmRowColumnWidgetClass, app.shell(), nullptr);
    Widget press = button(box, "press");
    Widget target = XtVaCreateManagedWidget("target", xmLabelWidgetClass, box, nullptr);
    Widget other = XtVaCreateManagedWidget("other", xmLabelWidgetClass, box, nullptr);
    Widget second = button(box, "second");
    // A pop-up child of the application shell, so "~popup" from the button reaches it.
    Widget popup = XtVaCreatePopupShell("popup", topLevelShellWidgetClass, app.shell(), nullptr);
    XtVaCreateManagedWidget("inside", xmLabelWidgetClass, popup, nullptr);
    // Realizing first lets XtPopup map the shell at once and gives windows to query.
    app.realize_and_map();

    XtCallCallbacks(press, XmNactivateCallback, nullptr);
    app.process_pending();
    EXPECT_TRUE(app.warnings().empty()) << all_warnings(app);
    EXPECT_FALSE(XtIsManaged(target));
    EXPECT_TRUE(XtIsManaged(other));
    EXPECT_FALSE(XtIsSensitive(other));
    EXPECT_FALSE(XtIsSensitive(press));  // XtCallbackNone makes the caller insensitive
    EXPECT_TRUE(XtIsRealized(popup));
    // Mapping finishes on the server side, so the test polls, handling events, until the window is
    // viewable.
    EXPECT_TRUE(wait_until([&] {
        app.process_pending();
        XWindowAttributes a;
        return XGetWindowAttributes(app.display(), XtWindow(popup), &a) && a.map_state == IsViewable;
    }));
    // A callback-list argument, converted by the same converter.
    EXPECT_TRUE(calls.empty());
    XtCallCallbacks(second, XmNactivateCallback, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"rec1(added)", "rec1(too)"}));
}

TEST(ProcedureSets, PopupGrabKindThatDoesNotConvert) {
    XtApp app({}, {"test.press.activateCallback: XtPopup(*popup, sideways)"});
    XmtRegisterCallbackConverter();
    XmtRegisterXtProcedures();
    XmtRegisterWidgetConverter();
    Widget press = button(app.shell(), "press");
    Widget popup = XtVaCreatePopupShell("popup", topLevelShellWidgetClass, app.shell(), nullptr);
    XtCallCallbacks(press, XmNactivateCallback, nullptr);
    ASSERT_EQ(app.warnings().size(), 1u) << all_warnings(app);
    EXPECT_NE(app.warnings()[0].find("Cannot convert string \"sideways\" to type GrabKind"), std::string::npos);
    // The failed conversion stops the call, so XtPopup never ran and the pop-up stayed unrealized.
    EXPECT_FALSE(XtIsRealized(popup));
}

namespace {

struct DeleteSeen {
    Widget w = nullptr;
    XtPointer data = nullptr;
    int count = 0;
};
// Counts the calls so that a second run of the callback would show up as a count above one.
void on_delete(Widget w, XtPointer data, XtPointer) {
    auto *seen = static_cast<DeleteSeen *>(data);
    seen->w = w;
    ++seen->count;
}
void on_destroy(Widget, XtPointer data, XtPointer) {
    *static_cast<bool *>(data) = true;
}

// True only when the query succeeds and the window and all its ancestors are mapped.
bool viewable(Display *d, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

}  // namespace

TEST(AddDeleteCallback, SetsTheResponseAndBindsTheProtocol) {
    XtApp app;
    const struct {
        unsigned char response;
        bool stays_mapped, destroyed;
    } cases[] = {{XmDO_NOTHING, true, false}, {XmUNMAP, false, false}, {XmDESTROY, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.response));
        // A fresh top-level shell per case, since XmDESTROY destroys it.
        Widget shell = XtVaAppCreateShell("closable", "Closable", topLevelShellWidgetClass, app.display(), nullptr);
        XtVaCreateManagedWidget("label", xmLabelWidgetClass, shell, nullptr);
        bool destroyed = false;
        XtAddCallback(shell, XtNdestroyCallback, on_destroy, &destroyed);
        XtRealizeWidget(shell);
        Window win = XtWindow(shell);
        // Waiting until it is viewable makes the later check of its map state meaningful.
        ASSERT_TRUE(wait_until([&] {
            app.process_pending();
            return viewable(app.display(), win);
        }));

        DeleteSeen seen;
        XmtAddDeleteCallback(shell, c.response, on_delete, &seen);
        // 99 is none of the three responses, so a failed read cannot pass by chance.
        unsigned char response = 99;
        XtVaGetValues(shell, XmNdeleteResponse, &response, nullptr);
        EXPECT_EQ(response, c.response);
        // Flushes the property change to the server before has_delete_protocol reads it.
        XSync(app.display(), False);
        EXPECT_TRUE(has_delete_protocol(win));

        send_delete_window(win);
        ASSERT_TRUE(wait_until([&] {
            app.process_pending();
            return seen.count > 0;
        }));
        EXPECT_EQ(seen.count, 1);
        EXPECT_EQ(seen.w, shell);
        EXPECT_EQ(destroyed, c.destroyed);
        // A destroyed shell has no window left to query, so the map state is checked only
        // otherwise.
        if (!destroyed) {
            EXPECT_EQ(viewable(app.display(), win), c.stays_mapped);
        }
    }
    EXPECT_TRUE(app.warnings().empty()) << all_warnings(app);
}

TEST(AddDeleteCallback, FromAResourceFile) {
    // "~" alone names the button's shell, "do_nothing" converts to XmDO_NOTHING, and the quoted
    // text becomes the callback run on close.
    XtApp app({}, {"test.press.activateCallback: XmtAddDeleteCallback(~, do_nothing, \"rec1(closed)\")"});
    XmtRegisterCallbackConverter();
    XmtRegisterXmtProcedures();
    XmtRegisterProcedures(test_procedures, XtNumber(test_procedures));
    XmtRegisterWidgetConverter();
    Widget press = button(app.shell(), "press");
    app.realize_and_map();
    calls.clear();

    XtCallCallbacks(press, XmNactivateCallback, nullptr);
    unsigned char response = 99;
    XtVaGetValues(app.shell(), XmNdeleteResponse, &response, nullptr);
    EXPECT_EQ(response, XmDO_NOTHING);
    XSync(app.display(), False);
    EXPECT_TRUE(has_delete_protocol(XtWindow(app.shell())));

    send_delete_window(XtWindow(app.shell()));
    EXPECT_TRUE(wait_until([&] {
        app.process_pending();
        return !calls.empty();
    }));
    EXPECT_EQ(calls, std::vector<std::string>{"rec1(closed)"});
    // With do_nothing the close request runs the callback but leaves the shell mapped.
    EXPECT_TRUE(viewable(app.display(), XtWindow(app.shell())));
    EXPECT_TRUE(app.warnings().empty()) << all_warnings(app);
}

// "quitting" as main registers it, run from a callback resource in a child
// process (quit_monitor ends the process) with a pipe as the device.
TEST(Quitting, OnlyTheEmptyArgumentListQuits) {
    const struct {
        const char *text;
        int status;           // 0: quit; 3: ran on with the warning
        const char *warning;  // part of the one warning when it runs on
    } cases[] = {
        {"quitting()", 0, nullptr},
        {"  quitting ( ) ", 0, nullptr},
        {"quitting(1)", 3, "procedure \"quitting\" takes no arguments, 1 argument given"},
        {"quitting(\"\")", 3, "takes no arguments, 1 argument given"},
        {"quitting", 3, "Cannot convert string \"quitting\" to type Callback"},
        {"Quitting()", 3, "no procedure named \"Quitting\" is registered"},
    };
    // No display in this process: each child starts its own X server and
    // stops it when quit_monitor exits.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Flushing before fork keeps buffered output from being written by both processes.
        std::fflush(nullptr);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            XtApp app({}, {std::string("test.press.activateCallback: ") + c.text});
            XmtRegisterCallbackConverter();
            XmtRegisterXtProcedures();
            XmtRegisterXmtProcedures();
            Widget press = button(app.shell(), "press");
            // Registered after the button is made; this works because names are resolved when the
            // callback runs.
            XmtVaRegisterCallbackProcedures("quitting", quit_monitor, XmtRCallbackUnused, nullptr);
            InProcessDevice device(app.app());
            XtCallCallbacks(press, XmNactivateCallback, nullptr);
            // Reached only if the callback did not end the process; exit 3 needs exactly one
            // warning that matches, and any other outcome gives 4, which matches no expected
            // status.
            bool ok = c.warning && app.warnings().size() == 1 && app.warnings()[0].find(c.warning) != std::string::npos;
            std::exit(ok ? 3 : 4);  // exit, not _exit: the child's X server goes with it
        }
        int st = 0;
        ASSERT_EQ(waitpid(pid, &st, 0), pid);
        // A crash would show as a signal, not an exit status, so that is reported first.
        ASSERT_TRUE(WIFEXITED(st)) << "signal " << WTERMSIG(st);
        EXPECT_EQ(WEXITSTATUS(st), c.status);
    }
}
