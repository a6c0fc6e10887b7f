// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A strict check that a document is well-formed XML (as XHTML and SVG must be): one root element,
// every element closed in order, attribute values quoted and unique, "&" only in the five named or
// numeric character references, "<" only opening markup. A document type declaration, the XML
// declaration and comments are allowed. Returns what is wrong with its offset, or "" when nothing is.
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace quorvane::testing_support {

// Checks the text in one pass with the cursor i, keeping a stack of open element names so that
// each end tag must match the innermost open element. Whitespace is the only text allowed outside
// the root.
inline std::string XmlProblem(const std::string& text) {
    std::vector<std::string> open;
    bool rootSeen = false;
    std::size_t i = 0;
    // Builds the message from i as it stands when called. In a start tag i still points at its
    // "<", so attribute errors report the offset of the tag, not of the attribute.
    auto fail = [&](const std::string& what) { return what + " at offset " + std::to_string(i); };
    // Advances at past a run of letters, digits, "-", ":", "_" and ".", and returns that run. The
    // first character is not treated differently, so "1a" counts as a name. It returns "" when at
    // stands on none of these.
    auto nameAt = [&](std::size_t& at) {
        const std::size_t start = at;
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-' ||
                                    text[at] == ':' || text[at] == '_' || text[at] == '.'))
            ++at;
        return text.substr(start, at - start);
    };
    // at points at the "&". The reference must end in ";" within 10 characters. For example,
    // "&#x1F600;" has its ";" 8 past the "&" and passes, while a longer run fails even if it has a
    // ";".
    auto reference = [&](std::size_t at) {
        const std::size_t end = text.find(';', at);
        if (end == std::string::npos || end - at > 10) return false;
        const std::string name = text.substr(at + 1, end - at - 1);
        static const std::set<std::string> named{"amp", "lt", "gt", "quot", "apos"};
        if (named.count(name)) return true;
        // For a numeric reference only a lowercase "x" selects hex. "&#X41;" is read as decimal
        // and fails on the "X".
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            for (std::size_t k = hex ? 2 : 1; k < name.size(); ++k)
                if (!(hex ? std::isxdigit(static_cast<unsigned char>(name[k])) : std::isdigit(static_cast<unsigned char>(name[k]))))
                    return false;
            // Rejects references with no digits. "&#;" never gets here because of the size check,
            // and "&#x;" gives the name "#x", whose size 2 is not above 2.
            return name.size() > (hex ? 2u : 1u);
        }
        return false;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '&') {
            if (!reference(i)) return fail("a bare &");
            // Steps only past the "&". The rest of the reference is then scanned as ordinary text,
            // which holds no "<" or ">".
            ++i;
            continue;
        }
        // A ">" outside markup is rejected, even though XML allows it in text.
        if (c == '>') return fail("a bare >");
        if (c != '<') {
            // open is also empty after the root has closed, so trailing whitespace passes the same
            // way as leading whitespace.
            if (open.empty() && !std::isspace(static_cast<unsigned char>(c))) return fail("text outside the root");
            ++i;
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", i);
            if (end == std::string::npos) return fail("an unclosed comment");
            i = end + 3;
        } else if (text.compare(i, 9, "<!DOCTYPE") == 0 || text.compare(i, 5, "<?xml") == 0) {
            if (rootSeen) return fail("a declaration after the root");
            i = text.find('>', i);
            // The error is returned without an offset because i is now npos.
            if (i == std::string::npos) return "an unclosed declaration";
            ++i;
        } else if (text.compare(i, 2, "</") == 0) {
            std::size_t at = i + 2;
            const std::string name = nameAt(at);
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
            if (at >= text.size() || text[at] != '>') return fail("a malformed end tag");
            // For example, "<a><b></a>" gives "</a> closing <b>" at the offset of "</a".
            if (open.empty() || open.back() != name) return fail("</" + name + "> closing " + (open.empty() ? "nothing" : "<" + open.back() + ">"));
            open.pop_back();
            i = at + 1;
        } else {
            std::size_t at = i + 1;
            const std::string name = nameAt(at);
            if (name.empty()) return fail("a bare <");
            // The root has already closed, so this start tag would begin a second top-level
            // element.
            if (open.empty() && rootSeen) return fail("a second root");
            // Attribute names already seen in this tag; a failed insert means a duplicate.
            std::set<std::string> attributes;
            for (;;) {
                while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
                if (at >= text.size()) return fail("an unclosed tag <" + name);
                if (text[at] == '>' || text.compare(at, 2, "/>") == 0) break;
                const std::string attribute = nameAt(at);
                // The "=" must follow the name directly. Whitespace on either side of it fails
                // here.
                if (attribute.empty() || at >= text.size() || text[at] != '=') return fail("a malformed attribute in <" + name);
                if (!attributes.insert(attribute).second) return fail("attribute " + attribute + " twice");
                ++at;
                if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return fail("an unquoted value of " + attribute);
                // The value ends at the next copy of the quote that opened it, so the other quote
                // may appear inside it.
                const std::size_t end = text.find(text[at], at + 1);
                if (end == std::string::npos) return fail("an unclosed value of " + attribute);
                for (std::size_t k = at + 1; k < end; ++k) {
                    if (text[k] == '<') return fail("< in the value of " + attribute);
                    if (text[k] == '&' && !reference(k)) return fail("a bare & in the value of " + attribute);
                }
                at = end + 1;
            }
            rootSeen = true;
            // The loop only breaks on ">" or "/>", so a "/" here means an empty element. It is
            // stepped over by two characters and never pushed onto the stack.
            if (text[at] == '/') {
                i = at + 2;
            } else {
                open.push_back(name);
                i = at + 1;
            }
        }
    }
    // Names the innermost element still open at the end of the text.
    if (!open.empty()) return "<" + open.back() + "> never closed";
    // Empty text, or text holding only whitespace, comments and declarations.
    if (!rootSeen) return "no root element";
    return "";
}

}  // namespace quorvane::testing_support
