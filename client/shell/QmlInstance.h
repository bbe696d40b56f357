#pragma once

#include <QJSEngine>
#include <QQmlEngine>
#include <type_traits>

namespace veltan::shell {

// Lets one C++-owned object serve as a QML singleton, so C++ code and QML share the same instance
// (the window frame creates it, QML reaches it by type name, tests install their own).
template <typename T> class QmlInstance {
public:
    static void set(T* object) { s_object = object; }
    static T* get() { return s_object; }
    static T* create(QQmlEngine*, QJSEngine*) {
        // Qt 6.4 builds a singleton with its default constructor when it has one and never
        // calls create(), so QML would get a second object of its own.
        static_assert(!std::is_default_constructible_v<T>,
                      "a frame-owned QML singleton must not be default-constructible");
        Q_ASSERT_X(s_object, "QmlInstance", "the singleton was used before the frame created it");
        QJSEngine::setObjectOwnership(s_object, QJSEngine::CppOwnership);
        return s_object;
    }

private:
    static inline T* s_object = nullptr;
};

} // namespace veltan::shell
