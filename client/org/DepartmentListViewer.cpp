/*
 * Shares one rule for when a screen counts as showing the list. The constructor given a list,
 * setActive, componentComplete and the destructor end in update(), which compares the wanted state
 * with m_showing.
 */
#include "DepartmentListViewer.h"

#include "DepartmentList.h"
#include "QmlInstance.h"

namespace veltan::org {

using namespace veltan::shell;

// QML builds it with this one and completes it, which starts the showing.
DepartmentListViewer::DepartmentListViewer(QObject* parent)
    : QObject(parent), m_list(QmlInstance<DepartmentList>::get()), m_complete(false) {}

DepartmentListViewer::DepartmentListViewer(DepartmentList* list, QObject* parent)
    : QObject(parent), m_list(list) {
    update();
}

DepartmentListViewer::~DepartmentListViewer() {
    m_active = false;
    update();
}

void DepartmentListViewer::setActive(bool active) {
    if (active == m_active) {
        return;
    }
    m_active = active;
    emit activeChanged();
    update();
}

void DepartmentListViewer::classBegin() {
    m_complete = false;
}

void DepartmentListViewer::componentComplete() {
    m_complete = true;
    update();
}

void DepartmentListViewer::update() {
    const bool showing = m_list && m_active && m_complete;
    // Makes acquire() and release() strictly alternate, so repeated updates never count one viewer
    // twice.
    if (showing == m_showing) {
        return;
    }
    m_showing = showing;
    if (showing) {
        m_list->acquire();
    } else if (m_list) {
        // A list destroyed before its viewer leaves m_list null, so nothing is released.
        m_list->release();
    }
}

} // namespace veltan::org
