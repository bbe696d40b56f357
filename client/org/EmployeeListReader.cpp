#include "EmployeeListReader.h"

#include "JsonEvents.h"
#include "PortalJson.h"

#include <QHash>
#include <QStringDecoder>

using namespace veltan::session;

namespace veltan::org {

namespace {

using json_events::Json;

// The events of the parser in the shape of the records: where in an entry it is, which field the
// next value is for. A value of the wrong type leaves its field empty; values of no interest
// (nested or not) are passed over whole. A key given twice counts by its last value, as it does
// in the JSON tree.
class ListReader : public nlohmann::json_sax<Json> {
public:
    QList<Employee> employees;
    bool sawList = false; // the answer is an array

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t value) override { return number(double(value)); }
    bool number_unsigned(number_unsigned_t value) override { return number(double(value)); }
    bool number_float(number_float_t value, const string_t&) override { return number(value); }
    bool binary(binary_t&) override { return true; }
    bool string(string_t& value) override;
    bool key(string_t& name) override;
    bool start_object(std::size_t) override;
    bool end_object() override { return end(); }
    bool start_array(std::size_t) override;
    bool end_array() override { return end(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // Where the parser is: outside the list, in it between entries, in an entry, in its `user`,
    // in the user's `department`.
    enum class Level { Top, List, Entry, User, Department };
    // The field the next value is for; None for keys of no interest.
    enum class Field {
        None,
        Id,
        FullName,
        Position,
        Phone,
        Address,
        CreatedAt,
        User,
        UserId,
        Role,
        Email,
        Department,
        DepartmentId,
        DepartmentName,
        DepartmentLeadId,
    };

    bool number(double value);
    bool end();
    Field fieldOf(const string_t& name) const;
    QString* textOf(Field field);
    // Texts that repeat across the list are made once and shared.
    QString shared(const string_t& value);
    static bool isShared(Field field);

    Level m_level = Level::Top;
    Field m_field = Field::None;
    int m_skipped = 0; // depth inside a value of no interest
    QHash<QByteArray, QString> m_shared;
};

// A text of the answer at exactly its size. QString::fromUtf8 makes room for one character per
// byte: kept 10,000 times over, Cyrillic texts would hold twice the memory they need, and trimming
// each afterwards would leave a hole in the heap behind every one. The parser has checked the
// bytes are UTF-8.
QString fromUtf8(const std::string& value) {
    qsizetype units = 0;
    for (const char byte : value) {
        const auto code = static_cast<unsigned char>(byte);
        units += (code & 0xC0) != 0x80; // each character starts once
        units += code >= 0xF0;          // beyond the first plane: two UTF-16 units
    }
    QString text(units, Qt::Uninitialized);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* end =
        decoder.appendToBuffer(text.data(), QByteArrayView(value.data(), qsizetype(value.size())));
    text.truncate(end - text.constData()); // never shorter, unless the count above were wrong
    return text;
}

ListReader::Field ListReader::fieldOf(const string_t& name) const {
    static const std::pair<std::string_view, Field> entryFields[] = {
        {"id", Field::Id},       {"fullName", Field::FullName}, {"position", Field::Position},
        {"phone", Field::Phone}, {"address", Field::Address},   {"createdAt", Field::CreatedAt},
        {"user", Field::User}};
    static const std::pair<std::string_view, Field> userFields[] = {
        {"id", Field::UserId},
        {"role", Field::Role},
        {"email", Field::Email},
        {"department", Field::Department}};
    static const std::pair<std::string_view, Field> departmentFields[] = {
        {"id", Field::DepartmentId},
        {"name", Field::DepartmentName},
        {"leadId", Field::DepartmentLeadId}};
    const auto find = [&name](const auto& fields) {
        for (const auto& [fieldName, field] : fields) {
            if (fieldName == name) {
                return field;
            }
        }
        return Field::None;
    };
    switch (m_level) {
    case Level::Entry:
        return find(entryFields);
    case Level::User:
        return find(userFields);
    case Level::Department:
        return find(departmentFields);
    default:
        return Field::None;
    }
}

QString* ListReader::textOf(Field field) {
    Employee& employee = employees.last();
    switch (field) {
    case Field::Id:
        return &employee.id;
    case Field::FullName:
        return &employee.fullName;
    case Field::Position:
        return &employee.position;
    case Field::Phone:
        return &employee.phone;
    case Field::Address:
        return &employee.address;
    case Field::CreatedAt:
        return &employee.createdAt;
    case Field::UserId:
        return &employee.userId;
    case Field::Role:
        return &employee.role;
    case Field::Email:
        return &employee.email;
    case Field::DepartmentId:
        return &employee.department->id;
    case Field::DepartmentName:
        return &employee.department->name;
    case Field::DepartmentLeadId:
        return &employee.department->leadId;
    default:
        return nullptr;
    }
}

bool ListReader::isShared(Field field) {
    switch (field) {
    case Field::Role:
    case Field::DepartmentId:
    case Field::DepartmentName:
    case Field::DepartmentLeadId:
        return true;
    default:
        return false;
    }
}

QString ListReader::shared(const string_t& value) {
    const QByteArray key = QByteArray::fromRawData(value.data(), qsizetype(value.size()));
    if (const auto found = m_shared.constFind(key); found != m_shared.cend()) {
        return *found;
    }
    const QString text = fromUtf8(value);
    m_shared.insert(QByteArray(key.constData(), key.size()), text);
    return text;
}

bool ListReader::key(string_t& name) {
    if (m_skipped > 0) {
        return true;
    }
    m_field = fieldOf(name);
    // The key's last value is what counts: whatever an earlier one gave is gone.
    Employee& employee = employees.last();
    if (m_field == Field::User) {
        employee.userId.clear();
        employee.role.clear();
        employee.email.clear();
        employee.department.reset();
    } else if (m_field == Field::Department) {
        employee.department.reset();
    } else if (QString* text = textOf(m_field)) {
        text->clear();
    }
    return true;
}

bool ListReader::string(string_t& value) {
    if (m_skipped > 0 || m_level == Level::List) {
        return true; // an entry that is no object is left out
    }
    if (m_level == Level::Top) {
        return false; // the answer is no list
    }
    if (QString* text = textOf(m_field)) {
        *text = isShared(m_field) ? shared(value) : fromUtf8(value);
    }
    return true;
}

bool ListReader::number(double value) {
    if (m_level == Level::Top) {
        return false;
    }
    if (m_skipped > 0) {
        return true;
    }
    // Identifiers come as text or as numbers; other texts only as text.
    switch (m_field) {
    case Field::Id:
    case Field::UserId:
    case Field::DepartmentId:
    case Field::DepartmentLeadId:
        *textOf(m_field) = portalNumberText(value);
        break;
    default:
        break;
    }
    return true;
}

bool ListReader::start_object(std::size_t) {
    if (m_skipped > 0) {
        return ++m_skipped + int(m_level) < json_events::maxDepth;
    }
    switch (m_level) {
    case Level::Top:
        return false; // the answer is no list
    case Level::List:
        employees.emplace_back();
        m_level = Level::Entry;
        m_field = Field::None;
        return true;
    case Level::Entry:
        if (m_field == Field::User) {
            m_level = Level::User;
            m_field = Field::None;
            return true;
        }
        break;
    case Level::User:
        if (m_field == Field::Department) {
            employees.last().department.emplace();
            m_level = Level::Department;
            m_field = Field::None;
            return true;
        }
        break;
    case Level::Department:
        break;
    }
    m_skipped = 1;
    return true;
}

bool ListReader::start_array(std::size_t) {
    if (m_skipped > 0) {
        return ++m_skipped + int(m_level) < json_events::maxDepth;
    }
    if (m_level == Level::Top) {
        m_level = Level::List;
        sawList = true;
        return true;
    }
    m_skipped = 1;
    return true;
}

bool ListReader::end() {
    if (m_skipped > 0) {
        --m_skipped;
        return true;
    }
    switch (m_level) {
    case Level::Department:
        m_level = Level::User;
        break;
    case Level::User:
        m_level = Level::Entry;
        break;
    case Level::Entry:
        m_level = Level::List;
        break;
    case Level::List:
    case Level::Top:
        m_level = Level::Top;
        break;
    }
    m_field = Field::None;
    return true;
}

} // namespace

std::optional<QList<Employee>> readEmployeeList(const QByteArray& body) {
    ListReader reader;
    const bool whole = json_events::parse(body, reader);
    if (!whole || !reader.sawList) {
        return std::nullopt;
    }
    return std::move(reader.employees);
}

} // namespace veltan::org
