// Compound strings from text with "@" escapes, and the String-to-XmString
// converter built on them.
//
// Escapes:
//   "@@"                     one "@"
//   "@fX"                    switch to the font-list tag "X" (one character)
//   "@f(XY"                  ... the two-character tag "XY"
//   "@f[any tag]"            ... a tag of any length ("@f[]": the default tag)
//   newline                  a line break (separator)
// Text before the first "@f" carries Motif's default tag, so it is drawn
// with the first entry of a font list without tags ("6x10=R,").  Any other
// "@" sequence, a lone "@" at the end and an incomplete "@f" ("@f" at the
// end, "@f(" with fewer than two characters, "@f[" without "]") stay in the
// text as they are; the string is still made, with one warning.
#include <Xmt/Converters.h>
#include <Xmt/Xmt.h>

#include <X11/StringDefs.h>
#include <Xm/Xm.h>

#include <string>
#include <string_view>

#include "converter_support.h"
#include "xt_guard.h"

namespace xmt::detail {
namespace {

class Builder {
public:
    XmString take() {
        flush();
        if (!result_) result_ = XmStringCreate(const_cast<char *>(""), const_cast<char *>(XmFONTLIST_DEFAULT_TAG));
        XmString r = result_;
        result_ = nullptr;
        return r;
    }
    ~Builder() {
        if (result_) XmStringFree(result_);
    }

    void text(std::string_view s) { run_.append(s); }
    void text(char c) { run_.push_back(c); }
    void separator() {
        flush();
        append(XmStringSeparatorCreate());
    }
    void tag(std::string_view t) {
        flush();
        tag_.assign(t);
    }

private:
    void flush() {
        if (run_.empty()) return;
        const char *tag = tag_.empty() ? XmFONTLIST_DEFAULT_TAG : tag_.c_str();
        append(XmStringCreate(const_cast<char *>(run_.c_str()), const_cast<char *>(tag)));
        run_.clear();
    }
    void append(XmString s) { result_ = result_ ? XmStringConcatAndFree(result_, s) : s; }

    XmString result_ = nullptr;
    std::string run_;
    std::string tag_;  // empty: the default tag
};

// The length of the "@f" escape's tag part at `rest` (what follows "@f")
// and the tag; 0 when the escape is incomplete.
size_t font_escape(std::string_view rest, std::string_view &tag) {
    if (rest.empty()) return 0;
    if (rest[0] == '(') {
        if (rest.size() < 3) return 0;
        tag = rest.substr(1, 2);
        return 3;
    }
    if (rest[0] == '[') {
        size_t close = rest.find(']', 1);
        if (close == std::string_view::npos) return 0;
        tag = rest.substr(1, close - 1);
        return close + 1;
    }
    tag = rest.substr(0, 1);
    return 1;
}

}  // namespace

XmString create_xmstring(std::string_view s, bool &bad_escape) {
    Builder b;
    bad_escape = false;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\n') {
            b.separator();
            ++i;
            continue;
        }
        if (c != '@') {
            b.text(c);
            ++i;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '@') {
            b.text('@');
            i += 2;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == 'f') {
            std::string_view tag;
            size_t n = font_escape(s.substr(i + 2), tag);
            if (n > 0) {
                b.tag(tag);
                i += 2 + n;
                continue;
            }
        }
        // Not an escape we know: the "@" stays, and what follows it is read
        // as ordinary text.
        bad_escape = true;
        b.text('@');
        ++i;
    }
    return b.take();
}

}  // namespace xmt::detail

extern "C" XmString XmtCreateXmString(String s) {
    bool bad = false;
    XmString r = xmt::detail::create_xmstring(s ? s : "", bad);
    if (bad) XmtWarningMsg("XmtCreateXmString", "badEscape", "unknown \"@\" escape in \"%s\" kept as text", s);
    return r;
}

namespace {

// The compound strings of the texts converted last, so that a text shown
// again costs no new string while memory stays bounded however many texts
// a long run shows.  Xt keeps no cache of this converter (XtCacheNone):
// an entry only has to outlive the resource setting that asked for it,
// since every widget copies the compound strings it keeps (Motif's widgets
// and the layout's captions do).  A set of resources converted together,
// a widget's creation or one XtSetValues, never holds anywhere near
// kRecent of them.
class RecentStrings {
public:
    // The compound string of `text`, made when it is not among the recent
    // ones; `made` tells which, `bad_escape` as create_xmstring() has it.
    XmString get(std::string_view text, bool &made, bool &bad_escape) {
        for (Entry &e : entries_) {
            if (e.value && e.text == text) {
                made = false;
                return e.value;
            }
        }
        made = true;
        XmString s = xmt::detail::create_xmstring(text, bad_escape);
        Entry &e = entries_[next_];
        next_ = (next_ + 1) % kRecent;
        if (e.value) XmStringFree(e.value);
        e.text.assign(text);
        e.value = s;
        return s;
    }

private:
    static constexpr std::size_t kRecent = 64;
    struct Entry {
        std::string text;
        XmString value = nullptr;
    };
    Entry entries_[kRecent];
    std::size_t next_ = 0;  // the oldest entry, replaced next
};

RecentStrings &recent_strings() {
    static RecentStrings r;
    return r;
}

}  // namespace

extern "C" Boolean XmtConvertStringToXmString(Display *dpy, XrmValue *, Cardinal *, XrmValue *from, XrmValue *to,
                                              XtPointer *) noexcept {
    return xmt::xt_guard("XmtConvertStringToXmString", Boolean{False}, [&] {
        static XmString storage;
        const char *text = from->addr ? reinterpret_cast<const char *>(from->addr) : "";
        bool made = false, bad = false;
        XmString s = recent_strings().get(text, made, bad);
        // A text's bad escape is reported when its string is made.
        if (made && bad) xmt::detail::conversion_warning(dpy, text, XmRXmString);
        return xmt::detail::store_result(to, storage, s);
    });
}

extern "C" void XmtRegisterXmStringConverter(void) {
    xmt::detail::ensure_motif_converters();
    XtSetTypeConverter(XtRString, XmRXmString, XmtConvertStringToXmString, nullptr, 0, XtCacheNone, nullptr);
}
