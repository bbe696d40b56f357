#include "TitleRules.h"

namespace veltan::ui {

namespace {

// White space as web forms of the same portal know it: tab, line breaks, the Unicode space
// separators, and the byte-order mark.
bool isTitleSpace(char16_t c) {
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u' ':
    case u'\u00A0':
    case u'\u1680':
    case u'\u2028':
    case u'\u2029':
    case u'\u202F':
    case u'\u205F':
    case u'\u3000':
    case u'\uFEFF':
        return true;
    default:
        return c >= u'\u2000' && c <= u'\u200A';
    }
}

bool isTitleCharacter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           (c >= u'\u0410' && c <= u'\u044F') || isTitleSpace(c) || c == u'.' || c == u',' ||
           c == u'!' || c == u'?' || c == u'_' || c == u'-';
}

} // namespace

bool validateTitle(const QString& value) {
    if (value.isEmpty() || value.size() > TitleRules::maxLength) {
        return false;
    }
    return std::all_of(value.cbegin(), value.cend(),
                       [](QChar c) { return isTitleCharacter(c.unicode()); });
}

bool TitleRules::validateTitle(const QVariant& value) const {
    return value.typeId() == QMetaType::QString && veltan::ui::validateTitle(value.toString());
}

} // namespace veltan::ui
