/*
 * Turns parser events into one small JSON tree per entry of the outer array. The reader hands a
 * builder to the event parser, which calls it for each bracket, key and value. Containers still
 * open wait on a stack, and a finished value goes into the container on top or, when the stack is
 * empty, to the caller's callback. Any handler that returns false ends the parse and makes the
 * whole read fail.
 */
#include "JsonListReader.h"

#include "JsonEvents.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace veltan::session {

namespace {

using json_events::Json;

// Builds the tree of each entry from the parser's events: open objects and arrays wait on a
// stack, and a value closed at the list's own level is handed over.
class EntryBuilder : public nlohmann::json_sax<Json> {
public:
    explicit EntryBuilder(const std::function<void(const QJsonValue&)>& entry) : m_entry(entry) {}

    // Set by the first opening bracket of an array. Until then any value or object stops the
    // parse.
    bool sawList = false;

    bool null() override { return add(QJsonValue(QJsonValue::Null)); }
    bool boolean(bool value) override { return add(QJsonValue(value)); }
    bool number_integer(number_integer_t value) override { return add(QJsonValue(qint64(value))); }
    // Whole numbers up to 9223372036854775807 stay exact; from 9223372036854775808 on they no
    // longer fit qint64 and become a double, which may round them.
    bool number_unsigned(number_unsigned_t value) override {
        return add(value <= number_unsigned_t(std::numeric_limits<qint64>::max())
                       ? QJsonValue(qint64(value))
                       : QJsonValue(double(value)));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return add(QJsonValue(value));
    }
    bool string(string_t& value) override {
        return add(QJsonValue(QString::fromUtf8(value.data(), qsizetype(value.size()))));
    }
    bool binary(binary_t&) override { return false; }
    bool key(string_t& name) override {
        // Only an object can be on top here, since the parser reports keys just inside one. The
        // name waits until its value is complete, which may be after many nested events.
        m_open.last().key = QString::fromUtf8(name.data(), qsizetype(name.size()));
        return true;
    }
    bool start_object(std::size_t) override {
        if (!sawList) {
            return false; // the answer is no list
        }
        // The outer list is not on the stack, hence the + 1. With 1022 containers open another is
        // accepted, making 1024 levels with the list; with 1023 open it is refused.
        if (m_open.size() + 1 >= json_events::maxDepth) {
            return false;
        }
        m_open.append({true, {}, {}, {}});
        return true;
    }
    bool start_array(std::size_t) override {
        if (!sawList) {
            sawList = true;
            return true;
        }
        if (m_open.size() + 1 >= json_events::maxDepth) {
            return false;
        }
        m_open.append({false, {}, {}, {}});
        return true;
    }
    bool end_object() override { return close(); }
    // An empty stack means that the bracket closes the outer list itself, which has no tree to
    // hand over.
    bool end_array() override { return m_open.isEmpty() ? true : close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Open {
        bool isObject;
        QJsonObject object;
        QJsonArray array;
        QString key;
    };

    bool close() {
        // Taken off the stack before it is added, so that add() sees its parent on top, or an
        // empty stack for a whole entry.
        Open done = m_open.takeLast();
        return done.isObject ? add(done.object) : add(done.array);
    }

    // For [{"a":[1]},2] the 1 joins the inner array, which on closing is stored under "a"; the
    // closed object then finds the stack empty and is handed over, and 2 follows directly.
    bool add(const QJsonValue& value) {
        if (!sawList) {
            return false; // the answer is no list
        }
        if (m_open.isEmpty()) {
            m_entry(value);
        } else if (Open& parent = m_open.last(); parent.isObject) {
            // A key given twice counts by its last value, as in a whole tree.
            parent.object.insert(parent.key, value);
        } else {
            parent.array.append(value);
        }
        return true;
    }

    // Held by reference, so the callback must outlive the builder.
    const std::function<void(const QJsonValue&)>& m_entry;
    QList<Open> m_open;
};

} // namespace

bool readJsonList(const QByteArray& body, const std::function<void(const QJsonValue&)>& entry) {
    EntryBuilder builder(entry);
    // An empty array succeeds without a single call of the callback.
    return json_events::parse(body, builder) && builder.sawList;
}

} // namespace veltan::session
