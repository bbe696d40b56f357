#pragma once

#include "ScreenQuery.h"

#include <QQmlParserStatus>

namespace veltan::session {

// A screen controller owns its screen query, and the screen gives it only its inputs (a kind, an
// id): the controller makes the path from them. Made in QML, its query waits until QML has given
// every input, so that the defaults it starts with (the news, before the screen says knowledge)
// send no request of their own. Made in C++, it asks as soon as its inputs make a path.
// A controller whose path depends on nothing sets it when made and needs none of this.
//
//   class Details : public QObject, public QueryOwner {
//       Q_OBJECT
//       QML_ELEMENT
//       Q_INTERFACES(QQmlParserStatus)
//       …
//       ScreenQuery m_query;
//   };
//   Details::Details(QueryCache* queries, QObject* parent)
//       : QObject(parent), QueryOwner(m_query), m_query(queries) {}
class QueryOwner : public QQmlParserStatus {
public:
    void classBegin() override { m_owned.classBegin(); }
    void componentComplete() override { m_owned.componentComplete(); }

protected:
    // `query` is the owner's member: not made yet, only remembered.
    explicit QueryOwner(ScreenQuery& query) : m_owned(query) {}

private:
    ScreenQuery& m_owned;
};

} // namespace veltan::session
