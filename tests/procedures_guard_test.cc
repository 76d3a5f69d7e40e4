// Exceptions never leave the Xmt layer into Xt's C frames: a procedure that
// throws, called from a callback list, and a body run through the guard
// directly, each end in one toolkit warning and the caller goes on.
#include "harness/harness.h"

#include "xt_guard.h"

#include <Xm/PushB.h>
#include <Xmt/Converters.h>
#include <Xmt/Procedures.h>

#include <new>
#include <stdexcept>
#include <string>

using namespace harness;

namespace {

// The throwing procedures never reach counts(), so after_throw counts only the runs of counts();
// the test resets it before each activation.
int after_throw = 0;

void throws_runtime_error() {
    throw std::runtime_error("procedure failed");
}
void throws_bad_alloc() {
    throw std::bad_alloc();
}
void counts() {
    ++after_throw;
}

// The names in this table are the ones the callback resource strings below refer to.
XmtProcedureInfo throwing_procedures[] = {
    {"throwsRuntimeError", reinterpret_cast<XmtProcedure>(throws_runtime_error), {nullptr}},
    {"throwsBadAlloc", reinterpret_cast<XmtProcedure>(throws_bad_alloc), {nullptr}},
    {"counts", reinterpret_cast<XmtProcedure>(counts), {nullptr}},
};

TEST(XtGuard, ThrowingProcedureInACallbackListWarnsAndTheListGoesOn) {
    struct Case {
        const char *procedure;
        const char *what;
    };
    const Case cases[] = {{"throwsRuntimeError", "procedure failed"}, {"throwsBadAlloc", "std::bad_alloc"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procedure);
        // The resource makes the button's activate callback call the throwing procedure first and
        // counts() second, for example "throwsBadAlloc(); counts()". after_throw ending at 1 shows
        // the list went on after the throw.
        XtApp app({}, {std::string("*b.activateCallback: ") + c.procedure + "(); counts()"});
        XmtRegisterCallbackConverter();
        XmtRegisterProcedures(throwing_procedures, XtNumber(throwing_procedures));
        Widget b = XtVaCreateManagedWidget("b", xmPushButtonWidgetClass, app.shell(), nullptr);
        after_throw = 0;
        // Warnings from building the app and the button are dropped, so exactly one warning must
        // come from the activation itself.
        app.clear_warnings();
        XtCallCallbacks(b, XmNactivateCallback, nullptr);
        EXPECT_EQ(after_throw, 1);
        ASSERT_EQ(app.warnings().size(), 1u);
        // The one warning must carry the exception's message and also name XmtCallback, the place
        // where it was caught.
        EXPECT_NE(app.warnings()[0].find(c.what), std::string::npos) << app.warnings()[0];
        EXPECT_NE(app.warnings()[0].find("XmtCallback"), std::string::npos) << app.warnings()[0];
    }
}

TEST(XtGuard, ReturnsTheFallbackOrTheBodysValue) {
    XtApp app;
    // xt_guard takes a label, a fallback and a body; when the body returns normally its value (3)
    // comes back and nothing is warned.
    EXPECT_EQ(xmt::xt_guard("test", 7, [] { return 3; }), 3);
    EXPECT_TRUE(app.warnings().empty());
    // A thrown int is no std::exception, so the warning can only say "unknown exception", and the
    // fallback 7 is returned instead.
    EXPECT_EQ(xmt::xt_guard("test", 7, []() -> int { throw 1; }), 7);
    ASSERT_EQ(app.warnings().size(), 1u);
    EXPECT_NE(app.warnings()[0].find("unknown exception"), std::string::npos) << app.warnings()[0];
}

}  // namespace
