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
  // stop between grammars when the caller no longer needs the answer, and because reading a long
  // text with every grammar takes seconds. A long text is read in rounds: all grammars read its
  // first lines, the best of them (and every grammar tied with the last of those) read more, and
  // the final few read the whole. Relevance grows with the text, so the leader of the whole is
  // among the leaders of its start; a text within the first round's length gets exactly the
  // library's answer.
  const ROUNDS = [{length: 1000, keep: 24}, {length: 3000, keep: 8}];

  function better(result, best) {
    if (!best) return result.relevance > 0;
    return result.relevance > best.relevance ||
           (result.relevance === best.relevance &&
            hljs.getLanguage(best.language).supersetOf === result.language);
  }

  // What a grammar's reading of the text adds up to without its token tree. The library builds
  // the tree (and its HTML) as it reads, whoever reads; in this engine all that garbage made the
  // collector walk the heap of compiled grammars several times per detection. Relevance does not
  // depend on the tree, so the rounds read with this emitter and only the winner is read again
  // with the library's own to give its spans.
  class ScoreOnly {
    addText() {}
    startScope() {}
    endScope() {}
    openNode() {}
    closeNode() {}
    __addSublanguage() {}
    finalize() { return true; }
    toHTML() { return ''; }
  }
  const treeEmitter = hljs.highlight('', {language: 'plaintext'})._emitter.constructor;

  // Each grammar's relevance for the text, in the order of `names`; null when stopped.
  function run(names, code, stopped) {
    hljs.configure({__emitter: ScoreOnly});
    try {
      const results = [];
      for (const name of names) {
        if (stopped && stopped()) return null;
        const result = hljs.highlight(code, {language: name, ignoreIllegals: false});
        results.push({language: result.language, relevance: result.relevance});
      }
      return results;
    } finally {
      hljs.configure({__emitter: treeEmitter});
    }
  }

  // The grammars that scored best, in the library's order, with every grammar tied with the last.
  function leaders(results, keep) {
    const relevances = results.map((result) => result.relevance).sort((a, b) => b - a);
    const least = relevances[Math.min(keep, relevances.length) - 1];
    return results.filter((result) => result.relevance >= least).map((result) => result.language);
  }

  // The text up to the end of the line at `length`.
  function start(code, length) {
    const end = code.indexOf('\n', length);
    return end < 0 ? code : code.slice(0, end + 1);
  }

  function detect(code, stopped) {
    let names = hljs.listLanguages().filter((name) => hljs.autoDetection(name));
    for (const round of ROUNDS) {
      const text = start(code, round.length);
      if (text.length === code.length) break;
      const results = run(names, text, stopped);
      if (!results) return null;
      names = leaders(results, round.keep);
    }
    const results = run(names, code, stopped);
    if (!results) return null;
    let best = null;
    for (const result of results) {
      if (better(result, best)) best = result;
    }
    if (!best) return answer('', null);
    const spans = hljs.highlight(code, {language: best.language, ignoreIllegals: false});
    return answer(best.language, spans);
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
