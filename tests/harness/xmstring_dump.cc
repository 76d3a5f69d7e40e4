/*
 * Turns a Motif compound string into flat text for test expectations by walking its components
 * through a string context. label_text reads a widget's labelString with XtVaGetValues, dumps it
 * the same way, and then frees the string it got.
 */
#include "harness/xmstring_dump.h"

#include <cstring>

namespace harness {

std::string dump_xmstring(XmString s) {
    if (!s) return "(null)";
    // Motif gives a tag only where it changes, and text of the default tag
    // as locale text without one; the dump shows each change of tag once.
    const std::string kDefault = XmFONTLIST_DEFAULT_TAG;
    // Both the current tag and the last shown one start at the default, so text before any change
    // of tag prints no tag marker.
    std::string out, tag = kDefault, shown = kDefault;
    XmStringContext ctx;
    if (!XmStringInitContext(&ctx, s)) return "(bad)";
    unsigned int length = 0;
    XtPointer value = nullptr;
    XmStringComponentType type;
    auto show_tag = [&](const std::string &t) {
        if (t == shown) return;
        out += t == kDefault ? std::string("<>") : "<" + t + ">";
        shown = t;
    };
    while ((type = XmStringGetNextTriple(ctx, &length, &value)) != XmSTRING_COMPONENT_END) {
        const char *text = static_cast<const char *>(value);
        switch (type) {
        case XmSTRING_COMPONENT_TAG: tag.assign(text, length); break;
        case XmSTRING_COMPONENT_TEXT:
            show_tag(tag);
            out.append(text, length);
            break;
        case XmSTRING_COMPONENT_LOCALE_TEXT:
            show_tag(kDefault);
            out.append(text, length);
            break;
        case XmSTRING_COMPONENT_SEPARATOR: out += "|"; break;
        default: out += "{" + std::to_string(type) + "}"; break;
        }
        // The value of each triple is freed once it has been appended, whatever kind of component
        // it was.
        XtFree(static_cast<char *>(value));
    }
    XmStringFreeContext(ctx);
    return out;
}

std::string label_text(Widget w) {
    XmString s = nullptr;
    XtVaGetValues(w, XmNlabelString, &s, nullptr);
    std::string d = dump_xmstring(s);
    if (s) XmStringFree(s);
    return d;
}

}  // namespace harness
