// Evaluates to a function that takes a loaded highlight.js and returns the two entry points the
// client calls, each answering a JSON text {"language", "relevance", "spans": [[start, length,
// kind], …]}. The same file runs under node to produce the answers the client is compared with,
// so both sides flatten the token tree the same way.
//
// kind is the chain of scopes around a piece of text, outermost first, separated by spaces
// ("meta keyword", "string subst"): colours depend on the enclosing scopes as well, the way a
// highlight.js style sheet selects ".hljs-meta .hljs-keyword". Sub-language wrappers
// ("language:css") are not scopes of their own and are left out of the chain.
(function (hljs) {
  'use strict';

  function flatten(root) {
    const spans = [];
    let offset = 0;
    const walk = (node, chain) => {
      for (const child of node.children) {
        if (typeof child === 'string') {
          if (chain && child.length > 0) {
            const last = spans[spans.length - 1];
            if (last && last[2] === chain && last[0] + last[1] === offset) {
              last[1] += child.length;
            } else {
              spans.push([offset, child.length, chain]);
            }
          }
          offset += child.length;
          continue;
        }
        const scope = child.scope;
        const own = scope && !scope.startsWith('language:') ? scope : '';
        walk(child, own ? (chain ? chain + ' ' + own : own) : chain);
      }
    };
    walk(root, '');
    return spans;
  }

  function answer(language, result) {
    const root = result && result._emitter ? result._emitter.rootNode : null;
    return JSON.stringify({
      language: language || '',
      relevance: result ? result.relevance : 0,
      spans: root ? flatten(root) : [],
    });
  }

  // Detection the way the library's highlightAuto settles it: every grammar that takes part in
  // detection runs with illegal input rejected, the highest relevance wins, a tie goes to the
  // grammar listed first unless a later one is the base of the leader (a tie between C++ and
  // Arduino goes to C++), and text no grammar scores stays plain. Our own loop, because it can
  // stop between grammars when the caller no longer needs the answer.
  function detect(code, stopped) {
    let best = null;
    for (const name of hljs.listLanguages()) {
      if (!hljs.autoDetection(name)) continue;
      if (stopped && stopped()) return null;
      const result = hljs.highlight(code, {language: name, ignoreIllegals: false});
      if (!best) {
        if (result.relevance > 0) best = result;
      } else if (result.relevance > best.relevance ||
                 (result.relevance === best.relevance &&
                  hljs.getLanguage(best.language).supersetOf === name)) {
        best = result;
      }
    }
    return best ? answer(best.language, best) : answer('', null);
  }

  // An empty or unknown language name means detection; names and aliases are found as the
  // library finds them, without regard to case.
  function highlight(code, language, stopped) {
    if (language && hljs.getLanguage(language)) {
      return answer(language, hljs.highlight(code, {language, ignoreIllegals: true}));
    }
    return detect(code, stopped);
  }

  return {highlight, detect};
})
