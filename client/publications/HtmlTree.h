#pragma once

#include <QByteArray>
#include <functional>

struct GumboInternalNode;

// Runs gumbo over `html` and hands the body element (or null) to `visit`, then frees the tree.
// Hostile nesting is cut down first (elements beyond a depth no publication reaches lose their
// tags), so neither gumbo's time nor its recursive clean-up grows with it.
namespace veltan::publications {

void withHtmlBody(const QByteArray& html,
                  const std::function<void(const GumboInternalNode*)>& visit);

} // namespace veltan::publications
