/*
 * Turns JSON content blocks into one HTML string, keeping their order and adding nothing between
 * them. renderDemoBlocks joins what renderBlock returns for each block, and the small helpers
 * supply links, paragraphs, lists and escaped code. An image block calls the caller's imageUrl,
 * which may have effects of its own, so each block is rendered just once.
 */
#include "demo/demo_content.h"

#include <regex>

namespace veltan::portal {

namespace {

// [text](address) in a block text becomes a link as the editor writes it.
std::string withLinks(const std::string& text) {
    // Only http and https addresses match, and an address ends at the first space or closing
    // parenthesis. Other bracketed text stays as typed.
    static const std::regex kLink(R"(\[([^\]]+)\]\((https?://[^)\s]+)\))");
    return std::regex_replace(
        text, kLink, R"(<a target="_blank" rel="noopener noreferrer nofollow" href="$2">$1</a>)");
}

// Builds a new string in one pass, so the ampersands it adds are not escaped again. Quotes stay as
// they are, so the result suits element content, not attribute values.
std::string escaped(const std::string& code) {
    std::string out;
    for (const char c : code) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string paragraph(const std::string& text) {
    return "<p>" + withLinks(text) + "</p>";
}

// Items go through paragraph, so link notation works inside lists too.
std::string list(const nlohmann::json& items, const char* tag, const char* cssClass) {
    std::string html = std::string("<") + tag + " class=\"" + cssClass + "\">";
    for (const auto& item : items) {
        html += "<li>" + paragraph(item.get<std::string>()) + "</li>";
    }
    return html + "</" + tag + ">";
}

// The first known key wins, in the order tested: a block with both p and quote becomes a
// paragraph. A block with no known key adds nothing.
std::string renderBlock(const nlohmann::json& block,
                        const std::function<std::string(int)>& imageUrl) {
    if (block.contains("p")) {
        const std::string text = withLinks(block["p"].get<std::string>());
        if (block.contains("align")) {
            return "<p style=\"text-align: " + block["align"].get<std::string>() + "\">" + text +
                   "</p>";
        }
        return "<p>" + text + "</p>";
    }
    // Heading text does not pass through withLinks, so link notation would appear literally.
    for (const char* heading : {"h2", "h3"}) {
        if (block.contains(heading)) {
            return std::string("<") + heading + ">" + block[heading].get<std::string>() + "</" +
                   heading + ">";
        }
    }
    if (block.contains("ul")) {
        return list(block["ul"], "ul", "list-disc ml-7.5");
    }
    if (block.contains("ol")) {
        return list(block["ol"], "ol", "list-decimal ml-7.5");
    }
    if (block.contains("quote")) {
        return "<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\">" +
               paragraph(block["quote"].get<std::string>()) + "</blockquote>";
    }
    if (block.contains("code")) {
        return "<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\"><code class=\"language-" +
               block.value("lang", std::string("plaintext")) + "\">" +
               escaped(block["code"].get<std::string>()) + "</code></pre>";
    }
    if (block.contains("image")) {
        return "<img src=\"" + imageUrl(block["image"].get<int>()) + "\" alt=\"" +
               block.value("alt", std::string()) + "\">";
    }
    // Only the presence of the key counts, whatever its value.
    if (block.contains("hr")) {
        return "<hr>";
    }
    return {};
}

} // namespace

std::string renderDemoBlocks(const nlohmann::json& blocks,
                             const std::function<std::string(int)>& imageUrl) {
    std::string html;
    for (const auto& block : blocks) {
        html += renderBlock(block, imageUrl);
    }
    return html;
}

} // namespace veltan::portal
