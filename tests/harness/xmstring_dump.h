// Readable dumps of compound strings for test expectations.
#ifndef KORVALENE_TEST_XMSTRING_DUMP_H
#define KORVALENE_TEST_XMSTRING_DUMP_H

#include <Xm/Xm.h>

#include <string>

namespace harness {

// The components of `s` in order: text as it is, "<tag>" for a font-list
// tag other than the default one, "|" for a separator; other components
// as "{type}".  A null string is "(null)".
std::string dump_xmstring(XmString s);

// The text of the labelString of `w` (through XtGetValues), dumped.
std::string label_text(Widget w);

}  // namespace harness

#endif
