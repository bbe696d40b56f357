/*
 * Checks the text helpers: UTF-8 validity and counting, case folding, HTML to plain text, time
 * formatting and image detection. They are tested separately and share no state, so the tests can
 * run in any order. Many inputs are written as raw bytes, because the cases that matter cannot be
 * typed as ordinary characters.
 */
#include "text/html_text.h"
#include "text/image_type.h"
#include "text/iso_time.h"
#include "text/text_fold.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

using namespace veltan::portal;

TEST(Utf8, ValidityTable) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"plain", true},
        {"Привет, мир", true},
        {"emoji 😀", true},
        {"\xC3\x28", false},         // broken two-byte sequence
        {"\xC0\xAF", false},         // overlong "/"
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xE2\x82", false},         // truncated
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(isValidUtf8(text), valid) << text;
    }
}

TEST(Utf8, CountsCharactersNotBytes) {
    // "Ёж" is four bytes and "a😀b" is six.
    EXPECT_EQ(codePointCount("Ёж"), 2u);
    EXPECT_EQ(codePointCount("a😀b"), 3u);
}

TEST(Utf8, ControlCharactersAndWhitespace) {
    // The flag allows line breaks and tabs, as the third line shows; other control characters are
    // refused even with it set.
    EXPECT_TRUE(hasControlCharacters("a\x01", true));
    EXPECT_TRUE(hasControlCharacters("a\nb", false));
    EXPECT_FALSE(hasControlCharacters("a\nb\tc", true));
    EXPECT_TRUE(hasControlCharacters("a\xC2\x85", true)); // NEL, a C1 control
    EXPECT_TRUE(hasWhitespace("Иван Иванович"));
    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one. The bytes are a no-break space.
    EXPECT_TRUE(hasWhitespace("a\xC2\xA0"
                              "b"));
    EXPECT_FALSE(hasWhitespace("Иванов-Петров"));
    // The last three bytes are the ideographic space, U+3000, so blankness goes beyond ASCII.
    EXPECT_TRUE(isBlank(" \t\xE3\x80\x80"));
    EXPECT_FALSE(isBlank(" x "));
}

TEST(TextFold, FoldsCyrillicAndLatinAlike) {
    EXPECT_EQ(foldCase("ОРЛОВ Дмитрий"), "орлов дмитрий");
    EXPECT_EQ(foldCase("ЁЛКА"), "ёлка");
    EXPECT_EQ(foldCase("WireGuard"), "wireguard");
    // One letter becomes two, so folded text can have more characters than its source, and
    // positions in one do not fit the other.
    EXPECT_EQ(foldCase("Straße"), "strasse");
}

TEST(HtmlText, KeepsWordsApartAndDecodesReferences) {
    // Tags and line breaks turn into single spaces, with none left at either end. Both numeric
    // references name the same letter, since hexadecimal 416 is 1046. An unknown reference stays
    // as written, and a tag that never closes is dropped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<p>Один</p><p>Два</p>", "Один Два"},
        {"<p>a &amp; b &lt;c&gt; &#1046; &#x416;</p>", "a & b <c> Ж Ж"},
        {"<pre><code>x\ny</code></pre>", "x y"},
        {"&unknown; &", "&unknown; &"},
        {"text <b", "text"},
    };
    for (const auto& [html, text] : cases) {
        EXPECT_EQ(htmlToPlainText(html), text) << html;
    }
}

TEST(IsoTime, FormatsUtcWithMilliseconds) {
    EXPECT_EQ(formatIsoTime(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(formatIsoTime(1714557600123), "2024-05-01T10:00:00.123Z");
}

TEST(ImageType, JudgedFromBytesOnly) {
    EXPECT_EQ(sniffImageType(std::string("\x89PNG\r\n\x1a\n....", 12))->contentType, "image/png");
    EXPECT_EQ(sniffImageType("\xFF\xD8\xFF\xE0")->extension, "jpg");
    EXPECT_EQ(sniffImageType("GIF89a...")->extension, "gif");
    // The length is given because the literal contains zero bytes; without it the string would
    // stop after five bytes. WebP and WAV share the RIFF start, so the bytes from offset 8 decide.
    EXPECT_EQ(sniffImageType(std::string("RIFF\x10\0\0\0WEBPVP8 ", 16))->extension, "webp");
    EXPECT_FALSE(sniffImageType("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
    EXPECT_FALSE(sniffImageType(std::string("RIFF\x10\0\0\0WAVEfmt ", 16)));
    EXPECT_FALSE(sniffImageType(""));
}
