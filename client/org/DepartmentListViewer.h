#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace veltan::org {

class DepartmentList;

// A screen showing the shared department list: while it exists and is active, the list counts as
// shown, and each time it starts showing the list is requested again.
//
//     DepartmentListViewer {}                        // QML: the frame's list
//     DepartmentListViewer viewer(&list);            // C++
class DepartmentListViewer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit DepartmentListViewer(QObject* parent = nullptr);
    explicit DepartmentListViewer(DepartmentList* list, QObject* parent = nullptr);
    ~DepartmentListViewer() override;

    bool active() const { return m_active; }
    void setActive(bool active);

    void classBegin() override;
    void componentComplete() override;

signals:
    void activeChanged();

private:
    void update();

    QPointer<DepartmentList> m_list;
    bool m_active = true;
    bool m_complete = true;
    bool m_showing = false;
};

} // namespace veltan::org
