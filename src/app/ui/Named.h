// Small helpers of every window: a control made with its program name as
// objectName and its accessible name, and a std::string as a QString.
#pragma once

#include <QString>
#include <string>
#include <utility>

namespace dw {

template <typename W, typename... Args>
W* Named(const QString& name, const QString& accessible, Args&&... args) {
    W* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace dw
