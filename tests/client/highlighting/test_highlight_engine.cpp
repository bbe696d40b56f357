// highlight.js in the client's JavaScript engine: every grammar works, and the token kinds that
// the editor colours come out of the spans.
#include <gtest/gtest.h>

#include "highlight_corpus.h"

// Takes the language names from the engine itself and looks for one corpus file for each. Failures
// are collected rather than asserted one by one, so a single run names every broken language.
TEST(HighlightEngine, EveryGrammarLoadsAndHighlightsASampleOfItsLanguage) {
    // Stops here with the engine's own error text when its script did not load, since no check
    // below could mean anything then.
    ASSERT_EQ(engine().loadError(), QString());
    const QStringList languages = engine().languages();
    // The exact number guards the loop as well: with an empty language list it would not run at
    // all and the test would pass.
    EXPECT_EQ(languages.size(), 192);
    QStringList samples = corpus();
    QStringList failed;
    for (const QString& language : languages) {
        // The first file that sampleLanguage() maps to the language is used; further samples of
        // the same language are not read.
        const auto own = std::find_if(samples.begin(), samples.end(), [&](const QString& file) {
            return sampleLanguage(file) == language;
        });
        // A language without a sample counts as a failure, so a newly added grammar needs a corpus
        // file before this test passes.
        if (own == samples.end()) {
            failed.append(language + QStringLiteral(" (no sample)"));
            continue;
        }
        // The language is named, not detected. A result must come back and carry the same name;
        // which spans it holds is left to the next test.
        const auto result = engine().highlight(readSample(*own), language);
        if (!result || result->language != language)
            failed.append(language);
    }
    EXPECT_TRUE(failed.isEmpty()) << qPrintable(failed.join(u' '));
}

// Where the kinds of the colour table come from, for the languages written most: each piece of
// text must be one span of exactly this kind.
TEST(HighlightEngine, MarksTheTokenKindsTheEditorColours) {
    // The kind is compared as a whole string. Nested kinds are joined by a space, outermost first:
    // "string subst" is a substitution inside a string.
    struct Piece {
        QString text;
        QString kind;
    };
    // One sample program, with the pieces of it that are looked up after highlighting.
    struct Case {
        QString language;
        QString code;
        QList<Piece> pieces;
    };
    // A piece ends where a nested token begins, because spans do not overlap it: the template
    // string is checked as "`sum " and "${x + ", the latter stopping before the number 1. Likewise
    // "include" is listed without its "#".
    const QList<Case> cases = {
        {"cpp",
         "#include <vector>\n// counts\nint main() {\n  return 0x1F; /* done */\n}\n",
         {{"include", "meta keyword"},
          {"<vector>", "meta string"},
          {"// counts", "comment"},
          {"int", "function type"},
          {"main", "function title"},
          {"return", "keyword"},
          {"0x1F", "number"}}},
        {"python",
         "@cached\ndef area(r):\n    \"\"\"Doc.\"\"\"\n    return 3.14 * r ** 2  # pi\n",
         {{"@cached", "meta"},
          {"def", "keyword"},
          {"area", "title.function"},
          {"\"\"\"Doc.\"\"\"", "string"},
          {"3.14", "number"},
          {"# pi", "comment"}}},
        {"javascript",
         "const re = /a+b/g;\nlet s = `sum ${x + 1}`;\nclass A extends B {}\n",
         {{"const", "keyword"},
          {"/a+b/g", "regexp"},
          {"`sum ", "string"},
          {"${x + ", "string subst"},
          {"A", "title.class"},
          {"B", "title.class.inherited"}}},
        {"sql",
         "SELECT name, COUNT(*) FROM staff WHERE id = 42 AND title = 'CEO'; -- all\n",
         {{"SELECT", "keyword"},
          {"COUNT", "built_in"},
          {"42", "number"},
          {"'CEO'", "string"},
          {"-- all", "comment"}}},
        {"xml",
         "<!DOCTYPE html>\n<div class=\"a\">Hi<!-- note --></div>\n",
         {{"<!DOCTYPE ", "meta"},
          {"html", "meta keyword"},
          {"div", "tag name"},
          {"class", "tag attr"},
          {"\"a\"", "tag string"},
          {"<!-- note -->", "comment"}}},
        {"json",
         "{\"name\": \"Вельтан\", \"size\": 12, \"ok\": true, \"none\": null}\n",
         {{"\"name\"", "attr"},
          {"\"Вельтан\"", "string"},
          {"12", "number"},
          {"true", "literal keyword"},
          {"null", "literal keyword"}}},
        {"bash",
         "#!/bin/bash\n# greet\nif [ -n \"$NAME\" ]; then echo \"hi $NAME\"; fi\n",
         {{"#!/bin/bash", "meta"},
          {"# greet", "comment"},
          {"if", "keyword"},
          {"echo", "built_in"},
          {"$NAME", "string variable"}}},
        {"go",
         "package main\n\nfunc add(a int) int {\n\treturn a + 1 // one\n}\n",
         {{"package", "keyword"},
          {"func", "function keyword"},
          {"add", "function title"},
          {"int", "function params type"},
          {"1", "number"},
          {"// one", "comment"}}},
        {"rust",
         "fn main() {\n    let v: Vec<u8> = vec![1];\n    println!(\"{}\", v.len());\n}\n",
         {{"fn", "keyword"},
          {"main", "title.function"},
          {"u8", "type"},
          {"vec!", "built_in"},
          {"println!", "built_in"},
          {"\"{}\"", "string"}}},
        {"java",
         "@Override\npublic String name() {\n    return \"x\" + 1L; // id\n}\n",
         {{"@Override", "meta"},
          {"public", "keyword"},
          {"name", "title.function"},
          {"\"x\"", "string"},
          {"1L", "number"},
          {"// id", "comment"}}},
    };
    for (const Case& c : cases) {
        const auto result = engine().highlight(c.code, c.language);
        // The spans are read through this result below, so a missing one ends the test and names
        // the language.
        ASSERT_TRUE(result) << qPrintable(c.language);
        for (const Piece& piece : c.pieces) {
            // The first occurrence decides which token is meant. In the Go sample "int" is first
            // found at 25, in the parameter list, hence "function params type" and not the kind of
            // the return type.
            const int start = int(c.code.indexOf(piece.text));
            // Start and length count UTF-16 units, as QString does, so the quoted Cyrillic name in
            // the JSON sample is 9 long, not its length in UTF-8 bytes.
            const HighlightSpan expected{start, int(piece.text.size()), piece.kind};
            // Start, length and kind must all match one span. Spans that no piece mentions are not
            // looked at.
            EXPECT_TRUE(result->spans.contains(expected))
                << qPrintable(c.language) << ": " << qPrintable(piece.text) << " is not "
                << qPrintable(piece.kind);
        }
    }
}
