// Answers of highlight.js under node for every sample of a corpus folder, one JSON line each:
// {"file", "detect": {"language"}, "highlight": answer with the sample's own language}. Detection
// is the library's own highlightAuto; the spans are flattened by the client's spans.js, so only
// the JavaScript engines differ there.
// Usage: node reference.js NODE_MODULES SPANS_JS CORPUS_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const [nodeModules, spansJs, corpusDir] = process.argv.slice(2);
const hljs = require(path.join(nodeModules, 'highlight.js'));
const api = eval(fs.readFileSync(spansJs, 'utf8'))(hljs);
for (const file of fs.readdirSync(corpusDir).sort()) {
  const code = fs.readFileSync(path.join(corpusDir, file), 'utf8');
  const language = file.split('.')[0];
  process.stdout.write(JSON.stringify({
    file,
    detect: {language: hljs.highlightAuto(code).language || ''},
    highlight: JSON.parse(api.highlight(code, language)),
  }) + '\n');
}
