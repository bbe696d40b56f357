/*
 * Runs highlight.js inside a JavaScript engine and turns its answers into spans. The constructor
 * loads in a fixed order: the patched core, the grammars registered on it, the stop function, and
 * last spans.js, which receives the loaded library and supplies the function that highlights. A
 * failure on the way leaves a text in loadError_, and highlightJson then refuses to run. After a
 * good load, highlight gets JSON from highlightJson and reads it with highlightResultFromJson.
 */
#include "HighlightEngine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

#include "GrammarPatches.h"

namespace {

const QString libraryRoot = QStringLiteral(":/highlightjs/lib/");

// A file that cannot be opened reads as empty text; load() fails on that for the core, the index,
// a grammar and spans.js alike.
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
    // The static installs the filter once per process, however many engines are made. The earlier
    // filter runs first, so its rules cannot switch the warnings back on.
    static const QLoggingCategory::CategoryFilter previous =
        QLoggingCategory::installFilter([](QLoggingCategory* category) {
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

bool StopProbe::stopped() const {
    return check && check();
}

HighlightEngine::HighlightEngine() {
    silenceCompilerWarnings();
    // load() can fail without a text, when the index names no grammar; one is set here because
    // highlightJson takes an empty loadError_ to mean a working engine.
    if (!load() && loadError_.isEmpty())
        loadError_ = QStringLiteral("highlight.js did not load");
}

// The text before the source holds no line break, so line numbers in errors match those of the
// source passed in. The break after it keeps a closing line comment from swallowing the return,
// and the semicolon ends a last statement left open.
QJSValue HighlightEngine::evaluateModule(const QString& source, const QString& fileName) {
    // The library's files are CommonJS modules; each runs in a function of its own that hands
    // back what it exports.
    QJSValue factory = engine_.evaluate(QStringLiteral("(function (module, exports) {") + source +
                                            QStringLiteral("\n;return module.exports;\n})"),
                                        fileName);
    if (factory.isError())
        return factory;
    QJSValue module = engine_.newObject();
    module.setProperty(QStringLiteral("exports"), engine_.newObject());
    return factory.call({module, module.property(QStringLiteral("exports"))});
}

bool HighlightEngine::load() {
    const QString core =
        GrammarPatches::core(readResource(libraryRoot + QStringLiteral("core.js")));
    if (core.isEmpty()) {
        loadError_ = QStringLiteral("core.js: unexpected library version");
        return false;
    }
    QJSValue hljs = evaluateModule(core, QStringLiteral("core.js"));
    if (hljs.isError()) {
        loadError_ = QStringLiteral("core.js: ") + hljs.toString();
        return false;
    }
    QJSValue registerLanguage = hljs.property(QStringLiteral("registerLanguage"));
    const auto grammars = registrations(readResource(libraryRoot + QStringLiteral("index.js")));
    for (const auto& [name, file] : grammars) {
        const QString source = GrammarPatches::grammar(
            readResource(libraryRoot + QStringLiteral("languages/") + file));
        // An empty source gives an undefined value; neither that nor an error object is callable,
        // so the one test below catches both.
        QJSValue grammar = source.isEmpty() ? QJSValue() : evaluateModule(source, file);
        if (!grammar.isCallable()) {
            loadError_ = file + QStringLiteral(": ") + grammar.toString();
            return false;
        }
        QJSValue registered = registerLanguage.callWithInstance(hljs, {name, grammar});
        if (registered.isError()) {
            loadError_ = file + QStringLiteral(": ") + registered.toString();
            return false;
        }
        languages_.append(name);
    }
    if (languages_.isEmpty())
        return false;
    // Ownership is set before newQObject wraps the probe: the engine would otherwise take a
    // parentless object for its own and delete this member during garbage collection.
    engine_.setObjectOwnership(&stopProbe_, QJSEngine::CppOwnership);
    stopped_ =
        engine_.evaluate(QStringLiteral("(function (probe) { return () => probe.stopped(); })"))
            .call({engine_.newQObject(&stopProbe_)});
    QJSValue api = engine_
                       .evaluate(readResource(QStringLiteral(":/highlightjs/spans.js")),
                                 QStringLiteral("spans.js"))
                       .call({hljs});
    highlight_ = api.property(QStringLiteral("highlight"));
    if (!highlight_.isCallable()) {
        loadError_ = QStringLiteral("spans.js: ") + api.toString();
        return false;
    }
    return true;
}

QString HighlightEngine::highlightJson(const QString& code, const QString& language,
                                       const std::function<bool()>& stopped) {
    if (!loadError_.isEmpty())
        return {};
    // The probe reaches the caller's function only during this call; clearing it before any return
    // leaves no callback that outlives its caller.
    stopProbe_.check = stopped;
    const QJSValue answer = highlight_.call({code, language, stopped_});
    stopProbe_.check = nullptr;
    if (answer.isError()) {
        qWarning("Code highlighting failed: %s\n%s", qPrintable(answer.toString()),
                 qPrintable(answer.property(QStringLiteral("stack")).toString()));
        return {};
    }
    // An answer that is no string becomes empty, which highlight() reports as nullopt, just as it
    // does a failed load or a script error.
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
        // Missing or mistyped entries read as 0 or an empty string, since at() past the end gives
        // an undefined value; [4, 5, "keyword"] marks code units 4 to 8.
        result.spans.append({span.at(0).toInt(), span.at(1).toInt(), span.at(2).toString()});
    }
    return result;
}
