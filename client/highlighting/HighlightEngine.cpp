/*
 * Loads highlight.js from the application's resources into a JavaScript engine and turns source
 * text into highlight spans. Construction patches and runs the core, registers the grammars in
 * index order, then passes the library to spans.js, whose highlight function serves the later
 * requests. An answer travels as JSON text from JavaScript and is parsed into a HighlightResult
 * here. The first load failure is kept as text, and while it is set, requests return empty without
 * entering JavaScript.
 */
#include "HighlightEngine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

#include "GrammarPatches.h"

namespace veltan::highlighting {

namespace {

const QString libraryRoot = QStringLiteral(":/highlightjs/lib/");

// A resource that cannot be opened reads as an empty string, so callers detect it by what follows:
// an empty core fails its patches, an empty grammar stops the load, and an empty index yields no
// registrations.
QString readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The library's core declares variables after the closures that use them, which is correct
// JavaScript; this engine's compiler warns about every such use on each load, dozens of lines
// of noise in the client's log. Only those compiler warnings are silenced.
void silenceCompilerWarnings() {
    // The static initialiser installs the filter once per process, however many engines are built.
    // Installing it again would return this same filter as the previous one, and it would then
    // call itself without end.
    static const QLoggingCategory::CategoryFilter previous =
        QLoggingCategory::installFilter([](QLoggingCategory* category) {
            // The earlier filter runs first so that its decisions stand for the other categories,
            // while the override below has the last word on this one.
            if (previous)
                previous(category);
            if (qstrcmp(category->categoryName(), "qt.qml.compiler") == 0) {
                category->setEnabled(QtWarningMsg, false);
            }
        });
}

struct Registration {
    QString name;
    QString file;
};

// The library's index lists the grammars in the order detection tries them (which settles
// ties), so the order is read from there rather than kept as a copy here.
QList<Registration> registrations(const QString& index) {
    // For example, registerLanguage('xml', require('./languages/xml')) gives the name "xml" and
    // the file "xml.js". Name and file are captured separately because they need not be equal.
    static const QRegularExpression line(
        QStringLiteral("registerLanguage\\('([^']+)', require\\('\\./languages/([^']+)'\\)\\)"));
    QList<Registration> found;
    for (auto it = line.globalMatch(index); it.hasNext();) {
        const auto match = it.next();
        found.append({match.captured(1), match.captured(2) + QStringLiteral(".js")});
    }
    return found;
}

} // namespace

// An empty check counts as "keep going", which covers callers that pass no stop function.
bool StopProbe::stopped() const {
    return check && check();
}

HighlightEngine::HighlightEngine() {
    silenceCompilerWarnings();
    // load() can fail without a message when the index lists no grammars; the generic text keeps
    // loadError() from looking like success.
    if (!load() && m_loadError.isEmpty())
        m_loadError = QStringLiteral("highlight.js did not load");
}

// Returns the module's exports, or the error value if the source does not parse or throws while
// running. The newline before the return matters: a source ending in a line comment would
// otherwise swallow it. Returning module.exports rather than exports also covers files that assign
// a new value to it.
QJSValue HighlightEngine::evaluateModule(const QString& source, const QString& fileName) {
    // The library's files are CommonJS modules; each runs in a function of its own that hands
    // back what it exports.
    QJSValue factory = m_engine.evaluate(QStringLiteral("(function (module, exports) {") + source +
                                             QStringLiteral("\n;return module.exports;\n})"),
                                         fileName);
    if (factory.isError())
        return factory;
    QJSValue module = m_engine.newObject();
    module.setProperty(QStringLiteral("exports"), m_engine.newObject());
    return factory.call({module, module.property(QStringLiteral("exports"))});
}

// The order is fixed: grammars need the evaluated core to register with, and spans.js receives the
// library once they are all in. Any failing grammar ends the whole load.
bool HighlightEngine::load() {
    const QString core =
        GrammarPatches::core(readResource(libraryRoot + QStringLiteral("core.js")));
    if (core.isEmpty()) {
        m_loadError = QStringLiteral("core.js: unexpected library version");
        return false;
    }
    QJSValue hljs = evaluateModule(core, QStringLiteral("core.js"));
    if (hljs.isError()) {
        m_loadError = QStringLiteral("core.js: ") + hljs.toString();
        return false;
    }
    QJSValue registerLanguage = hljs.property(QStringLiteral("registerLanguage"));
    const auto grammars = registrations(readResource(libraryRoot + QStringLiteral("index.js")));
    for (const auto& [name, file] : grammars) {
        const QString source = GrammarPatches::grammar(
            readResource(libraryRoot + QStringLiteral("languages/") + file));
        // An empty source becomes an undefined value, which is not callable, so it takes the same
        // failure path as a file that threw.
        QJSValue grammar = source.isEmpty() ? QJSValue() : evaluateModule(source, file);
        if (!grammar.isCallable()) {
            m_loadError = file + QStringLiteral(": ") + grammar.toString();
            return false;
        }
        QJSValue registered = registerLanguage.callWithInstance(hljs, {name, grammar});
        if (registered.isError()) {
            m_loadError = file + QStringLiteral(": ") + registered.toString();
            return false;
        }
        m_languages.append(name);
    }
    if (m_languages.isEmpty())
        return false;
    // The probe is a member of this object and has no parent, so without explicit C++ ownership
    // the JavaScript collector could try to delete it once wrapped.
    m_engine.setObjectOwnership(&m_stopProbe, QJSEngine::CppOwnership);
    m_stopped =
        m_engine.evaluate(QStringLiteral("(function (probe) { return () => probe.stopped(); })"))
            .call({m_engine.newQObject(&m_stopProbe)});
    QJSValue api = m_engine
                       .evaluate(readResource(QStringLiteral(":/highlightjs/spans.js")),
                                 QStringLiteral("spans.js"))
                       .call({hljs});
    m_highlight = api.property(QStringLiteral("highlight"));
    if (!m_highlight.isCallable()) {
        m_loadError = QStringLiteral("spans.js: ") + api.toString();
        return false;
    }
    return true;
}

// Empty means no answer: the load failed, the script threw, or it returned something other than a
// string, as opposed to an answer without spans, which is still JSON text.
QString HighlightEngine::highlightJson(const QString& code, const QString& language,
                                       const std::function<bool()>& stopped) {
    if (!m_loadError.isEmpty())
        return {};
    m_stopProbe.check = stopped;
    const QJSValue answer = m_highlight.call({code, language, m_stopped});
    // The function may refer to locals of the caller, as the worker thread's does, so it must not
    // outlive this call.
    m_stopProbe.check = nullptr;
    if (answer.isError()) {
        qWarning("Code highlighting failed: %s\n%s", qPrintable(answer.toString()),
                 qPrintable(answer.property(QStringLiteral("stack")).toString()));
        return {};
    }
    return answer.isString() ? answer.toString() : QString();
}

std::optional<HighlightResult> HighlightEngine::highlight(const QString& code,
                                                          const QString& language,
                                                          const std::function<bool()>& stopped) {
    const QString json = highlightJson(code, language, stopped);
    if (json.isEmpty())
        return std::nullopt;
    return highlightResultFromJson(json.toUtf8());
}

// Only a text that is not a JSON object is rejected; absent fields fall back to an empty language,
// relevance 0 and no spans.
std::optional<HighlightResult> highlightResultFromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    HighlightResult result;
    result.language = object.value(QStringLiteral("language")).toString();
    result.relevance = object.value(QStringLiteral("relevance")).toInt();
    const QJsonArray spans = object.value(QStringLiteral("spans")).toArray();
    result.spans.reserve(spans.size());
    for (const QJsonValue& value : spans) {
        const QJsonArray span = value.toArray();
        // Each span is an array of start, length and kind: [4, 3, "keyword"] marks the code units
        // 4 to 6.
        result.spans.append({span.at(0).toInt(), span.at(1).toInt(), span.at(2).toString()});
    }
    return result;
}

} // namespace veltan::highlighting
